/*
 * Drives the settings store from start-up to quit and compares three views of one record: the live
 * object from CurrentSettings, the JSON text in the preference entry, and the values published to
 * listeners. A test that needs an entry plants it with store_entry and only then calls make_store,
 * which loads the entry, fills gaps with defaults and writes the result back. Saves are counted
 * from the log, so tests clear it before the step they want to count. restart_player followed by
 * another make_store stands for a new run over the same preferences.
 */
#include "frontend/settings/data_source_settings.h"

#include <nlohmann/json.hpp>

#include "frontend/settings/settings_test_support.h"

namespace tevrin {
namespace {

using binding::Value;
using settings_test::kSavingLine;
using settings_test::RecordingConsumer;

// Compared as exact text, so the order of the members and the lack of blanks count as much as the
// values. A field that is added, moved or given another default has to be changed here too.
// ServerBandwidth 1 is the Medium preset and 36000 its rate for codecs other than H264, so these
// two members must agree.
constexpr const char* kDefaultJson =
    R"({"DeviceName":"test-headset","NearInteractionModeEnabled":false,"DefaultPort":9999,)"
    R"("ConnectionTimeout":15,"ServerBandwidth":1,"EnableLogging":false,"ServerBandwidthKbps":36000,)"
    R"("CodecPreference":0,"ReceiveDepthData":false,"LastConnectedIP":"","ColorSpaceOfClient":0,)"
    R"("Resolution":1,"EnablePassthrough":false})";

// Adds nothing to the shared fixture; it gives the tests their suite name and the parameterized
// suite below a base.
class SettingsStoreTest : public settings_test::SettingsFixture {};

// With nothing stored, the store starts from the defaults, publishes the fields and writes the
// record back, so the preferences hold a full record from the first start on.
TEST_F(SettingsStoreTest, FirstStartUsesTheDefaultsAndWritesThemBack) {
    auto& store = make_store();
    const auto settings = store.CurrentSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->DeviceName, "test-headset");
    EXPECT_EQ(store.GetSettingsSerialized(), kDefaultJson);
    EXPECT_EQ(stored_entry(), kDefaultJson);

    // One save per published field, each with its two lines, and nothing else.
    EXPECT_EQ(saves(), 13u);
    // The 13 texts are equal because the record is complete before the first field is published;
    // no save during start-up writes a half-filled record.
    EXPECT_EQ(saved_texts(), std::vector<std::string>(13, kDefaultJson));
    EXPECT_EQ(log_.texts().size(), 26u);

    EXPECT_EQ(store.GetValue("settings.DefaultPort"), Value(std::uint32_t{9999}));
    EXPECT_EQ(store.GetValue("settings.ServerBandwidth"), Value(BandwidthSettings::Medium));
    EXPECT_EQ(store.GetValue("settings.DeviceName"), Value("test-headset"));
    // The display values have bare keys, without the settings prefix. The three rates come from
    // the table that the starting codec, Auto, uses, and the Medium one equals the record's own
    // ServerBandwidthKbps.
    EXPECT_EQ(store.GetValue("HighPresetValue"), Value(std::uint32_t{50000}));
    EXPECT_EQ(store.GetValue("MediumPresetValue"), Value(std::uint32_t{36000}));
    EXPECT_EQ(store.GetValue("LowPresetValue"), Value(std::uint32_t{20000}));
    EXPECT_EQ(store.GetValue("LowResolutionValue"), Value("1440x1536"));
    EXPECT_EQ(store.GetValue("MediumResolutionValue"), Value("2016x2112"));
    EXPECT_EQ(store.GetValue("HighResolutionValue"), Value("2688x2784"));
}

// One stored record and what start-up has to make of it.
struct StoredCase {
    const char* name;
    const char* stored;
    // Checked in the live record and again in the entry, so a corrected rate must also have
    // reached the preferences.
    std::uint32_t rate_after_start;
    // 13 when the publishing of every field saves, 12 with the Advanced preset, because that
    // preset does not save by itself but waits for the rate that goes with it.
    std::size_t saves_at_start;
};

// Names the case in test listings, in place of a dump of its bytes.
void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class StoredRecordTest : public SettingsStoreTest, public ::testing::WithParamInterface<StoredCase> {};

// The entry has to be planted before make_store, because the store reads it while it starts.
TEST_P(StoredRecordTest, StartUpRepublishesTheStoredRecord) {
    const auto& c = GetParam();
    store_entry(c.stored);
    auto& store = make_store();
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, c.rate_after_start);
    // The entry is parsed and not compared as text, since the write-back adds the members that the
    // stored text left out.
    EXPECT_EQ(nlohmann::json::parse(stored_entry())["ServerBandwidthKbps"], c.rate_after_start);
    EXPECT_EQ(saves(), c.saves_at_start);
    EXPECT_EQ(store.CurrentSettings()->DeviceName, "Quest 3 of Ann") << "a stored device name is kept";
}

