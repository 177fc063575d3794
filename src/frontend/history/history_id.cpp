#include "frontend/history/history_id.h"

#include <mutex>
#include <unordered_set>

#include "frontend/history/date_time_extensions.h"

namespace tevrin {
namespace {

std::mutex ids_mutex;
std::unordered_set<std::uint64_t>& taken_ids() {
    static std::unordered_set<std::uint64_t> ids;
    return ids;
}

}  // namespace

std::uint64_t HistoryID::FromTimestamp(std::string_view timestamp) {
    std::uint32_t a = 5381;
    std::uint32_t b = 5381;
    for (std::size_t i = 0; i < timestamp.size(); ++i) {
        // The texts are ASCII digits, so each byte is one UTF-16 code unit.
        const auto c = static_cast<std::uint32_t>(static_cast<unsigned char>(timestamp[i]));
        if (i % 2 == 0) {
            a = (a * 33u) ^ c;
        } else {
            b = (b * 33u) ^ c;
        }
    }
    const std::uint32_t hash = a + b * 1566083941u;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(hash)));
}

std::uint64_t HistoryID::New() {
    LocalDateTime moment = DateTimeExtensions::Now();
    std::lock_guard lock(ids_mutex);
    for (;;) {
        const std::uint64_t id = FromTimestamp(DateTimeExtensions::ToTimestamp(moment));
        if (taken_ids().insert(id).second) {
            return id;
        }
        moment += std::chrono::milliseconds{1};
    }
}

void HistoryID::Reserve(std::uint64_t id) {
    std::lock_guard lock(ids_mutex);
    taken_ids().insert(id);
}

bool HistoryID::IsTaken(std::uint64_t id) {
    std::lock_guard lock(ids_mutex);
    return taken_ids().count(id) != 0;
}

}  // namespace tevrin
