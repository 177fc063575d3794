/*
 * Keeps a copy of the session parameters and raises the termination event with this client as
 * sender.
 */
#include "runtime/client/core/tevrin_client_base.h"

namespace tevrin {

void TevrinClientBase::SetInitializationData(const TevrinClientParameters& parameters) {
    _parameters = parameters;
}

void TevrinClientBase::OnConnectionTerminated(const EventArgs& e) {
    if (!ConnectionTerminated.empty()) {
        ConnectionTerminated.invoke(*this, e);
    }
}

}  // namespace tevrin
