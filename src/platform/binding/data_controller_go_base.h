// The scene-component base of data controllers: receives named commands from consumers.
#pragma once

#include <string>

#include "platform/binding/data_source.h"
#include "platform/engine/component.h"

namespace binding {

class DataControllerGOBase : public engine::MonoBehaviour, public DataController {
  public:
    // The base ignores every command.
    void ProcessCommand(const std::string& /*command*/, const Value& /*data*/,
                        const ValueMap* /*optionalParameters*/) override {}
};

}  // namespace binding
