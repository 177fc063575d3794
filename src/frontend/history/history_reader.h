// Reads the history JSON straight into entries, event by event: no document of the whole text is built,
// so loading holds little more than the text and the entries it makes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "frontend/history/data_source_history_dictionary.h"
#include "platform/binding/insertion_ordered_map.h"

namespace tevrin {

class HistoryFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The history nests four levels (the root, "entries", an entry, its "value"); a member of no field may
// nest as deep again, and anything deeper is refused.
inline constexpr std::size_t kMaxHistoryDepth = 8;

// {"entries":[{"key":ID,"value":{...}},...]} as entries keyed by "key", a repeated key replacing the
// earlier entry in its place. Throws HistoryFormatError for any text of another shape.
binding::InsertionOrderedMap<std::uint64_t, HistoryEntry> ReadHistory(std::string_view text);

}  // namespace tevrin
