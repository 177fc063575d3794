// Sends the interaction-mode command of the settings page.
#pragma once

#include "platform/binding/data_consumer_command_dispatcher.h"

namespace tevrin {

class DataConsumerNearInteractionCommandDispatcher : public binding::DataConsumerCommandDispatcher {
  public:
    void UpdatenearInteractionModeSetting(bool enabled);

  protected:
    void AttachDataConsumer() override;
};

}  // namespace tevrin
