#include "frontend/persistence/io_utilities.h"

#include <fmt/format.h>

#include <stdexcept>

#include "frontend/history/data_source_history.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/application.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace tevrin {
namespace {

constexpr const char* kReadFailed =
    "[IOUtilities]: The data file cannot be read ({0}); it is left as it is in this run";
constexpr const char* kSaveFailed = "[IOUtilities]: Cannot save the data file: {0}";
constexpr const char* kKept = "[IOUtilities]: {0}; the file is kept as {1} before it is replaced";
constexpr const char* kNotKept =
    "[IOUtilities]: {0} and the file cannot be kept beside it ({1}); the data file is not saved in this run";
constexpr const char* kHistoryUnreadable = "The history in {0} cannot be read";
constexpr const char* kTooLarge = "The data file {0} is larger than {1} bytes";
constexpr const char* kNotReplaceable = "the data file {0} is not saved in this run";

}  // namespace

engine::Ref<IOUtilities> IOUtilities::_instance;
bool IOUtilities::_shuttingDown = false;

IOUtilities::Parts IOUtilities::SplitData(std::string text, std::string_view separator) {
    const std::size_t first = separator.empty() ? std::string::npos : text.find(separator);
    if (first == std::string::npos) {
        return {std::move(text), {}, std::nullopt};
    }
    Parts parts{text.substr(0, first), {}, std::string()};
    // The history part is cut out of the text in place: it may be most of a large file.
    text.erase(0, first + separator.size());
    if (const std::size_t second = text.find(separator); second != std::string::npos) {
        parts.rest = text.substr(second);
        text.resize(second);
    }
    parts.history = std::move(text);
    return parts;
}

IOUtilities* IOUtilities::Instance() {
    return _shuttingDown ? nullptr : _instance.get();
}

bool IOUtilities::IsInitialized() {
    return Instance() != nullptr;
}

void IOUtilities::Awake() {
    _filePath = fmt::format("{0}/{1}", engine::Application::persistent_data_path().string(), _fileName);
    // A write cut short by a crash leaves its temporary file; the data file itself is whole.
    engine::remove_stale_temporaries(_filePath);
    try {
        Load();
    } catch (const std::exception& error) {
        // Unregistered: the history store then runs without saved history, and nothing saves this file.
        engine::Log::error(fmt::format(kReadFailed, error.what()));
        return;
    }
    _instance = this;
    _shuttingDown = false;
}

void IOUtilities::Load() {
    auto found = engine::read_file_within(_filePath, kMaxFileBytes);
    _replaceable = true;
    if (found.status == engine::FileRead::Status::TooLarge) {
        // Moved, not copied: nothing of it is lost, and it takes no more room.
        _unreadableFileKept = true;
        KeepAside([this] { return engine::move_aside_unreadable(_filePath); },
                  fmt::format(kTooLarge, _filePath.string(), kMaxFileBytes));
    } else if (found.status == engine::FileRead::Status::Read) {
        Parts parts = SplitData(std::move(found.text), _dataSeperator);
        _loadedSettings = std::move(parts.settings);
        _loadedHistory = std::move(parts.history);
        _loadedRest = std::move(parts.rest);
    }
}

void IOUtilities::SaveDataToFile() {
    if (!_settingsSource || !_historySource) {
        throw std::logic_error("the data file needs its settings and history stores");
    }
    // The store first: its initialization may keep an unreadable file aside before this save.
    _historySource->GetInnerDataSource();
    if (!_replaceable) {
        throw std::runtime_error(fmt::format(kNotReplaceable, _filePath.string()));
    }
    std::string text = _settingsSource->GetSettingsSerialized();
    text += _dataSeperator;
    _historySource->AppendServersSerialized(text);
    WriteDataToFile(text);
}

void IOUtilities::WriteDataToFile(std::string_view data) {
    engine::write_file_atomically(_filePath, data);
}

void IOUtilities::PreserveUnreadableFile() {
    if (_unreadableFileKept || !_loadedSettings) {
        return;
    }
    _unreadableFileKept = true;
    KeepAside(
        [this] {
            // The text as it was read, put together again from its parts rather than read a second time.
            std::string text = *_loadedSettings;
            if (_loadedRest) {
                text.append(_dataSeperator).append(_loadedHistory.value_or("")).append(*_loadedRest);
            }
            return engine::write_unreadable_copy(_filePath, text);
        },
        fmt::format(kHistoryUnreadable, _filePath.string()));
}

void IOUtilities::KeepAside(const std::function<std::filesystem::path()>& keep, const std::string& found) {
    try {
        const auto kept = keep();
        engine::Log::warning(fmt::format(kKept, found, kept.string()));
    } catch (const std::exception& error) {
        // Without it the next save would lose the file for good.
        _replaceable = false;
        engine::Log::error(fmt::format(kNotKept, found, error.what()));
    }
}

bool IOUtilities::TrySaveDataToFile() {
    if (!_replaceable) {
        return false;  // logged once, when the file was found unreadable
    }
    try {
        SaveDataToFile();
        return true;
    } catch (const std::exception& error) {
        engine::Log::error(fmt::format(kSaveFailed, error.what()));
        return false;
    }
}

void IOUtilities::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        TrySaveDataToFile();
    }
}

void IOUtilities::OnApplicationQuit() {
    _shuttingDown = true;
    TrySaveDataToFile();
}

void IOUtilities::OnDestroy() {
    // Only the registered instance unregisters: destroying a replaced one leaves the live one reachable.
    if (_instance.get() == this) {
        _instance.reset();
        _shuttingDown = true;
    }
}

}  // namespace tevrin
