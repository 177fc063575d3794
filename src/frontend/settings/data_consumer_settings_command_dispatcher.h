// Sends every command of the settings page to the settings controller: a settings key path with the new
// value as the command's data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/history/date_time_extensions.h"
#include "frontend/settings/settings_holder.h"
#include "frontend/settings/simulated_controller_type.h"
#include "platform/binding/data_consumer_command_dispatcher.h"
#include "platform/engine/event.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/toggle_group.h"

namespace tevrin {

class DataConsumerSettingsCommandDispatcher : public binding::DataConsumerCommandDispatcher {
  public:
    static constexpr const char* kLogTag = "[DataConsumerSettingsCommandDispatcher]: ";

    void DefaultPortEndEditListener(const std::string& port);
    void TimeoutEndEditListener(const std::string& timeout);
    void UpdateBandwidthSetting(int preset);
    // Ignored within 1.0 s of the last accepted change, or of the component's creation; the codec
    // toggles then show the codec in force again.
    void UpdateCodecSetting(int codecSettingsIndex);
    void UpdatePassthroughSetting(bool enabled);
    void UpdateColorspaceSetting(int colorspaceIndex);
    void UpdateWindowModeSetting(int windowMode);
    void UpdateDepthDataSetting(bool receive);
    void UpdateLoggingSetting(bool enable);
    void UpdateCustomBandwidth(const std::string& args0);
    void UpdateControllerType(SimulatedControllerType type);

    LocalDateTime _lastCodecUpdateTime = DateTimeExtensions::Now();
    // Scene values.
    engine::Ref<ui::TextInputField> _defaultPortInputField;
    engine::Ref<ui::TextInputField> _timeoutInputField;
    engine::Ref<ui::TextInputField> _customBandwidthInputField;
    engine::Ref<ui::PressableButton> _advancedSettingsToggle;
    engine::Ref<ui::ToggleGroup> _codecToggles;
    std::shared_ptr<SettingsHolder> _latestSettings;

  protected:
    void AttachDataConsumer() override;
    // A page going away ends the editing of its fields first, while their values can still be sent.
    void DetachDataConsumer() override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;

  private:
    // The value travels as the data object of its own command.
    void Send(const std::string& command, binding::Value value);

    engine::Connection _portEndEdit;
    engine::Connection _timeoutEndEdit;
    engine::Connection _customBandwidthEndEdit;
};

}  // namespace tevrin
