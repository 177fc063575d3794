// What draws an object. The desktop build draws nothing; components keep one to hand to the headset's
// renderer.
#pragma once

#include "platform/engine/component.h"

namespace engine {

class Renderer : public Behaviour {};

}  // namespace engine
