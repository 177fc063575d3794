// A HoloLens platform client; nothing creates it.
#pragma once

#include "runtime/client/core/tevrin_client_base.h"

namespace tevrin {

class TevrinHoloLensClient final : public TevrinClientBase {
  public:
    void StartConnection(std::string_view, std::uint32_t, std::uint32_t) override {}
};

}  // namespace tevrin
