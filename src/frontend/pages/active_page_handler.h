// The menu's page switcher. For now it only remembers which page it was last asked to show.
#pragma once

#include <optional>

#include "platform/engine/component.h"

namespace tevrin {

class ActivePageHandler : public engine::MonoBehaviour {
  public:
    void ActivatePage(int key);

    // The key of the last ActivatePage call, nothing before the first.
    std::optional<int> RequestedPage() const { return _requestedPage; }

  private:
    std::optional<int> _requestedPage;
};

}  // namespace tevrin
