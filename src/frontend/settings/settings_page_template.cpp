/*
 * Builds the settings page in code: captions, fields, switches and toggle groups stacked in rows,
 * each created under an inactive page object. Stored values travel from the settings store through
 * consumer components into the controls. User input travels back through control events into two
 * dispatcher components on the page. The page must stay inactive until its consumers and
 * dispatchers have their keys and control pointers, and the caller decides when to activate it.
 * The object names given here are also the lookup keys by which the parts of a clone are found
 * again.
 */
#include "frontend/settings/settings_page_template.h"

#include <string>
#include <utility>
#include <vector>

#include "frontend/settings/bandwidth_settings.h"
#include "frontend/settings/client_enum_descriptions.h"
#include "frontend/settings/data_consumer_field_setting.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/binding/data_consumer_text.h"
#include "platform/engine/player.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "runtime/gui/input_field_script.h"

namespace tevrin {

namespace {

constexpr const char* kPageName = "SettingsPage";
// Rows grow downwards from row 0 at height 0, so row 3 is centred at 3 times -0.06, which is
// -0.18.
constexpr float kRowHeight = 0.06f;
constexpr float kEntryWidth = 0.06f;
constexpr float kCaptionColumn = -0.16f;  // captions stand left of their controls
constexpr engine::Vector2 kCaptionSize{0.14f, 0.04f};

// Common base of the labels, switches, fields and toggles. It adds the rectangle at once because
// Label fetches that component again and uses it without a check.
engine::GameObject& Control(engine::GameObject& parent, const std::string& name, engine::Vector2 centre,
                            engine::Vector2 size = {0.05f, 0.05f}) {
    auto& object = engine::Player::current().create_object(name, &parent);
    auto& rect = object.add_component<ui::RectTransform>();
    rect.set_size(size);
    rect.set_anchored_position(centre);
    return object;
}

// A label that only shows; it takes no pointer.
void Label(engine::GameObject& parent, const std::string& name, const std::string& text,
           engine::Vector2 centre) {
    auto& object = Control(parent, name, centre, kCaptionSize);
    object.get_component<ui::RectTransform>()->raycast_target = false;
    object.add_component<ui::TextLabel>().set_text(text);
}

// What a row's field or toggle group sets, on the page left of it.
void Caption(engine::GameObject& parent, const std::string& name, const std::string& text, int row) {
    // The caption is a child of the page, so it needs the row's own offset, unlike a switch's
    // caption. The suffix keeps its name apart from the control it describes.
    Label(parent, name + "Caption", text, {kCaptionColumn, -kRowHeight * static_cast<float>(row)});
}

// A switch carries its caption, left of it, so the switch reads as what it turns on.
ui::PressableButton& Switch(engine::GameObject& parent, const std::string& name, const std::string& caption,
                            int row) {
    // The caption is a child of the switch and is placed relative to it, hence the height 0: in
    // row 6 the switch stands at -0.36 and the caption follows it there.
    auto& object = Control(parent, name, {0.0f, -kRowHeight * static_cast<float>(row)});
    auto& button = object.add_component<ui::PressableButton>();
    button.toggle_mode = true;
    Label(object, "Caption", caption, {kCaptionColumn, 0.0f});
    return button;
}

// A text field typed on the in-scene keyboard, which comes up when the field takes the focus.
ui::TextInputField& Field(engine::GameObject& parent, const std::string& name, int row, float column = 0.0f) {
    // The column lets a field share its row with another control: the custom rate field stands at
    // 0.1, to the right of its switch at 0.
    auto& object = Control(parent, name, {column, -kRowHeight * static_cast<float>(row)}, {0.1f, 0.05f});
    auto& field = object.add_component<ui::TextInputField>();
    auto& script = object.add_component<InputFieldScript>();
    // The handler holds a reference to the script, so the script owns the connection and the two
    // end together.
    script.own(field.select_event.connect([&script](const std::string&) { script.OnSelected(); }));
    return field;
}

// A group object with one toggle per enumeration value, in the order of their numbers.
template <class E>
engine::GameObject& Toggles(engine::GameObject& parent, const std::string& name, int row) {
    // The group starts inactive and BuildPage activates it last, once its consumer and its event
    // connections are in place.
    auto& object = engine::Player::current().create_object(name, &parent, false);
    auto& group = object.add_component<ui::ToggleGroup>();
    float column = 0.0f;
    for (const auto& entry : binding::EnumDescription<E>::entries) {
        // The toggle takes its object name from the enumeration's description. ShowPresetRates
        // finds toggles by these names, so a renamed value there quietly loses its rate caption.
        auto& toggle =
            Control(object, std::string(entry.name), {column, -kRowHeight * static_cast<float>(row)})
                .add_component<ui::PressableButton>();
        // The position in this list is the index that the selection event hands to the dispatcher,
        // so the entries must keep the order of the enumeration's numbers. For the bandwidth group
        // in row 2, "Medium" gets index 1 and stands at 0.06, -0.12.
        group.entries.emplace_back(&toggle);
        column += kEntryWidth;
    }
    return object;
}

// Adds a consumer and binds it to the settings store by type name. The caller still has to set the
// key path and the control, which works because the page is inactive while it is being built.
template <class Consumer>
Consumer& SettingsConsumer(engine::GameObject& object) {
    auto& consumer = object.add_component<Consumer>();
    consumer.dataSourceTypes = {DataSourceSettings::kDataSourceType};
    return consumer;
}

// A number field shows the value in force of its setting.
void ShowSetting(ui::TextInputField& field, const std::string& keypath) {
    // The consumer sits on the field's own object, so it lives exactly as long as the control it
    // writes to.
    auto& consumer = SettingsConsumer<DataConsumerFieldSetting>(field.game_object());
    consumer._keypath = keypath;
    consumer._inputField = &field;
}

// A switch shows its stored setting; the depth consumer shows whichever boolean its key names.
void ShowSetting(ui::PressableButton& button, const std::string& keypath) {
    // The component and its members are named after depth data, but the passthrough and logging
    // switches use it too; only the key path differs.
    auto& consumer = SettingsConsumer<DataConsumerDepthSetting>(button.game_object());
    consumer._keypathForDepthData = keypath;
    consumer._depthToogle = &button;
}

// Each preset toggle shows the rate the store publishes for it, which follows the codec.
void ShowPresetRates(engine::GameObject& toggles) {
    // "Advanced" is left out because its rate is typed by the user and is not a preset.
    const std::pair<const char*, const char*> presets[] = {
        {"Low", DataSourceSettings::kLowPresetValuePath},
        {"Medium", DataSourceSettings::kMediumPresetValuePath},
        {"High", DataSourceSettings::kHighPresetValuePath}};
    for (const auto& [name, key] : presets) {
        engine::GameObject* toggle = toggles.find_child(name);
        if (toggle == nullptr) {
            continue;  // the enumeration has no such value
        }
        // The key goes between double braces as a placeholder, and the text consumer added to the
        // toggle fills in the published number. The label is a child of the toggle, while the
        // consumer sits on the toggle itself.
        Label(*toggle, "Caption", std::string("{{") + key + "}} kbps", {0.0f, 0.0f});
        auto& rate = toggle->add_component<binding::DataConsumerText>();
        rate.data_source_types = {DataSourceSettings::kDataSourceType};
    }
}

engine::GameObject& BuildPage(engine::GameObject* parent) {
    // The last argument creates the page inactive, so nothing on it starts while keys, pointers
    // and connections are still being set.
    auto& page = engine::Player::current().create_object(kPageName, parent, false);
    // The page only holds its controls: pointers pass through to what lies behind it (the keyboard in
    // near mode sits close below the panel).
    page.add_component<ui::RectTransform>().raycast_target = false;

    Caption(page, "DefaultPort", "Default port", 0);
    auto& defaultPort = Field(page, "DefaultPortField", 0);
    ShowSetting(defaultPort, "DefaultPort");
    Caption(page, "Timeout", "Connection time-out (s)", 1);
    auto& timeout = Field(page, "TimeoutField", 1);
    ShowSetting(timeout, "ConnectionTimeout");

    Caption(page, "Bandwidth", "Bandwidth", 2);
    auto& bandwidthObject = Toggles<BandwidthSettings>(page, "BandwidthToggles", 2);
    auto& bandwidthGroup = *bandwidthObject.get_component<ui::ToggleGroup>();
    // This consumer gets no key path, unlike the codec and colour space ones, which share one
    // general type and need to be told which setting they show.
    auto& bandwidthConsumer = SettingsConsumer<DataConsumerBandwidthSetting>(bandwidthObject);
    bandwidthConsumer._settingsToggles = &bandwidthGroup;
    ShowPresetRates(bandwidthObject);

    auto& customSwitch = Switch(page, "CustomBandwidthSwitch", "Custom bandwidth (kbps)", 3);
    auto& customField = Field(page, "CustomBandwidthField", 3, 0.1f);
    ShowSetting(customField, "ServerBandwidthKbps");
    // The field starts hidden to match a switch that starts off; the two handlers connected below
    // show and hide it from then on.
    customField.game_object().set_active(false);

    Caption(page, "Codec", "Codec", 4);
    auto& codecObject = Toggles<CodecSettings>(page, "CodecToggles", 4);
    auto& codecGroup = *codecObject.get_component<ui::ToggleGroup>();
    auto& codecConsumer = SettingsConsumer<DataConsumerToggleCollectionSettings>(codecObject);
    codecConsumer._keypath = "CodecPreference";
    codecConsumer._settingsToggles = &codecGroup;

    Caption(page, "ColorSpace", "Colour space", 5);
    auto& colorObject = Toggles<ColorSpaceSetting>(page, "ColorSpaceToggles", 5);
    auto& colorGroup = *colorObject.get_component<ui::ToggleGroup>();
    // This is the same consumer type as for the codec; the key path alone decides which setting
    // selects a toggle.
    auto& colorConsumer = SettingsConsumer<DataConsumerToggleCollectionSettings>(colorObject);
    colorConsumer._keypath = "ColorSpaceOfClient";
    colorConsumer._settingsToggles = &colorGroup;

    auto& passthrough = Switch(page, "PassthroughSwitch", "Passthrough", 6);
    ShowSetting(passthrough, "EnablePassthrough");
    auto& depth = Switch(page, "DepthSwitch", "Depth data", 7);
    ShowSetting(depth, "ReceiveDepthData");
    auto& logging = Switch(page, "LoggingSwitch", "Logging", 8);
    ShowSetting(logging, "EnableLogging");
    auto& nearInteraction = Switch(page, "NearInteractionSwitch", "Near interaction", 9);

    // The dispatchers sit on the page object itself, where SettingsPageParts::Of looks for them
    // with get_component and not by a child's name.
    auto& dispatcher = page.add_component<DataConsumerSettingsCommandDispatcher>();
    dispatcher.data_source_types = {DataSourceSettings::kDataSourceType};
    dispatcher.data_reference_key_path = DataSourceSettings::kDataSourceType;
    // The three text fields are handed over as components and get no event connection below, so
    // the dispatcher has to deal with their input through these members.
    dispatcher._defaultPortInputField = &defaultPort;
    dispatcher._timeoutInputField = &timeout;
    dispatcher._customBandwidthInputField = &customField;
    dispatcher._advancedSettingsToggle = &customSwitch;
    dispatcher._codecToggles = &codecGroup;

    auto& nearDispatcher = page.add_component<DataConsumerNearInteractionCommandDispatcher>();
    nearDispatcher.data_source_types = {DataSourceSettings::kDataSourceType};
    nearDispatcher.data_reference_key_path = "NearInteractionModeEnabled";

    // The scene's event wiring; the connections end with the dispatchers.
    auto* d = &dispatcher;
    // The handlers capture plain pointers to the dispatcher. Owning the connections through that
    // same dispatcher keeps a handler from being called after its target is gone.
    dispatcher.own(
        bandwidthGroup.toggle_selected.connect([d](int index) { d->UpdateBandwidthSetting(index); }));
    dispatcher.own(codecGroup.toggle_selected.connect([d](int index) { d->UpdateCodecSetting(index); }));
    dispatcher.own(colorGroup.toggle_selected.connect([d](int index) { d->UpdateColorspaceSetting(index); }));
    dispatcher.own(passthrough.switched.connect([d](bool on) { d->UpdatePassthroughSetting(on); }));
    dispatcher.own(depth.switched.connect([d](bool on) { d->UpdateDepthDataSetting(on); }));
    dispatcher.own(logging.switched.connect([d](bool on) { d->UpdateLoggingSetting(on); }));
    auto* field = &customField.game_object();
    // These handlers only change what is visible and send no command. The captured field and the
    // dispatcher that owns the connections belong to the same page.
    dispatcher.own(customSwitch.toggled.connect([field] { field->set_active(true); }));
    dispatcher.own(customSwitch.untoggled.connect([field] { field->set_active(false); }));
    auto* n = &nearDispatcher;
    nearDispatcher.own(
        nearInteraction.switched.connect([n](bool on) { n->UpdatenearInteractionModeSetting(on); }));

    // The groups come last because their consumers and connections must be complete before they
    // start. The page around them is still inactive, so they wait for it to be activated.
    bandwidthObject.set_active(true);
    codecObject.set_active(true);
    colorObject.set_active(true);
    return page;
}

}  // namespace

// Each name must match the one given in BuildPage, and the template argument picks the component
// on that object: "BandwidthToggles" is looked up twice, once for the toggle group and once for
// its consumer. The true argument matters for controls that are hidden at the time, such as the
// custom rate field.
SettingsPageParts SettingsPageParts::Of(engine::GameObject& page) {
    SettingsPageParts parts;
    parts.settingsDispatcher = page.get_component<DataConsumerSettingsCommandDispatcher>();
    parts.nearInteractionDispatcher = page.get_component<DataConsumerNearInteractionCommandDispatcher>();
    parts.defaultPortField = page.find_component_in_children<ui::TextInputField>("DefaultPortField", true);
    parts.timeoutField = page.find_component_in_children<ui::TextInputField>("TimeoutField", true);
    parts.bandwidthToggles = page.find_component_in_children<ui::ToggleGroup>("BandwidthToggles", true);
    parts.bandwidthConsumer =
        page.find_component_in_children<DataConsumerBandwidthSetting>("BandwidthToggles", true);
    parts.customBandwidthSwitch =
        page.find_component_in_children<ui::PressableButton>("CustomBandwidthSwitch", true);
    parts.customBandwidthField =
        page.find_component_in_children<ui::TextInputField>("CustomBandwidthField", true);
    parts.codecToggles = page.find_component_in_children<ui::ToggleGroup>("CodecToggles", true);
    parts.codecConsumer =
        page.find_component_in_children<DataConsumerToggleCollectionSettings>("CodecToggles", true);
    parts.colorSpaceToggles = page.find_component_in_children<ui::ToggleGroup>("ColorSpaceToggles", true);
    parts.colorSpaceConsumer =
        page.find_component_in_children<DataConsumerToggleCollectionSettings>("ColorSpaceToggles", true);
    parts.passthroughSwitch = page.find_component_in_children<ui::PressableButton>("PassthroughSwitch", true);
    parts.depthSwitch = page.find_component_in_children<ui::PressableButton>("DepthSwitch", true);
    parts.depthConsumer = page.find_component_in_children<DataConsumerDepthSetting>("DepthSwitch", true);
    parts.loggingSwitch = page.find_component_in_children<ui::PressableButton>("LoggingSwitch", true);
    parts.nearInteractionSwitch =
        page.find_component_in_children<ui::PressableButton>("NearInteractionSwitch", true);
    return parts;
}

// The template keeps only the page name and a function without captures, so each instantiation
// runs BuildPage afresh for the given parent and shares no controls with another page.
engine::Template SettingsPageTemplate() {
    return engine::Template(
        kPageName, [](engine::GameObject* parent) -> engine::GameObject& { return BuildPage(parent); });
}

// The consumer is bound to the panel whose object it is added to, so the pointer it receives
// refers to a component on its own object.
DataConsumerNearInteractionMode& AddNearInteractionModeConsumer(PanelViewModeManager& panel) {
    auto& consumer = panel.game_object().add_component<DataConsumerNearInteractionMode>();
    consumer.dataSourceTypes = {DataSourceSettings::kDataSourceType};
    consumer._panelViewModeManager = &panel;
    return consumer;
}

}  // namespace tevrin