// The rate follows from preset and codec unless the preset is Advanced. Preset 2 with codec 1 is
// High in the H264 table, so 75000 replaces 40000. Preset 3 is Advanced and keeps 12345. Preset 0
// with codec 2 is Low in the other table, so 20000 replaces 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRecordTest,
    ::testing::Values(
        StoredCase{
            "PresetRateReplacesAStaleOne",
            R"({"DeviceName":"Quest 3 of Ann","ServerBandwidth":2,"CodecPreference":1,"ServerBandwidthKbps":40000})",
            75000, 13},
        StoredCase{"AdvancedKeepsItsRateAndSkipsOneSave",
                   R"({"DeviceName":"Quest 3 of Ann","ServerBandwidth":3,"ServerBandwidthKbps":12345})",
                   12345, 12},
        StoredCase{
            "LowNeedTableForOtherCodecs",
            R"({"DeviceName":"Quest 3 of Ann","ServerBandwidth":0,"CodecPreference":2,"ServerBandwidthKbps":1})",
            20000, 13}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Stored members are laid over the defaults. A member the record does not know, here Unknown, is
// passed over and does not make the entry unreadable.
TEST_F(SettingsStoreTest, MissingMembersKeepTheirDefaults) {
    store_entry(R"({"DefaultPort":8080,"EnablePassthrough":true,"Unknown":5})");
    auto& store = make_store();
    const auto settings = store.CurrentSettings();
    EXPECT_EQ(settings->DefaultPort, 8080u);
    EXPECT_TRUE(settings->EnablePassthrough);
    EXPECT_EQ(settings->ConnectionTimeout, 15u);
    EXPECT_EQ(settings->DeviceName, "test-headset");
    EXPECT_EQ(settings->CodecPreference, CodecSettings::Auto);
}

// An unreadable entry counts as absent; the defaults written back at start-up replace it, so its text is
// kept beside the preference file first, with one warning that says what did not read.
TEST_F(SettingsStoreTest, AnUnreadableEntryCountsAsAbsentAndIsKeptAside) {
    struct Case {
        std::string stored;
        std::string reason;  // in the warning
    };
    // One bad member spoils the whole entry: a good DefaultPort of 8080 beside a Resolution of 9
    // is dropped as well, and the port is 9999 again. 4294967296 is one more than an unsigned
    // 32-bit number can hold. The text with the NUL is joined from pieces because a std::string
    // made from a plain literal would end at the NUL.
    const Case unreadable[] = {
        {"not json", "not JSON"},
        {"null", "must be a JSON object"},
        {"[1,2]", "must be a JSON object"},
        {"{\"DefaultPort\":\"abc\"}", "Member 'DefaultPort' has the wrong form"},
        {"{\"DefaultPort\":-1}", "Member 'DefaultPort'"},
        {"{\"DefaultPort\":4294967296}", "Member 'DefaultPort'"},
        {"{\"DefaultPort\":8080", "not JSON"},
        {std::string("{\"CodecPreference\":2}") + '\0' + "junk", "NUL"},
        {std::string(1000, '[') + std::string(1000, ']'), "nests deeper than 8 levels"},
        {"{\"DeviceName\":\"" + std::string(70000, 'd') + "\"}", "larger than 65536 bytes"},
        // Each enumeration member out of its range.
        {"{\"DefaultPort\":8080,\"Resolution\":9}", "Member 'Resolution' is out of range: 9"},
        {"{\"ServerBandwidth\":7}", "Member 'ServerBandwidth' is out of range: 7"},
        {"{\"ServerBandwidth\":-1}", "Member 'ServerBandwidth' is out of range: -1"},
        {"{\"CodecPreference\":99}", "Member 'CodecPreference' is out of range: 99"},
        {"{\"ColorSpaceOfClient\":5}", "Member 'ColorSpaceOfClient' is out of range: 5"},
        // A port no session can use, and no time at all to connect.
        {"{\"DefaultPort\":0}", "Member 'DefaultPort' is out of range: 0"},
        {"{\"DefaultPort\":65536}", "Member 'DefaultPort' is out of range: 65536"},
        {"{\"ConnectionTimeout\":0}", "Member 'ConnectionTimeout' is out of range: 0"},
    };
    const auto prefs_path = data_dir() / engine::Preferences::kFileName;
    for (const auto& c : unreadable) {
        // Two of the texts run to thousands of characters, so the trace shows only the beginning.
        SCOPED_TRACE(c.stored.substr(0, 60));
        // Copies left by the previous case are removed, so the single copy found after start-up
        // must belong to this one.
        for (const auto& name : data_dir_.names_starting_with("prefs.json.Settings.unreadable-")) {
            std::filesystem::remove(data_dir() / name);
        }
        // The restart comes before the new text is planted, because a store that is still running
        // saves its own record when it quits and could write over it.
        restart_player();
        log_.clear();
        store_entry(c.stored);
        auto& store = make_store();
        EXPECT_EQ(store.GetSettingsSerialized(), kDefaultJson);
        EXPECT_EQ(stored_entry(), kDefaultJson);
        EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
        const auto warnings = log_.texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        const auto copies = data_dir_.names_starting_with("prefs.json.Settings.unreadable-");
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match byte for byte, including the NUL and the 70000-character name, as
        // the entry itself has been replaced by the defaults.
        EXPECT_EQ(engine::read_file(data_dir() / copies[0]), c.stored);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(
            warnings[0].rfind(
                "[Preferences]: the entry \"Settings\" of " + prefs_path.string() + " cannot be read (", 0),
            0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("; it is kept as " + (data_dir() / copies[0]).string()), std::string::npos)
            << warnings[0];
    }
    // An empty entry is simply absent.
    for (const auto& name : data_dir_.names_starting_with("prefs.json.Settings.unreadable-")) {
        // The last pass of the loop left its copy behind, and the final check for no copies would
        // find it.
        std::filesystem::remove(data_dir() / name);
    }
    restart_player();
    log_.clear();
    store_entry("");
    EXPECT_EQ(make_store().GetSettingsSerialized(), kDefaultJson);
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(data_dir_.names_starting_with("prefs.json.Settings.unreadable-").empty());
}

// The port is written through one store and read through another after a restart, so it can only
// have come back from the preferences.
TEST_F(SettingsStoreTest, ChangesSurviveARestart) {
    make_store().SetValue("settings.DefaultPort", Value(std::uint32_t{8080}), true);
    restart_player();
    EXPECT_EQ(make_store().CurrentSettings()->DefaultPort, 8080u);
}

// The short name and the full key path mean the same field. The store publishes under the full one
// even when the short one was written, and that is where the listener waits.
TEST_F(SettingsStoreTest, AFieldWrittenByNameIsStoredPublishedAndSaved) {
    auto& store = make_store();
    RecordingConsumer listener;
    store.AddDataConsumerListener("settings.DefaultPort", listener);
    log_.clear();

    store.SetValue("DefaultPort", Value(std::uint32_t{8080}), true);
    EXPECT_EQ(store.CurrentSettings()->DefaultPort, 8080u);
    // Exactly one value arrives, so adding a listener does not replay the value published at
    // start-up.
    EXPECT_EQ(listener.values_at("settings.DefaultPort"), std::vector<Value>{Value(std::uint32_t{8080})});
    EXPECT_EQ(listener.begins, 1) << "atomic: a change set of its own";
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(nlohmann::json::parse(stored_entry())["DefaultPort"], 8080);
}

// Two forms of one setting exist side by side: the record turns the integer 1 into the
// enumeration, while the published value stays the integer that was sent. Code that reads
// published values can therefore meet either form.
TEST_F(SettingsStoreTest, TheValuePublishedIsTheOneSentWhileTheRecordHoldsTheFieldsType) {
    auto& store = make_store();
    store.SetValue("ColorSpaceOfClient", Value(std::int32_t{1}), true);
    EXPECT_EQ(store.CurrentSettings()->ColorSpaceOfClient, ColorSpaceSetting::Linear);
    EXPECT_EQ(store.GetValue("settings.ColorSpaceOfClient"), Value(std::int32_t{1}));
    EXPECT_EQ(nlohmann::json::parse(stored_entry())["ColorSpaceOfClient"], 1);

    // A dotted key path is published as it came; only its second segment names the field.
    store.SetValue("other.LastConnectedIP.tail", Value("10.0.0.1:9999"), true);
    EXPECT_EQ(store.CurrentSettings()->LastConnectedIP, "10.0.0.1:9999");
    EXPECT_EQ(store.GetValue("other.LastConnectedIP.tail"), Value("10.0.0.1:9999"));
}

// The codec decides which table the presets use: H264 has 35000, 50000 and 75000 for Low, Medium
// and High, the other codecs have 20000, 36000 and 50000.
TEST_F(SettingsStoreTest, ACodecChangeUpdatesThePresetDisplayValuesAndTheChosenPresetsRate) {
    auto& store = make_store();
    RecordingConsumer listener;
    store.AddDataConsumerListener("HighPresetValue", listener);
    store.AddDataConsumerListener(DataSourceSettings::kBandwidthKbpsKeyPath, listener);
    log_.clear();

    store.SetValue("CodecPreference", Value(CodecSettings::H264), true);
    EXPECT_EQ(store.GetValue("HighPresetValue"), Value(std::uint32_t{75000}));
    EXPECT_EQ(store.GetValue("MediumPresetValue"), Value(std::uint32_t{50000}));
    EXPECT_EQ(store.GetValue("LowPresetValue"), Value(std::uint32_t{35000}));
    // Written inside a change set, then told once more after it.
    EXPECT_EQ(listener.values_at("HighPresetValue"), std::vector<Value>(2, Value(std::uint32_t{75000})));
    // The chosen Medium preset's rate is now the H264 table's, published and saved with the codec.
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, 50000u);
    // The rate is told once, unlike the display values, which are told twice.
    EXPECT_EQ(listener.values_at(DataSourceSettings::kBandwidthKbpsKeyPath),
              std::vector<Value>{Value(std::uint32_t{50000})});
    // One save covers the codec and the rate that follows from it, so the entry does not pair the
    // new codec with the old rate.
    EXPECT_EQ(saves(), 1u);
    const auto saved = nlohmann::json::parse(stored_entry());
    EXPECT_EQ(saved["CodecPreference"], 1);
    EXPECT_EQ(saved["ServerBandwidthKbps"], 50000);

    // The integer 2 names High, which is 75000 while H264 is chosen. The change to AV1 keeps the
    // preset and switches tables, so the rate drops to 50000.
    store.SetValue("ServerBandwidth", Value(std::int32_t{2}), true);
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, 75000u);
    store.SetValue("CodecPreference", Value(CodecSettings::AV1), true);
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, 50000u) << "High of the other table";
    EXPECT_EQ(store.GetValue(DataSourceSettings::kBandwidthKbpsKeyPath), Value(std::uint32_t{50000}));

    // A restart finds the rate it would have made itself.
    restart_player();
    EXPECT_EQ(make_store().CurrentSettings()->ServerBandwidthKbps, 50000u);
}

