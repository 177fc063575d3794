// The settings page as the menu scene instantiates it: one control per setting, its two command
// dispatchers and the consumers that bring stored values back into the controls.
//
// Controls, by object name (the toggle groups' entries are named after the enumeration values and
// ordered by their numbers, as the consumers and the index-based commands expect):
//   "DefaultPortField", "TimeoutField"                          text fields (end of editing sends)
//   "BandwidthToggles": "Low", "Medium", "High", "Advanced"     the bandwidth preset
//   "CustomBandwidthSwitch", "CustomBandwidthField"             the typed rate; the field shows while on
//   "CodecToggles": "Auto", "H264", "H265", "AV1", "AV1_10Bit", "H265_10Bit"
//   "ColorSpaceToggles": "Gamma", "Linear"
//   "PassthroughSwitch", "DepthSwitch", "LoggingSwitch", "NearInteractionSwitch"
#pragma once

#include "frontend/managers/panel_view_mode_manager.h"
#include "frontend/settings/data_consumer_bandwidth_setting.h"
#include "frontend/settings/data_consumer_depth_setting.h"
#include "frontend/settings/data_consumer_near_interaction_command_dispatcher.h"
#include "frontend/settings/data_consumer_near_interaction_mode.h"
#include "frontend/settings/data_consumer_settings_command_dispatcher.h"
#include "frontend/settings/data_consumer_toggle_collection_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/toggle_group.h"

namespace tevrin {

// The page's parts, looked up on a clone by their names.
struct SettingsPageParts {
    engine::Ref<DataConsumerSettingsCommandDispatcher> settingsDispatcher;
    engine::Ref<DataConsumerNearInteractionCommandDispatcher> nearInteractionDispatcher;
    engine::Ref<ui::TextInputField> defaultPortField;
    engine::Ref<ui::TextInputField> timeoutField;
    engine::Ref<ui::ToggleGroup> bandwidthToggles;
    engine::Ref<DataConsumerBandwidthSetting> bandwidthConsumer;
    engine::Ref<ui::PressableButton> customBandwidthSwitch;
    engine::Ref<ui::TextInputField> customBandwidthField;
    engine::Ref<ui::ToggleGroup> codecToggles;
    engine::Ref<DataConsumerToggleCollectionSettings> codecConsumer;
    engine::Ref<ui::ToggleGroup> colorSpaceToggles;
    engine::Ref<DataConsumerToggleCollectionSettings> colorSpaceConsumer;
    engine::Ref<ui::PressableButton> passthroughSwitch;
    engine::Ref<ui::PressableButton> depthSwitch;
    engine::Ref<DataConsumerDepthSetting> depthConsumer;
    engine::Ref<ui::PressableButton> loggingSwitch;
    engine::Ref<ui::PressableButton> nearInteractionSwitch;

    static SettingsPageParts Of(engine::GameObject& page);
};

// The page template; its consumers and dispatchers use the settings store's type name.
engine::Template SettingsPageTemplate();

// The panel follows the stored interaction mode: the consumer sits on the panel's object, which it
// manages.
DataConsumerNearInteractionMode& AddNearInteractionModeConsumer(PanelViewModeManager& panel);

}  // namespace tevrin
