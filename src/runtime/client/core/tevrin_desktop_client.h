// A desktop platform client; nothing creates it, the desktop build runs the Android client on its host.
#pragma once

#include "runtime/client/core/tevrin_client_base.h"

namespace tevrin {

class TevrinDesktopClient final : public TevrinClientBase {
  public:
    void StartConnection(std::string_view, std::uint32_t, std::uint32_t) override {}
    void Stop() {}
    // The frame the native side rendered; the desktop client renders none.
    const void* Update() { return nullptr; }
};

}  // namespace tevrin