// Advanced marks the rate as the user's own. A codec change then leaves 12000 alone instead of
// taking a rate from the H264 table.
TEST_F(SettingsStoreTest, ACodecChangeKeepsATypedRate) {
    auto& store = make_store();
    store.SetValue("settings.ServerBandwidth", Value(BandwidthSettings::Advanced), true);
    store.SetValue("settings.ServerBandwidthKbps", Value(std::uint32_t{12000}), true);
    log_.clear();
    store.SetValue("CodecPreference", Value(CodecSettings::H264), true);
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, 12000u);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(nlohmann::json::parse(stored_entry())["ServerBandwidthKbps"], 12000);
}

// Choosing Advanced does not save, because the record still holds the former preset's rate at that
// moment. The rate that follows triggers the one save, which holds both. Code that sends Advanced
// should therefore send a rate right after it.
TEST_F(SettingsStoreTest, AdvancedIsSavedTogetherWithTheCustomRate) {
    auto& store = make_store();
    log_.clear();
    store.SetValue("settings.ServerBandwidth", Value(BandwidthSettings::Advanced), true);
    EXPECT_EQ(saves(), 0u);
    store.SetValue("settings.ServerBandwidthKbps", Value(std::uint32_t{12000}), true);
    ASSERT_EQ(saves(), 1u);
    const auto saved = nlohmann::json::parse(stored_entry());
    EXPECT_EQ(saved["ServerBandwidth"], 3);
    EXPECT_EQ(saved["ServerBandwidthKbps"], 12000);
}

