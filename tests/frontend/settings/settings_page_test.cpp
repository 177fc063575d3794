/*
 * Works the settings page with simulated clicks and typing and follows a change all the way round:
 * a control sends a command, the recorder notes it and passes it to the settings controller, the
 * store puts it into the record and saves, and the published value comes back to the controls.
 * Some tests attach single consumers without the page; they create the object inactive, set its
 * key paths and controls, activate it and step one frame so that it attaches. The clock is fixed,
 * so time passes only when a test advances it.
 */
#include "frontend/settings/settings_page_template.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "frontend/history/history_test_clock.h"
#include "frontend/settings/data_consumer_passthrough_settings.h"
#include "frontend/settings/data_consumer_window_mode.h"
#include "frontend/settings/settings_scene.h"
#include "frontend/settings/settings_test_support.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/data_source_provider.h"
#include "platform/engine/application.h"
#include "platform/ui/pointer_fixture.h"

namespace tevrin {
namespace {

using namespace std::chrono_literals;

// Writes down each command on its way to the settings controller.
class RecordingController : public binding::DataControllerGOBase {
  public:
    // While this is null, commands are written down and go no further.
    engine::Ref<binding::DataController> next;
    std::vector<std::string> commands;

    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override {
        // Noted before it is passed on, so a command that the next controller refuses is on the
        // list too. The text form shows how a value was sent: an enumeration appears by name, as
        // in CodecPreference=H265, and an integer as a number, as in ServerBandwidth=2.
        commands.push_back(command + "=" + data.to_text());
        if (next) {
            next->ProcessCommand(command, data, optionalParameters);
        }
    }
};

// Holds a full settings scene with the recorder set in front of its controller.
class SettingsPageTest : public test_support::PointerFixture {
  protected:
    SettingsPageTest() : clock_(2026, 12, 30, 10, 0, 0, 0) {
        create("Provider").add_component<binding::GlobalDataSourceProvider>();
        scene_ = AddSettingsToScene(player());
        recorder_ = &create("Recorder").add_component<RecordingController>();
        // The scene has to exist by now, since its own controller becomes the recorder's next.
        // Without this link commands would be recorded but would not reach the store.
        recorder_->next = scene_.settingsDataController;
        scene_.settingsDataSource->SetDataController(recorder_);
    }

    // The page as the menu clones it; its consumers attach at the end of the frame.
    SettingsPageParts open_page() {
        auto& page = SettingsPageTemplate().instantiate();
        step();
        return SettingsPageParts::Of(page);
    }

    // Types into a field through its focus and ends the edit, as the keyboard's enter key does. Taking
    // the focus ends the edit of the field that had it: what that sends is not recorded.
    void type_into(const std::string& field, ui::TextInputField& input, const std::string& text) {
        // A failed assertion here leaves only this helper and not the test that called it, because
        // a fatal failure returns from the function it is in.
        ASSERT_TRUE(pointer_.click(field));
        ASSERT_TRUE(input.is_focused());
        recorder_->commands.clear();
        input.type(text);
        input.end_edit();
    }

    // Refers to the live record, so it shows the state at the time of reading and not a copy from
    // earlier.
    const SettingsHolder& record() const { return *scene_.settingsDataSource->CurrentSettings(); }
    // Counts from the last clearing of the log, so tests either take the difference to an earlier
    // count or clear the log first.
    std::size_t saves() const { return log_.count(settings_test::kSavingLine); }

