// Keeps one anchor identifier across runs in the preference store, reads it back in three forms and
// deletes it.
#pragma once

#include <string>

#include "platform/xr/serializable_guid.h"

namespace tevrin {

class AnchorIdUtil {
  public:
    static constexpr const char* _prefsKey = "CorvantisCustomAnchor";

    // Stores the lowercase GUID text and flushes the store.
    static void Save(const xr::SerializableGuid& guid);
    // The stored text unchanged; false when nothing (or the empty text) is stored.
    static bool TryGetSavedId(std::string& guid);
    // The stored text parsed; throws xr::GuidFormatError when it is not GUID text.
    static bool TryGetSavedId(xr::SerializableGuid& guid);
    // Whether the key existed; a deletion is flushed at once.
    static bool DeleteKey();
    // The stored text with the byte order of its first three groups reversed; throws like the GUID form.
    static bool TryGetSavedNativeId(std::string& guid);
    // Reverses the byte order of each of the first three groups; lowercase output. Throws
    // xr::GuidFormatError for text that is not a GUID.
    static std::string FlipUuidEndian(const std::string& input);
};

}  // namespace tevrin
