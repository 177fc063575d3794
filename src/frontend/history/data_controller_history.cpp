#include "frontend/history/data_controller_history.h"

namespace tevrin {

void DataControllerHistory::ProcessCommand(const std::string& /*command*/, const binding::Value& /*data*/,
                                           const binding::ValueMap* /*optionalParameters*/) {}

void DataControllerHistory::TryingToConnectToServer(const HistoryElement& /*newElement*/) {}

void DataControllerHistory::ClearEmptyEntries() {}

}  // namespace tevrin