    // Stands still unless a test calls advance, which makes the one-second debounce exact to test.
    test_support::FixedHistoryClock clock_;
    SettingsScene scene_;
    RecordingController* recorder_ = nullptr;
};

// The time-out takes any unsigned 32-bit decimal but 0; the port only one a session can use (1 to 65535).
TEST_F(SettingsPageTest, PortAndTimeoutFieldsSendOnlyUnsignedDecimalsASessionCanUse) {
    struct Case {
        std::string text;
        bool port_sent;
        bool timeout_sent;
        // Looked at only when at least one of the two fields sends.
        std::uint32_t value;
    };
    // Blanks around the number and a leading plus are accepted and dropped, so " +8081 " goes out
    // as 8081. 65536 is too high for a port but fine as a time-out, for which 4294967295 is the
    // last value that fits. A zero stays a zero with blanks or a plus, and neither field sends it.
    const std::vector<Case> cases{
        {"8080", true, true, 8080},      {" +8081 ", true, true, 8081},
        {"-8080", false, false, 0},      {"80.5", false, false, 0},
        {"port", false, false, 0},       {"", false, false, 0},
        {"4294967296", false, false, 0}, {"4294967295", false, true, 4294967295u},
        {"0", false, false, 0},          {"1", true, true, 1},
        {" 0 ", false, false, 0},        {"+0", false, false, 0},
        {"65535", true, true, 65535},    {"65536", false, true, 65536},
        {"70000", false, true, 70000},
    };
    SettingsPageParts page = open_page();
    for (const auto& c : cases) {
        // Both fields go through the same steps; a tuple holds the name to click, the field, the
        // command it sends and whether this text should be sent.
        for (const auto& [name, field, command, sent] :
             {std::tuple{"DefaultPortField", page.defaultPortField, "DefaultPort", c.port_sent},
              std::tuple{"TimeoutField", page.timeoutField, "ConnectionTimeout", c.timeout_sent}}) {
            SCOPED_TRACE(std::string(name) + " <" + c.text + ">");
            // Emptied first, so that the text compared below is this case's own and not mixed with
            // what the former one left.
            field->set_text("");
            log_.clear();
            type_into(name, *field, c.text);
            if (sent) {
                EXPECT_EQ(recorder_->commands,
                          (std::vector<std::string>{command + std::string("=") + std::to_string(c.value)}));
            } else {
                EXPECT_TRUE(recorder_->commands.empty());
                EXPECT_EQ(field->text(), c.text) << "the field keeps what was typed";
                EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty() &&
                            log_.texts(engine::LogLevel::Error).empty())
                    << "and logs nothing";
            }
        }
    }
}

TEST_F(SettingsPageTest, APortIsStoredAndSaved) {
    SettingsPageParts page = open_page();
    // Taken after the page is open, so saves from start-up are not counted as this change's.
    const std::size_t before = saves();
    type_into("DefaultPortField", *page.defaultPortField, "8080");
    EXPECT_EQ(record().DefaultPort, 8080u);
    EXPECT_EQ(saves(), before + 1);
}

TEST_F(SettingsPageTest, CodecChoicesAreDebouncedFromCreationAndFromTheLastAcceptedOne) {
    SettingsPageParts page = open_page();

    clock_.advance(500ms);
    // The click does reach the control, as the assertion shows; it is only the command that is
    // held back.
    ASSERT_TRUE(pointer_.click("H264"));
    EXPECT_TRUE(recorder_->commands.empty()) << "within 1.0 s of the page's creation";

    clock_.advance(1000ms);
    ASSERT_TRUE(pointer_.click("H265"));
    clock_.advance(500ms);
    ASSERT_TRUE(pointer_.click("AV1"));
    clock_.advance(500ms);
    ASSERT_TRUE(pointer_.click("AV1_10Bit"));

    EXPECT_EQ(recorder_->commands,
              (std::vector<std::string>{"CodecPreference=H265", "CodecPreference=AV1_10Bit"}));
    EXPECT_EQ(record().CodecPreference, CodecSettings::AV1_10Bit);
    EXPECT_EQ(page.codecToggles->current_index(), 4) << "the group shows the last choice";
}

TEST_F(SettingsPageTest, ACustomBandwidthSendsTheAdvancedPresetThenTheRateAndSavesOnce) {
    SettingsPageParts page = open_page();
    EXPECT_FALSE(page.customBandwidthSwitch->is_toggled());
    // The rate field stays inactive until the switch is on, so the switch has to be clicked before
    // anything can be typed.
    EXPECT_FALSE(page.customBandwidthField->game_object().active_self());
    ASSERT_TRUE(pointer_.click("CustomBandwidthSwitch"));
    ASSERT_TRUE(page.customBandwidthField->game_object().active_self());

    const std::size_t before = saves();
    recorder_->commands.clear();
    type_into("CustomBandwidthField", *page.customBandwidthField, "12000");

    // The order matters. The store does not save for Advanced alone but for the rate after it, so
    // this pair costs one save that holds both. With the rate first, the preset would come last
    // and wait for another rate.
    EXPECT_EQ(recorder_->commands, (std::vector<std::string>{"settings.ServerBandwidth=Advanced",
                                                             "settings.ServerBandwidthKbps=12000"}));
    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(record().ServerBandwidth, BandwidthSettings::Advanced);
    EXPECT_EQ(record().ServerBandwidthKbps, 12000u);
    // The stored preset comes back to the group, which shows Advanced as its fourth entry.
    EXPECT_EQ(page.bandwidthToggles->current_index(), 3);
    EXPECT_TRUE(page.bandwidthToggles->entry(3)->is_toggled());

    recorder_->commands.clear();
    // Text that is no number sends neither command, so the preset does not go out without a rate.
    type_into("CustomBandwidthField", *page.customBandwidthField, "fast");
    EXPECT_TRUE(recorder_->commands.empty());
}

TEST_F(SettingsPageTest, TheHighPresetTakesItsRateFromThePresetTable) {
    SettingsPageParts page = open_page();
    EXPECT_EQ(page.bandwidthToggles->current_index(), 1) << "the stored Medium preset";
    recorder_->commands.clear();
    ASSERT_TRUE(pointer_.click("High"));

    // The page sends only the number of the entry. The store turns 2 into High and looks up the
    // rate itself, so no second command is needed for it.
    EXPECT_EQ(recorder_->commands, (std::vector<std::string>{"ServerBandwidth=2"}));
    EXPECT_EQ(record().ServerBandwidth, BandwidthSettings::High);
    EXPECT_EQ(record().ServerBandwidthKbps, 50000u) << "the table of a codec other than H264";
    EXPECT_EQ(page.bandwidthToggles->current_index(), 2);
    // The store publishes the new preset back to the group. If showing it counted as a choice, it
    // would be sent to the store again.
    EXPECT_EQ(recorder_->commands.size(), 1u) << "showing the stored preset sends nothing back";
}

TEST_F(SettingsPageTest, TheGroupsShowTheStoredValuesInTheirOrder) {
    // Set before the page opens, so the group has to pick up a value that was published before it
    // attached.
    scene_.settingsDataSource->SetValue("settings.ColorSpaceOfClient", ColorSpaceSetting::Linear);
    SettingsPageParts page = open_page();
    EXPECT_EQ(page.codecToggles->current_index(), 0);  // Auto
    EXPECT_EQ(page.colorSpaceToggles->current_index(), 1);

    recorder_->commands.clear();
    ASSERT_TRUE(pointer_.click("Gamma"));
    EXPECT_EQ(recorder_->commands, (std::vector<std::string>{"ColorSpaceOfClient=0"}));
    EXPECT_EQ(record().ColorSpaceOfClient, ColorSpaceSetting::Gamma);
}

// A codec group of its own, with lower-case entry names.
class LowerCaseCodecGroupTest : public SettingsPageTest {
  protected:
    // The object stays inactive until the source type, the key path and the group are set, because
    // the consumer attaches with what it finds once it is active. The step then runs the frame in
    // which it attaches.
    DataConsumerToggleCollectionSettings& make_group() {
        auto& object = create("codecs", nullptr, false);
        auto& group = object.add_component<ui::ToggleGroup>();
        float x = 1.0f;
        for (const char* name : {"auto", "h264", "h265"}) {
            group.entries.emplace_back(
                &control<ui::PressableButton>(name, {x, 1.0f}, {0.05f, 0.05f}, &object));
            x += 0.1f;
        }
        auto& consumer = object.add_component<DataConsumerToggleCollectionSettings>();
        consumer.dataSourceTypes = {"settings"};
        consumer._keypath = "CodecPreference";
        consumer._settingsToggles = &group;
        object.set_active(true);
        step();
        return consumer;
    }
};

TEST_F(LowerCaseCodecGroupTest, TheFirstStoredValueSelectsByNameIgnoringCaseAndLaterOnesAreIgnored) {
    // Stored before the group exists, so H264 is the first value the consumer sees; it matches the
    // entry h264 at index 1.
    scene_.settingsDataSource->SetValue("settings.CodecPreference", CodecSettings::H264);
    auto& consumer = make_group();
    ui::ToggleGroup& group = *consumer._settingsToggles;
    EXPECT_EQ(group.current_index(), 1);

    scene_.settingsDataSource->SetValue("settings.CodecPreference", CodecSettings::H265);
    EXPECT_EQ(group.current_index(), 1) << "only the first value counts";

    // Turning the object off and on makes the consumer attach again. H265 is stored by now and
    // would match entry 2, yet the group does not move: that a first value was seen is remembered
    // across the new attach.
    consumer.game_object().set_active(false);
    consumer.game_object().set_active(true);
    step();
    EXPECT_EQ(group.current_index(), 1) << "not after a new attach either";
}

// AV1 has no entry here but still uses up the one chance, so H264, which would match entry 1,
// comes too late. An index of -1 means that nothing is selected.
TEST_F(LowerCaseCodecGroupTest, ANameThatMatchesNoEntryNeverSelectsAnything) {
    scene_.settingsDataSource->SetValue("settings.CodecPreference", CodecSettings::AV1);
    auto& consumer = make_group();
    EXPECT_EQ(consumer._settingsToggles->current_index(), -1);
    scene_.settingsDataSource->SetValue("settings.CodecPreference", CodecSettings::H264);
    EXPECT_EQ(consumer._settingsToggles->current_index(), -1);
}

TEST_F(SettingsPageTest, SwitchesStoreTheirSettingAndDepthFollowsTheStore) {
    struct Case {
        const char* name;
        // Points to the flag of the record that the switch has to set, so one loop serves the
        // three switches.
        bool SettingsHolder::*field;
    };
    const std::vector<Case> cases{{"PassthroughSwitch", &SettingsHolder::EnablePassthrough},
                                  {"DepthSwitch", &SettingsHolder::ReceiveDepthData},
                                  {"LoggingSwitch", &SettingsHolder::EnableLogging}};
    SettingsPageParts page = open_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = saves();
        ASSERT_TRUE(pointer_.click(c.name));
        EXPECT_TRUE(record().*c.field);
        EXPECT_GE(saves(), before + 1);
    }

