// Change kinds of notifications, and the identifier of a collection item in removal notifications.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/binding/value.h"

namespace binding {

enum class DataChangeType {
    DatumAdded = 0,
    DatumModified = 1,
    DatumRemoved = 2,
    CollectionReset = 3,
    CollectionItemAdded = 4,
    CollectionItemRemoved = 5,
};

template <>
struct EnumDescription<DataChangeType> {
    static constexpr std::string_view type_name = "DataChangeType";
    static constexpr std::array entries{
        EnumEntry<DataChangeType>{DataChangeType::DatumAdded, "DatumAdded"},
        EnumEntry<DataChangeType>{DataChangeType::DatumModified, "DatumModified"},
        EnumEntry<DataChangeType>{DataChangeType::DatumRemoved, "DatumRemoved"},
        EnumEntry<DataChangeType>{DataChangeType::CollectionReset, "CollectionReset"},
        EnumEntry<DataChangeType>{DataChangeType::CollectionItemAdded, "CollectionItemAdded"},
        EnumEntry<DataChangeType>{DataChangeType::CollectionItemRemoved, "CollectionItemRemoved"},
    };
};

// "DatumAdded", ... as the change kind is written in command texts.
inline std::string_view to_string(DataChangeType type) {
    return enum_name(type);
}
inline std::optional<DataChangeType> parse_data_change_type(std::string_view text) {
    return enum_from_name<DataChangeType>(text);
}

// Which item of a collection a notification is about: its key path and its position (-1: unknown).
struct CollectionItemIdentifier {
    std::string key_path;
    int index = -1;
    bool operator==(const CollectionItemIdentifier&) const = default;
    std::string to_string() const { return key_path + "[" + std::to_string(index) + "]"; }
};

}  // namespace binding
