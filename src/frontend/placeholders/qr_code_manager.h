// The scene's QR-code holder: the reticle template and the reticle shown. No behaviour beyond the
// singleton's.
#pragma once

#include "frontend/dialogs/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

namespace tevrin {

class QRCodeManager : public Singleton<QRCodeManager> {
  public:
    // Scene values.
    engine::Template ReticleTemplate;
    engine::Ref<engine::GameObject> ActiveReticle;
};

}  // namespace tevrin