    // Changed at the store and not by a click, so only the published value can have turned the
    // switch off.
    scene_.settingsDataSource->SetValue("settings.ReceiveDepthData", false);
    EXPECT_FALSE(page.depthSwitch->is_toggled()) << "the switch follows every change";
}

// The panel is not part of the page and has a consumer of its own. The click changes the store,
// and the panel follows the value published from there, so switch and panel need not know each
// other.
TEST_F(SettingsPageTest, TheNearInteractionSwitchStoresTheModeAndThePanelFollows) {
    auto& panel = create("Panel").add_component<PanelViewModeManager>();
    AddNearInteractionModeConsumer(panel);
    open_page();
    EXPECT_FALSE(panel.NearInteractionModeEnabled());

    const std::size_t before = saves();
    recorder_->commands.clear();
    ASSERT_TRUE(pointer_.click("NearInteractionSwitch"));
    EXPECT_EQ(recorder_->commands, (std::vector<std::string>{"NearInteractionModeEnabled=True"}));
    EXPECT_TRUE(record().NearInteractionModeEnabled);
    EXPECT_EQ(saves(), before + 1);
    EXPECT_TRUE(panel.NearInteractionModeEnabled()) << "ChangeViewMode(true)";
}

// One consumer type is pointed at two keys. The key settings gives the record, which it keeps;
// settings.DefaultPort gives a number, which it does not take for a record and only logs. Neither
// object has input fields, so attaching must work without them.
TEST_F(SettingsPageTest, TheRecordWatchKeepsTheRecordAndLogsAnyOtherValue) {
    auto& object = create("watch", nullptr, false);
    auto& watch = object.add_component<DataConsumerSettingsCommandDispatcher>();
    watch.data_source_types = {"settings"};
    watch.data_reference_key_path = "settings";
    auto& other = create("other", nullptr, false).add_component<DataConsumerSettingsCommandDispatcher>();
    other.data_source_types = {"settings"};
    other.data_reference_key_path = "settings.DefaultPort";
    object.set_active(true);
    other.game_object().set_active(true);
    step();

    // This is the store's own object, so the consumer sees later changes in it without keeping a
    // copy up to date.
    EXPECT_EQ(watch._latestSettings, scene_.settingsDataSource->CurrentSettings());
    EXPECT_EQ(other._latestSettings, nullptr);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Info,
                      "[DataConsumerSettingsCommandDispatcher]: settings.DefaultPort/settings.DefaultPort "
                      "=> DatumAdded - 9999"));

    recorder_->commands.clear();
    // Sending does not depend on having a record: this consumer holds none, and its command still
    // goes out.
    other.UpdateLoggingSetting(true);
    EXPECT_EQ(recorder_->commands, (std::vector<std::string>{"EnableLogging=True"}));
}

