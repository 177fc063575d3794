/*
 * Keeps settings and history together in one data file, as settings text, a separator and history
 * text. Awake reads and splits the file and registers the object as the shared instance only if
 * that worked. Saves collect fresh text from both stores and replace the file as a whole, when the
 * application loses focus and when it quits. A history that cannot be read is first copied to a
 * file beside it.
 */
#include "frontend/utilities/io_utilities.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "frontend/history/data_source_history.h"
#include "frontend/settings/data_source_settings.h"
#include "frontend/utilities/date_time_extensions.h"
#include "platform/engine/application.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace tevrin {
namespace {

constexpr const char* kReadFailed = "[IOUtilities]: Cannot read the data file {0}: {1}";
constexpr const char* kSaveFailed = "[IOUtilities]: Cannot save the data file: {0}";
constexpr const char* kUnreadableKept =
    "[IOUtilities]: The history in {0} cannot be read; the file is kept as {1} before it is replaced";
constexpr const char* kUnreadableNotKept =
    "[IOUtilities]: The history in {0} cannot be read and the file "
    "cannot be kept beside it ({1}); the next save replaces it";

}  // namespace

engine::Ref<IOUtilities> IOUtilities::_instance;
bool IOUtilities::_shuttingDown = false;

// Cuts at the first separator and drops whatever follows a second one: with "|" as separator,
// "a|b|c" gives settings "a" and history "b". Without a separator in the text, or with an empty
// one, the whole text counts as settings and the history stays empty.
IOUtilities::Parts IOUtilities::SplitData(std::string_view text, std::string_view separator) {
    const std::size_t first = separator.empty() ? std::string_view::npos : text.find(separator);
    if (first == std::string_view::npos) {
        return {std::string(text), {}};
    }
    const std::string_view rest = text.substr(first + separator.size());
    return {std::string(text.substr(0, first)), std::string(rest.substr(0, rest.find(separator)))};
}

IOUtilities* IOUtilities::Instance() {
    // During shutdown callers get null even though the object may still exist, so they must check
    // the result.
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
        // Unregistered: the history store then runs without saved history and never overwrites the file.
        engine::Log::error(fmt::format(kReadFailed, _filePath.string(), error.what()));
        return;
    }
    _instance = this;
    _shuttingDown = false;
}

void IOUtilities::Load() {
    std::error_code error;
    const auto status = std::filesystem::status(_filePath, error);
    // A missing file is normal on a first start and leaves the loaded texts as they are. The type
    // is tested before the error code because a missing file may set that code too.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::optional<std::string> text;
    if (!error && std::filesystem::is_regular_file(status)) {
        text = engine::read_file(_filePath);
    }
    if (!text) {
        // A directory in the file's place or a failed read ends here as an exception, which Awake
        // turns into a log entry and no registration.
        throw std::system_error(error ? error : std::make_error_code(std::errc::io_error), "not readable");
    }
    Parts parts = SplitData(*text, _dataSeperator);
    _loadedSettings = std::move(parts.settings);
    _loadedHistory = std::move(parts.history);
}

void IOUtilities::SaveDataToFile() {
    if (!_settingsSource || !_historySource) {
        throw std::logic_error("the data file needs its settings and history stores");
    }
    // The store first: its initialization may keep an unreadable file aside before this save.
    _historySource->GetInnerDataSource();
    // The order must mirror SplitData, which takes the part before the separator as settings.
    std::string text = _settingsSource->GetSettingsSerialized();
    text += _dataSeperator;
    _historySource->AppendServersSerialized(text);
    WriteDataToFile(text);
}

void IOUtilities::WriteDataToFile(std::string_view data) {
    engine::write_file_atomically(_filePath, data);
}

void IOUtilities::PreserveUnreadableFile() {
    if (_unreadableFileKept) {
        return;
    }
    // Set before the attempt, so there is one attempt per object even if the copy fails.
    _unreadableFileKept = true;
    const auto contents = engine::read_file(_filePath);
    const std::string stem =
        _filePath.string() + ".unreadable-" + DateTimeExtensions::ToTimestamp(DateTimeExtensions::Now());
    std::filesystem::path kept = stem;
    // Looks for a free name so that an earlier copy with the same timestamp survives: first the
    // stem alone, then the stem with "-1", "-2" and so on.
    for (int n = 1; std::filesystem::exists(kept); ++n) {
        kept = stem + "-" + std::to_string(n);
    }
    try {
        // Thrown inside the try block so that a failed read and a failed write end in the same log
        // message.
        if (!contents) {
            throw std::system_error(std::make_error_code(std::errc::io_error), "not readable");
        }
        engine::write_file_atomically(kept, *contents);
    } catch (const std::exception& error) {
        engine::Log::error(fmt::format(kUnreadableNotKept, _filePath.string(), error.what()));
        return;
    }
    engine::Log::warning(fmt::format(kUnreadableKept, _filePath.string(), kept.string()));
}

// Turns exceptions into a log entry and false, so a failed save does not escape from the focus and
// quit callbacks.
bool IOUtilities::TrySaveDataToFile() {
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
    // Set before the save, so Instance() already returns null while the stores are being written
    // out; the save itself runs on this object and does not need it.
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
