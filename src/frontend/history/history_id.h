// IDs of new server entries: a hash of the current 17-digit timestamp, unique within this run.
#pragma once

#include <cstdint>
#include <string_view>

namespace tevrin {

class HistoryID {
  public:
    // The string hash of a timestamp widened with its sign: below 2^31, or at least 2^64 - 2^31.
    static std::uint64_t FromTimestamp(std::string_view timestamp);

    // The ID of the current millisecond; when that ID was handed out or reserved already (the same
    // millisecond twice, or two timestamps with one hash), the next millisecond's, and so on.
    static std::uint64_t New();

    // Marks an ID as held (by a loaded or stored entry), so that New() never hands it out.
    static void Reserve(std::uint64_t id);
    static bool IsTaken(std::uint64_t id);
};

}  // namespace tevrin