TEST_F(SettingsPageTest, WindowModeAndControllerTypeNameNoFieldAndAreRefusedTwice) {
    SettingsPageParts page = open_page();
    const std::string stored = scene_.settingsDataSource->GetSettingsSerialized();
    recorder_->commands.clear();
    log_.clear();
    // The store refuses both names with an exception, but it does not come out of these calls; the
    // page only leaves errors in the log.
    page.settingsDispatcher->UpdateWindowModeSetting(1);
    page.settingsDispatcher->UpdateControllerType(SimulatedControllerType::HTC_Vive_Focus_3);

    EXPECT_EQ(recorder_->commands,
              (std::vector<std::string>{"WindowMode=1", "ControllerType=HTC_Vive_Focus_3"}));
    const auto errors = log_.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    // The lines come in pairs, one pair for each command: first the store's refusal, then the
    // controller's report of it.
    for (std::size_t i = 0; i < errors.size(); i += 2) {
        EXPECT_EQ(errors[i].rfind("[DataSourceSettings]: ", 0), 0u) << errors[i];
        EXPECT_EQ(errors[i + 1].rfind("[DataControllerSettings]: ", 0), 0u) << errors[i + 1];
    }
    EXPECT_EQ(saves(), 0u) << "nothing saved";
    EXPECT_EQ(scene_.settingsDataSource->GetSettingsSerialized(), stored);
}