// Display values have no field in the record. Whatever stands around the name in the key path, the
// value lands under the bare key and the entry stays as it was.
TEST_F(SettingsStoreTest, DisplayKeysAreStoredBareAndNeverSaved) {
    auto& store = make_store();
    log_.clear();
    for (const char* key_path : {"HighPresetValue", "settings.HighPresetValue", "x.HighPresetValue.y"}) {
        SCOPED_TRACE(key_path);
        store.SetValue(key_path, Value(std::uint32_t{1}), true);
        EXPECT_EQ(store.GetValue("HighPresetValue"), Value(std::uint32_t{1}));
        // Set back to 0 so that the next key path has to write the 1 itself; a leftover 1 would
        // hide a write that went nowhere.
        store.SetValue("HighPresetValue", Value(std::uint32_t{0}), true);
    }
    EXPECT_FALSE(store.GetValue("settings.HighPresetValue").has_value()) << "stored under the bare key only";
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(stored_entry(), kDefaultJson);
}

TEST_F(SettingsStoreTest, RefusedWritesChangeNothingAndAreLoggedAndPassedOn) {
    struct Case {
        const char* key_path;
        Value value;
        // Null where only the prefix of the message is checked; the value types tests compare the
        // conversion messages in full.
        const char* error;
    };
    // The first three name no field. In the key path that ends with the dot, the second segment is
    // empty, so the message quotes an empty name. The others name a real field but carry a value
    // it cannot take: a negative number for an unsigned field, and text for a number and for a
    // flag.
    const Case cases[] = {
        {"settings.WindowMode", Value(std::int32_t{1}),
         "[DataSourceSettings]: Field 'WindowMode' not found in SettingsHolder"},
        {"ControllerType", Value(std::int32_t{2}),
         "[DataSourceSettings]: Field 'ControllerType' not found in SettingsHolder"},
        {"settings.", Value(std::int32_t{2}), "[DataSourceSettings]: Field '' not found in SettingsHolder"},
        {"DefaultPort", Value(std::int32_t{-1}), nullptr},
        {"DefaultPort", Value("eighty"), nullptr},
        {"EnablePassthrough", Value("maybe"), nullptr},
    };
    auto& store = make_store();
    RecordingConsumer listener;
    for (const auto& c : cases) {
        // The listener waits on each key path just as it will be written, so a value published
        // there in spite of the refusal would be noticed.
        store.AddDataConsumerListener(c.key_path, listener);
    }
    const std::string before = store.GetSettingsSerialized();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key_path);
        log_.clear();
        EXPECT_THROW(store.SetValue(c.key_path, c.value, true), std::exception);
        const auto errors = log_.texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        if (c.error != nullptr) {
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_EQ(errors[0].rfind("[DataSourceSettings]: ", 0), 0u) << errors[0];
        }
        EXPECT_EQ(saves(), 0u);
    }
    EXPECT_EQ(store.GetSettingsSerialized(), before);
    EXPECT_TRUE(listener.notifications.empty());
    EXPECT_EQ(stored_entry(), before);
}

