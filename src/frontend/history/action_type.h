// The history controller's commands; they travel by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/binding/value.h"

namespace tevrin {

// Both controllers turn the name back into a value with enum_from_name and drop what does not
// parse, so an enumerator needs its entry in the description below as well.
enum class ActionType : std::int32_t {
    AddNewServer = 0,
    // Toggles whether the entry is tracked in history; tracking is ended only after a
    // confirmation.
    DeleteServer = 1,
    // Also sent by the delete button of a bookmark row.
    UpdateBookmarkedStatus = 2,
    // Handled exactly like AddNewServer.
    UpdateBookmarkedElement = 3,
    ConnectToServer = 4,
    AddNewBookmark = 5,
    EditBookmark = 6,
    ApplyChanges = 7,
    RevertChanges = 8,
};

}  // namespace tevrin

// Stands outside tevrin because a specialization must be declared in a namespace that encloses its
// primary template.
template <>
struct binding::EnumDescription<tevrin::ActionType> {
    static constexpr std::string_view type_name = "ActionType";
    static constexpr std::array entries{
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::AddNewServer, "AddNewServer"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::DeleteServer, "DeleteServer"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::UpdateBookmarkedStatus,
                                               "UpdateBookmarkedStatus"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::UpdateBookmarkedElement,
                                               "UpdateBookmarkedElement"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::ConnectToServer, "ConnectToServer"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::AddNewBookmark, "AddNewBookmark"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::EditBookmark, "EditBookmark"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::ApplyChanges, "ApplyChanges"},
        binding::EnumEntry<tevrin::ActionType>{tevrin::ActionType::RevertChanges, "RevertChanges"},
    };
};