// The field itself works, as type_into checks that it takes the focus. It is the blank key path, a
// single space, that keeps the consumer from listening to it, so the record stays at the default
// port.
TEST_F(SettingsPageTest, WithABlankReferenceKeyPathTheFieldsAreNotListenedTo) {
    auto& field = control<ui::TextInputField>("LonePortField", {2.0f, 2.0f});
    auto& object = create("blank", nullptr, false);
    auto& blank = object.add_component<DataConsumerSettingsCommandDispatcher>();
    blank.data_source_types = {"settings"};
    blank.data_reference_key_path = " ";
    blank._defaultPortInputField = &field;
    object.set_active(true);
    step();
    type_into("LonePortField", field, "8080");
    EXPECT_TRUE(recorder_->commands.empty());
    EXPECT_EQ(record().DefaultPort, 9999u);
}

TEST_F(SettingsPageTest, PassthroughAndWindowModeConsumersFollowEveryChangeOfTheirKey) {
    auto& groupObject = create("modes", nullptr, false);
    auto& group = groupObject.add_component<ui::ToggleGroup>();
    for (const char* name : {"mode0", "mode1"}) {
        group.entries.emplace_back(&create(name, &groupObject).add_component<ui::PressableButton>());
    }
    auto& passthrough = groupObject.add_component<DataConsumerPassthroughSettings>();
    passthrough.dataSourceTypes = {"settings"};
    passthrough._appModeSettings = &group;
    auto& silent = create("silent", nullptr, false).add_component<DataConsumerWindowMode>();
    silent.dataSourceTypes = {"settings"};
    auto& window = create("window", nullptr, false).add_component<DataConsumerWindowMode>();
    window.dataSourceTypes = {"settings"};
    // The store does publish this key, and its values 0 and 1 can be read both as entry numbers
    // and as window modes.
    window._keypathForWindowSetting = "ColorSpaceOfClient";
    // The consumers with their preset keys go first. The one called window stays inactive until
    // later, so the checks below see only keys under which nothing is published.
    silent.game_object().set_active(true);
    groupObject.set_active(true);
    step();
    EXPECT_EQ(group.current_index(), -1) << "nothing is published under ApplicationMode";
    EXPECT_EQ(engine::Screen::mode(), engine::FullScreenMode::FullScreenWindow)
        << "nothing is published under WindowMode";

    passthrough._keypathForCodecPreference = "ColorSpaceOfClient";
    passthrough.SetDataSourceTypes({"settings"});  // attaches again with the new key
    window.game_object().set_active(true);
    step();
    // The value 0 selects the first entry and exclusive full screen. As the screen began in the
    // other mode, going through 0 shows that the 1 set below really changes it back.
    EXPECT_EQ(group.current_index(), 0);
    EXPECT_EQ(engine::Screen::mode(), engine::FullScreenMode::ExclusiveFullScreen);

    scene_.settingsDataSource->SetValue("settings.ColorSpaceOfClient", 1);
    EXPECT_EQ(group.current_index(), 1);
    EXPECT_EQ(engine::Screen::mode(), engine::FullScreenMode::FullScreenWindow);
}

