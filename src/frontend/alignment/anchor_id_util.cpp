#include "frontend/alignment/anchor_id_util.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace tevrin {

namespace {

constexpr const char* kNoSavedValue = "[AnchorId] No saved value.";

std::string ReadEntry() {
    return engine::Application::preferences().get_string(AnchorIdUtil::_prefsKey, "");
}

}  // namespace

void AnchorIdUtil::Save(const xr::SerializableGuid& guid) {
    const std::string text = guid.guid().to_string();
    auto& prefs = engine::Application::preferences();
    prefs.set_string(_prefsKey, text);
    prefs.save();
    engine::Log::info("[AnchorId] Saved: " + text);
}

bool AnchorIdUtil::TryGetSavedId(std::string& guid) {
    guid.clear();
    std::string stored = ReadEntry();
    if (stored.empty()) {
        engine::Log::info(kNoSavedValue);
        return false;
    }
    guid = std::move(stored);
    return true;
}

bool AnchorIdUtil::TryGetSavedId(xr::SerializableGuid& guid) {
    guid = {};
    const std::string stored = ReadEntry();
    if (stored.empty()) {
        engine::Log::info(kNoSavedValue);
        return false;
    }
    guid = xr::SerializableGuid(xr::Guid::parse(stored));
    engine::Log::info("[AnchorId] Loaded saved string: " + stored);
    engine::Log::info(fmt::format("[AnchorId] Loaded: {0}", guid.to_string()));
    return true;
}

bool AnchorIdUtil::DeleteKey() {
    auto& prefs = engine::Application::preferences();
    if (!prefs.has_key(_prefsKey)) {
        return false;
    }
    prefs.delete_key(_prefsKey);
    prefs.save();
    return true;
}

bool AnchorIdUtil::TryGetSavedNativeId(std::string& guid) {
    guid.clear();
    std::string stored = ReadEntry();
    if (stored.empty()) {
        engine::Log::info(kNoSavedValue);
        return false;
    }
    std::transform(stored.begin(), stored.end(), stored.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    guid = FlipUuidEndian(stored);
    engine::Log::info("[AnchorId] Loaded: " + guid);
    return true;
}

std::string AnchorIdUtil::FlipUuidEndian(const std::string& input) {
    xr::Guid::Bytes bytes = xr::Guid::parse(input).bytes();
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return xr::Guid(bytes).to_string();
}

}  // namespace tevrin
