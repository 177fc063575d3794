/*
 * Reads and writes values under resolved key paths in an insertion-ordered map, where a key path
 * that is not stored reads as the empty value.
 */
#include "platform/binding/key_path_object_store.h"

namespace binding {

std::vector<std::string> KeyPathObjectStore::GetKeyPaths() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key_path, value] : values_) {
        out.push_back(key_path);
    }
    return out;
}

Value KeyPathObjectStore::GetValueInternal(const std::string& resolvedKeyPath) {
    const Value* value = values_.get(resolvedKeyPath);
    return value != nullptr ? *value : Value();
}

void KeyPathObjectStore::SetValueInternal(const std::string& resolvedKeyPath, const Value& newValue) {
    if (newValue.is_empty()) {
        // Storing the key path again later puts it last in GetKeyPaths, whereas overwriting keeps
        // its place.
        values_.erase(resolvedKeyPath);
    } else {
        values_.insert_or_assign(resolvedKeyPath, newValue);
    }
}

}  // namespace binding