// The device-name tests of the generic consumer, opened up.
class DeviceNameProbe : public DataConsumerToggleCollectionSettings {
  public:
    using DataConsumerToggleCollectionSettings::ContainsDeviceName;
    using DataConsumerToggleCollectionSettings::DisableTogglesWithNames;
    using DataConsumerToggleCollectionSettings::IsDeviceHtc;
    using DataConsumerToggleCollectionSettings::IsDeviceHtcViveFocus;
    using DataConsumerToggleCollectionSettings::IsDevicePICO;
    using DataConsumerToggleCollectionSettings::IsDeviceQuest2;
    using DataConsumerToggleCollectionSettings::IsDeviceQuest3;
    using DataConsumerToggleCollectionSettings::IsDeviceQuest3S;
    using DataConsumerToggleCollectionSettings::IsDeviceQuestPro;
    using DataConsumerToggleCollectionSettings::IsDeviceVRX;
    // Runs of OnAttachDataConsumer. The override only counts and does not call the hook it
    // replaces.
    int hooks = 0;

  protected:
    void OnAttachDataConsumer() override { ++hooks; }
};

TEST_F(SettingsPageTest, DeviceNameTests) {
    struct Case {
        std::string name;
        std::vector<bool> expected;  // Htc, PICO, Focus, VRX, Quest3, Quest3S, Quest2, QuestPro
    };
    // Case does not matter, as the name in capitals shows. A name that contains another is told
    // apart: the 3S is not also taken for a 3, although "Quest 3" is part of its text. Only the
    // first name passes two tests.
    const std::vector<Case> cases{
        {"HTC VIVE Focus Vision", {true, false, true, false, false, false, false, false}},
        {"Meta Quest 3", {false, false, false, false, true, false, false, false}},
        {"Meta QUEST 3S", {false, false, false, false, false, true, false, false}},
        {"Oculus Quest 2", {false, false, false, false, false, false, true, false}},
        {"Meta Quest Pro", {false, false, false, false, false, false, false, true}},
        {"Pico 4 Ultra", {false, true, false, false, false, false, false, false}},
        {"Lenovo VRX", {false, false, false, true, false, false, false, false}},
    };
    auto& object = create("probe", nullptr, false);
    auto& group = object.add_component<ui::ToggleGroup>();
    for (const char* name : {"H264", "AV1_10Bit", "h265_10bit"}) {
        group.entries.emplace_back(&create(name, &object).add_component<ui::PressableButton>());
    }
    auto& probe = object.add_component<DeviceNameProbe>();
    probe.dataSourceTypes = {"settings"};
    probe._keypath = "CodecPreference";
    probe._settingsToggles = &group;
    // Written straight into the live record, which publishes and saves nothing, so the probe has
    // to find the name in the record when it attaches.
    scene_.settingsDataSource->CurrentSettings()->DeviceName = "Meta Quest 3";
    object.set_active(true);
    step();
    EXPECT_EQ(probe.hooks, 1) << "a loaded record with a device name runs the hook at attach";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name changes under a probe that is already attached, so its tests must read the
        // record at each call and not a name kept from the attach.
        scene_.settingsDataSource->CurrentSettings()->DeviceName = c.name;
        EXPECT_EQ((std::vector<bool>{probe.IsDeviceHtc(), probe.IsDevicePICO(), probe.IsDeviceHtcViveFocus(),
                                     probe.IsDeviceVRX(), probe.IsDeviceQuest3(), probe.IsDeviceQuest3S(),
                                     probe.IsDeviceQuest2(), probe.IsDeviceQuestPro()}),
                  c.expected);
    }
    EXPECT_TRUE(probe.ContainsDeviceName("lenovo"));

    // The texts are looked for inside the entry names. With case kept, 10Bit is found in AV1_10Bit
    // but not in h265_10bit; the second call ignores case and turns that entry off too.
    probe.DisableTogglesWithNames({"10Bit"}, StringComparison::Ordinal);
    EXPECT_TRUE(group.entry(0)->game_object().active_self());
    EXPECT_FALSE(group.entry(1)->game_object().active_self());
    EXPECT_TRUE(group.entry(2)->game_object().active_self()) << "an ordinal match keeps case";
    probe.DisableTogglesWithNames({"10BIT"}, StringComparison::OrdinalIgnoreCase);
    EXPECT_FALSE(group.entry(2)->game_object().active_self());
}

}  // namespace
}  // namespace tevrin
