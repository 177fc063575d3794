// Sits on a tab button: turns the arrival or removal of its page template into a page command, and a
// click into "Activate", both to the tabs controller.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_command_dispatcher_base.h"
#include "platform/engine/event.h"
#include "platform/ui/pressable_button.h"

namespace tevrin {

class DataConsumerTabCommandDispatcher : public DataConsumerCommandDispatcherBase {
  public:
    static constexpr const char* kActivateCommand = "Activate";

    // Scene value: the tab's button (may be unset).
    engine::Ref<ui::PressableButton> _button;

    void OnButtonClickedListener();
    // The number between the square brackets after a type name of this dispatcher; -1 when no type name
    // is found, 0 for a text that is not a number. A later type name that matches wins.
    int GetIndexFromPath(const std::string& resolvedKeyPath) const;

  protected:
    void AttachDataConsumer() override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;

  private:
    engine::Connection _buttonClicked;
};

}  // namespace tevrin