// The loader refuses a preset's number that names no value, so the store refuses it when it is set: it
// never saves a record it would not load.
TEST_F(SettingsStoreTest, APresetNumberThatNamesNoValueIsRefusedAndChangesNothing) {
    auto& store = make_store();
    RecordingConsumer listener;
    store.AddDataConsumerListener("settings.ServerBandwidth", listener);
    log_.clear();
    const std::string before = store.GetSettingsSerialized();
    // 7 fits the integer type under the enumeration, so only the check against the named values
    // can stop it. It comes before anything is stored or published.
    EXPECT_THROW(store.SetValue("ServerBandwidth", Value(std::int32_t{7}), true),
                 binding::ValueConversionError);
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidth, BandwidthSettings::Medium);
    EXPECT_EQ(store.GetValue("settings.ServerBandwidth"), Value(BandwidthSettings::Medium));
    EXPECT_TRUE(listener.notifications.empty());
    EXPECT_EQ(store.GetSettingsSerialized(), before);
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(log_.texts(engine::LogLevel::Error),
              std::vector<std::string>{"[DataSourceSettings]: 7 names no value of BandwidthSettings"});
}

// A device name so long that the record would no longer load is refused as a whole change, and so is
// any change that would take a record loaded near the limit past it.
TEST_F(SettingsStoreTest, AChangeAfterWhichTheRecordWouldNotLoadIsRefused) {
    auto& store = make_store();
    log_.clear();
    const std::string before = store.GetSettingsSerialized();
    // Bytes left until the record reaches its limit. The write below puts in about room + 200
    // bytes and takes out only the 12 of the default name, so the record passes the limit although
    // the name has only about half that many characters.
    const std::size_t room = DataSourceSettings::kRecordLimits.max_bytes - before.size();
    // Each line feed is written as two bytes.
    EXPECT_THROW(store.SetValue("DeviceName", Value(std::string(room / 2 + 100, '\n')), true),
                 RecordSizeError);
    EXPECT_EQ(store.GetSettingsSerialized(), before);
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(log_.texts(engine::LogLevel::Error),
              std::vector<std::string>{"[DataSourceSettings]: The settings record would be larger than 65536 "
                                       "bytes with this DeviceName."});

    // The name that fills the record exactly: the limit less what the record takes without its
    // present name. A 'd' costs one byte in JSON, so the entry ends at 65536 bytes, which is still
    // allowed.
    const std::string longest(DataSourceSettings::kRecordLimits.max_bytes -
                                  (before.size() - store.CurrentSettings()->DeviceName.size()),
                              'd');
    store.SetValue("DeviceName", Value(longest), true);
    EXPECT_EQ(stored_entry().size(), DataSourceSettings::kRecordLimits.max_bytes);
    restart_player();
    auto& reloaded = make_store();
    EXPECT_EQ(reloaded.CurrentSettings()->DeviceName, longest) << "a record at the limit loads";
    // The limit is on the whole record and not on the name. With no room left, even 13 more bytes
    // in another field are refused, and that field keeps its empty text.
    EXPECT_THROW(reloaded.SetValue("LastConnectedIP", Value("10.0.0.1:9999"), true), RecordSizeError);
    EXPECT_EQ(reloaded.CurrentSettings()->LastConnectedIP, "");
}

