// The data file "data.tevrin": the settings JSON, three line feeds and the history JSON, read once at
// creation and replaced atomically at every save. A file larger than kMaxFileBytes is not read: it is
// moved aside whole at creation, and the history starts empty.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tevrin {

class DataSourceHistory;
class DataSourceSettings;

class IOUtilities : public engine::MonoBehaviour {
  public:
    static constexpr const char* kDefaultFileName = "data.tevrin";
    static constexpr const char* kDefaultDataSeperator = "\n\n\n";
    // Far above any history kept by hand (some 280,000 entries as the client writes them); a larger file
    // is no history of this client, and reading it would cost several times its size.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // The two parts of a data file's text: the text before the first separator, and the text between
    // the first and the second (empty without a separator). Pieces after the second are dropped from the
    // parts; `rest` holds them (from the second separator on), and is absent without a separator.
    struct Parts {
        std::string settings;
        std::string history;
        std::optional<std::string> rest;
    };
    static Parts SplitData(std::string text, std::string_view separator);

    // Nothing once the application quits or the instance is destroyed; else the registered instance.
    static IOUtilities* Instance();
    static bool IsInitialized();

    // The parts read at creation; absent when there was no file.
    const std::optional<std::string>& LoadedHistory() const { return _loadedHistory; }
    const std::optional<std::string>& LoadedSettings() const { return _loadedSettings; }
    const std::filesystem::path& FilePath() const { return _filePath; }

    // Rewrites the whole file from the two stores. Throws when a store is missing, the write fails or
    // the file may not be replaced in this run (it was not read, or its unreadable history could not be
    // kept); the old file then stays whole.
    void SaveDataToFile();
    // SaveDataToFile for callers that go on after a failed save (the engine's focus and quit events,
    // the history store): the failure is logged and false returned. A file that may not be replaced
    // gives false at once (that was logged when it was found).
    bool TrySaveDataToFile();

    // Keeps the file's text as it was read beside it under a new name (readable by the owner only),
    // once, before a save replaces it: called when its history part cannot be read, so the next save would
    // otherwise lose that history. When the copy cannot be written, the file is not saved for the rest of
    // the run.
    void PreserveUnreadableFile();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Scene values (set before the object is activated).
    std::string _fileName = kDefaultFileName;
    std::string _dataSeperator = kDefaultDataSeperator;
    engine::Ref<DataSourceHistory> _historySource;
    engine::Ref<DataSourceSettings> _settingsSource;

  private:
    void Load();
    void WriteDataToFile(std::string_view data);
    // Runs `keep`, which keeps the file aside and returns its new name, and logs the outcome of what
    // `found` says about the file; when it fails, the file is not saved in this run.
    void KeepAside(const std::function<std::filesystem::path()>& keep, const std::string& found);

    std::filesystem::path _filePath;
    std::optional<std::string> _loadedHistory;
    std::optional<std::string> _loadedSettings;
    std::optional<std::string> _loadedRest;  // Parts::rest of the text read
    bool _unreadableFileKept = false;
    // Set once the file was read (or found missing) and cleared when its unreadable history could not
    // be kept: nothing replaces a file that was not read.
    bool _replaceable = false;

    static engine::Ref<IOUtilities> _instance;
    static bool _shuttingDown;
};

}  // namespace tevrin
