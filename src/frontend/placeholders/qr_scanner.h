// A QR scanner placeholder the scene carries; it has no fields and no behaviour.
#pragma once

#include "platform/engine/component.h"

namespace tevrin {

class QRScanner : public engine::MonoBehaviour {};

}  // namespace tevrin