// The command line asks before a device name reaches the record: every name it lets through gives a
// record that loads again, whatever the other fields hold, and little more than that is turned away.
TEST_F(SettingsStoreTest, EveryDeviceNameTheRecordCanHoldLoadsAgainWithTheWidestOtherFields) {
    struct Case {
        char character;
        std::size_t json_bytes;  // of each, as the record writes it
    };
    // JSON writes a 'd' as it is, a quotation mark with a backslash before it, and the control
    // character as a six-character escape. A check that only counted the characters of the name
    // would fail for the last two.
    for (const auto& c : {Case{'d', 1}, Case{'"', 2}, Case{'\x01', 6}}) {
        SCOPED_TRACE(static_cast<int>(c.character));
        // The longest name of this character that is let through.
        std::size_t held = 0;
        // Bisection: held is a length that is let through and refused one that is not, until the
        // two are neighbours. The start takes for granted that an empty name passes and that 65536
        // characters are too many. The first length tried is 32768.
        for (std::size_t refused = DataSourceSettings::kRecordLimits.max_bytes; refused - held > 1;) {
            const std::size_t middle = (held + refused) / 2;
            (DataSourceSettings::CanHoldDeviceName(std::string(middle, c.character)) ? held : refused) =
                middle;
        }
        // 62 << 10 is 63488, so fewer than 2048 of the 65536 bytes may be set aside for the other
        // fields and the JSON around them. Setting aside more would turn away names that fit.
        EXPECT_GT(held * c.json_bytes, std::size_t{62} << 10);
        // The other fields get their longest texts: false is a byte longer than true, the unsigned
        // numbers have ten digits, the port has five, and the address is a 253-character host with
        // a five-digit port.
        SettingsHolder widest(65535, 4294967295u, false, false, BandwidthSettings::Advanced, false,
                              ColorSpaceSetting::Linear, ResolutionSettings::High, false, 4294967295u,
                              CodecSettings::H265_10Bit, std::string(253, 'h') + ":65535");
        widest.DeviceName = std::string(held, c.character);
        SettingsHolder loaded(9999, 15, false, false, BandwidthSettings::Medium, false,
                              ColorSpaceSetting::Gamma, ResolutionSettings::Medium, false, 36000,
                              CodecSettings::Auto, "");
        // Reading takes the same limits that the store states for its record, so a name let
        // through above must also pass the size check here.
        EXPECT_NO_THROW(SettingsHolder::Fields().from_json_text(
            loaded, SettingsHolder::Fields().to_json_text(widest), DataSourceSettings::kRecordLimits));
        EXPECT_EQ(loaded.DeviceName, widest.DeviceName);
    }
}

