// One known server of the menu: address and port, bookmark label, last connection with its display texts,
// and the two flags that put it into the "history" and "bookmarks" lists.
#pragma once

#include <cstdint>
#include <string>

#include "platform/binding/field_table.h"
#include "platform/binding/value.h"

namespace tevrin {

class HistoryElement {
  public:
    static constexpr const char* kNeverConnectedClock = "--:--:--";
    static constexpr const char* kNeverConnectedCalendar = "--/--/--";

    // An entry as a saved one is read into: every field at its default (empty text, 0, false).
    HistoryElement() = default;
    // A new entry. newID 0 asks for a new ID (unique within this run); the flags follow the label and
    // the connection time, the display texts the connection time.
    HistoryElement(std::string address, std::uint32_t port, std::uint64_t lastConnection, std::uint64_t newID,
                   std::string label);
    HistoryElement(const HistoryElement& other) = default;
    HistoryElement& operator=(const HistoryElement& other) = default;

    // The same ID, or the same address (exact) and port.
    bool Equals(const HistoryElement* other) const;
    // False for anything but an entry.
    bool Equals(const binding::Value& other) const;
    // By LastConnection; positive against an absent entry.
    int CompareTo(const HistoryElement* other) const;
    std::string ToString() const;

    // The nine fields in declaration order: key-path reads and writes and the saved JSON.
    static const binding::FieldTable<HistoryElement>& Fields();

    std::uint64_t ID = 0;
    std::string Address;
    std::uint32_t Port = 0;
    std::string Label;
    std::uint64_t LastConnection = 0;
    bool IsBookmarked = false;
    bool IsTrackedInHistory = false;
    std::string FormattedConnectionClock;
    std::string FormattedConnectionCalendar;
};

}  // namespace tevrin
