#include "frontend/history/history_element.h"

#include <fmt/format.h>

#include <memory>

#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_id.h"

namespace tevrin {

HistoryElement::HistoryElement(std::string address, std::uint32_t port, std::uint64_t lastConnection,
                               std::uint64_t newID, std::string label)
    : ID(newID != 0 ? newID : HistoryID::New()),
      Address(std::move(address)),
      Port(port),
      Label(std::move(label)),
      LastConnection(lastConnection),
      IsBookmarked(!Label.empty()),
      IsTrackedInHistory(lastConnection != 0) {
    if (lastConnection != 0) {
        auto texts = DateTimeExtensions::FromTimestamp(std::to_string(lastConnection));
        FormattedConnectionClock = std::move(texts[0]);
        FormattedConnectionCalendar = std::move(texts[1]);
    } else {
        FormattedConnectionClock = kNeverConnectedClock;
        FormattedConnectionCalendar = kNeverConnectedCalendar;
    }
}

bool HistoryElement::Equals(const HistoryElement* other) const {
    return other != nullptr && (other->ID == ID || (other->Address == Address && other->Port == Port));
}

bool HistoryElement::Equals(const binding::Value& other) const {
    return Equals(other.as_object<HistoryElement>().get());
}

int HistoryElement::CompareTo(const HistoryElement* other) const {
    if (other == nullptr) {
        return 1;
    }
    return LastConnection < other->LastConnection ? -1 : (LastConnection > other->LastConnection ? 1 : 0);
}

std::string HistoryElement::ToString() const {
    auto flag = [](bool value) { return value ? "True" : "False"; };
    return fmt::format("HistoryElement {0}: {1} \n{2}:{3} - ", ID, Label, Address, Port) +
           fmt::format("{0}/{1}\nTracked:{2} Bookmarked:{3}", FormattedConnectionCalendar,
                       FormattedConnectionClock, flag(IsTrackedInHistory), flag(IsBookmarked));
}

const binding::FieldTable<HistoryElement>& HistoryElement::Fields() {
    static const auto table = [] {
        binding::FieldTable<HistoryElement> fields("HistoryElement");
        fields.field("ID", &HistoryElement::ID)
            .field("Address", &HistoryElement::Address)
            .field("Port", &HistoryElement::Port)
            .field("Label", &HistoryElement::Label)
            .field("LastConnection", &HistoryElement::LastConnection)
            .field("IsBookmarked", &HistoryElement::IsBookmarked)
            .field("IsTrackedInHistory", &HistoryElement::IsTrackedInHistory)
            .field("FormattedConnectionClock", &HistoryElement::FormattedConnectionClock)
            .field("FormattedConnectionCalendar", &HistoryElement::FormattedConnectionCalendar);
        return fields;
    }();
    return table;
}

}  // namespace tevrin