// The key without a field name gives the shared object itself and not a copy, so a reference taken
// before a write shows the new value after it.
TEST_F(SettingsStoreTest, TheTypeNameGivesTheLiveRecord) {
    auto& store = make_store();
    const auto record = store.GetValue("settings").as_object<SettingsHolder>();
    ASSERT_EQ(record, store.CurrentSettings());
    store.SetValue("settings.ConnectionTimeout", Value(std::uint32_t{30}), true);
    EXPECT_EQ(record->ConnectionTimeout, 30u);
}

// Gaining focus does not save. Losing it and quitting save once each, even though nothing has
// changed since start-up.
TEST_F(SettingsStoreTest, FocusLossAndQuitSave) {
    make_store();
    log_.clear();
    player().set_focus(true);
    EXPECT_EQ(saves(), 0u);
    player().set_focus(false);
    EXPECT_EQ(saves(), 1u);
    player().quit();
    EXPECT_EQ(saves(), 2u);
    EXPECT_EQ(stored_entry(), kDefaultJson);
}

// Keys are looked for as parts of the lowered name, so other words around them do no harm. A name
// without a key gives nullopt and not an empty text.
TEST(DeviceResolutionKey, TheFirstKeyInTheLoweredNameWins) {
    struct Case {
        const char* device;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {"Meta Quest3S", "quest3"},  // "quest3" comes before "quest3s"
        {"QUEST3", "quest3"},           {"Oculus Quest2", "quest2"},
        {"QuestPro", "questpro"},       {"Quest 3", std::nullopt},  // a blank defeats every key
        {"Vive Focus 3", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(DataSourceSettings::DeviceResolutionKey(c.device), c.key);
    }
}

// Names without a key, and even an empty one, get the same texts as the others, so callers need no
// special case for them.
TEST_F(SettingsStoreTest, EveryDeviceRowHoldsTheSameThreeTexts) {
    for (const char* device : {"Meta Quest3S", "Quest 3", "QuestPro", ""}) {
        SCOPED_TRACE(device);
        restart_player();
        // The planted record has the name as its only member. Resolution stays at its default,
        // which is why GetCurrentResolution below gives the Medium text.
        store_entry(nlohmann::json{{"DeviceName", device}}.dump());
        auto& store = make_store();
        EXPECT_EQ(store.GetResolutionForDevice(ResolutionSettings::Low), "1440x1536");
        EXPECT_EQ(store.GetResolutionForDevice(ResolutionSettings::Medium), "2016x2112");
        EXPECT_EQ(store.GetResolutionForDevice(ResolutionSettings::High), "2688x2784");
        EXPECT_EQ(store.GetCurrentResolution(), "2016x2112");
        // The presets are numbered 0 to 2, so 3 names none, and the lookup throws instead of
        // falling back to a default.
        EXPECT_THROW(store.GetResolutionForDevice(static_cast<ResolutionSettings>(3)), PresetLookupError);
    }
}

}  // namespace
}  // namespace tevrin
