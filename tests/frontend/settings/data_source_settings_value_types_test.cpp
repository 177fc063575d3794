// The store takes a value only when it is of the field's type and one the field may hold; integers of
// another width, and integers for an enumeration field, are taken when they fit.
#include <nlohmann/json.hpp>

#include <limits>

#include "frontend/settings/data_source_settings.h"
#include "frontend/settings/settings_test_support.h"

namespace tevrin {
namespace {

using binding::Value;
using settings_test::RecordingConsumer;

// Gives these tests a suite name of their own over the shared fixture.
class SettingsValueTypesTest : public settings_test::SettingsFixture {};

// Follows three forms of each value: what is sent, what the record holds after conversion, and
// what is published, which is the sent value without conversion.
TEST_F(SettingsValueTypesTest, AcceptedValuesAreStoredInTheFieldsOwnTypePublishedAsSentAndSaved) {
    struct Case {
        const char* field;
        Value sent;
        Value stored;  // as the record's field reads back
    };
    // Integers are judged by their value, not their width: a signed 64-bit 4294967295 fits
    // ConnectionTimeout, whose upper end is the unsigned 32-bit maximum, while 65535 is the
    // highest DefaultPort. The Advanced preset would not fit in this table, because it does not
    // save by itself and a case here must cost exactly one save.
    const Case cases[] = {
        {"DefaultPort", Value(std::uint32_t{8080}), Value(std::uint32_t{8080})},
        {"DefaultPort", Value(std::int32_t{8081}), Value(std::uint32_t{8081})},
        {"DefaultPort", Value(std::uint64_t{65535}), Value(std::uint32_t{65535})},
        {"DefaultPort", Value(std::int64_t{1}), Value(std::uint32_t{1})},
        {"ConnectionTimeout", Value(std::uint32_t{1}), Value(std::uint32_t{1})},
        {"ConnectionTimeout", Value(std::int64_t{4294967295}), Value(std::uint32_t{4294967295})},
        {"ServerBandwidthKbps", Value(std::uint32_t{0}), Value(std::uint32_t{0})},
        {"ServerBandwidth", Value(std::int32_t{2}), Value(BandwidthSettings::High)},
        {"ServerBandwidth", Value(BandwidthSettings::Low), Value(BandwidthSettings::Low)},
        {"ColorSpaceOfClient", Value(std::int32_t{1}), Value(ColorSpaceSetting::Linear)},
        {"Resolution", Value(std::uint32_t{2}), Value(ResolutionSettings::High)},
        {"CodecPreference", Value(CodecSettings::H265), Value(CodecSettings::H265)},
        {"EnableLogging", Value(true), Value(true)},
        {"NearInteractionModeEnabled", Value(true), Value(true)},
        {"DeviceName", Value("Quest 3 of Ann"), Value("Quest 3 of Ann")},
        {"LastConnectedIP", Value("10.0.0.2:9999"), Value("10.0.0.2:9999")},
    };
    // One store serves the whole table, so a case starts from the record that the former ones
    // left.
    auto& store = make_store();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.sent.to_text() + " (" + to_string(c.sent.kind()) +
                     ")");
        log_.clear();
        store.SetValue(c.field, c.sent, true);
        // Reads the field by its name and gives it back as a Value, so one comparison serves
        // numbers, flags, texts and enumerations.
        EXPECT_EQ(SettingsHolder::Fields().get(*store.CurrentSettings(), c.field), c.stored);
        EXPECT_EQ(store.GetValue(std::string("settings.") + c.field), c.sent);
        EXPECT_EQ(saves(), 1u);
        EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
        // The entry equals the live record after every write, so no change is left waiting for a
        // later save.
        EXPECT_EQ(stored_entry(), store.GetSettingsSerialized());
    }
    // The preset sent as a plain integer still picks its rate.
    store.SetValue("ServerBandwidth", Value(std::int32_t{2}), true);
    // H265 is still chosen from the table above, so High gives 50000 and not the 75000 it has with
    // H264.
    EXPECT_EQ(store.CurrentSettings()->ServerBandwidthKbps, 50000u);
}

// Nothing is converted between kinds: text is not parsed as a number, a float without a fraction
// is still a float, and an enumeration of another type is refused even where its number would name
// a value of the field.
TEST_F(SettingsValueTypesTest, AValueOfAnotherTypeOrOneTheFieldMayNotHoldIsLoggedThrownOnAndChangesNothing) {
    struct Case {
        const char* field;
        Value sent;
        const char* error;
    };
    // The message tells which check stopped the value: its kind must suit the field, the number
    // must fit the field's integer type, and the result must be one the field may hold. For
    // DefaultPort, text fails the first, -1 the second and 65536 the third. For ServerBandwidth,
    // 4294967295 is too large for the type, while 7 fits it but names no preset.
    const Case cases[] = {
        {"DefaultPort", Value("8080"), "A value of kind Text cannot be stored as UInt32"},
        {"DefaultPort", Value(), "A value of kind Empty cannot be stored as UInt32"},
        {"DefaultPort", Value(std::int32_t{-1}), "Value was either too large or too small for UInt32"},
        {"DefaultPort", Value(std::int64_t{4294967296}),
         "Value was either too large or too small for UInt32"},
        {"DefaultPort", Value(8080.0f), "A value of kind Float cannot be stored as UInt32"},
        {"DefaultPort", Value(true), "A value of kind Bool cannot be stored as UInt32"},
        {"ConnectionTimeout", Value(BandwidthSettings::High),
         "A value of kind Enum (BandwidthSettings) cannot be stored as UInt32"},
        {"DeviceName", Value(std::int32_t{5}), "A value of kind Int32 cannot be stored as String"},
        {"DeviceName", Value(), "A value of kind Empty cannot be stored as String"},
        {"EnableLogging", Value(std::int32_t{1}), "A value of kind Int32 cannot be stored as Boolean"},
        {"EnableLogging", Value("True"), "A value of kind Text cannot be stored as Boolean"},
        {"EnablePassthrough", Value(), "A value of kind Empty cannot be stored as Boolean"},
        {"ServerBandwidth", Value(CodecSettings::H264),
         "A value of kind Enum (CodecSettings) cannot be stored as BandwidthSettings"},
        {"ServerBandwidth", Value("High"), "A value of kind Text cannot be stored as BandwidthSettings"},
        {"ServerBandwidth", Value(std::uint32_t{4294967295}),
         "Value was either too large or too small for BandwidthSettings"},
        {"ColorSpaceOfClient", Value(1.0f), "A value of kind Float cannot be stored as ColorSpaceSetting"},
        {"CodecPreference", Value(), "A value of kind Empty cannot be stored as CodecSettings"},
        // Of the field's type, but what the loader would refuse: the store never saves what it cannot load.
        {"ServerBandwidth", Value(std::int32_t{7}), "7 names no value of BandwidthSettings"},
        {"CodecPreference", Value(std::int32_t{6}), "6 names no value of CodecSettings"},
        {"ColorSpaceOfClient", Value(std::uint32_t{2}), "2 names no value of ColorSpaceSetting"},
        {"Resolution", Value(std::int64_t{-1}), "-1 names no value of ResolutionSettings"},
        {"DefaultPort", Value(std::uint32_t{0}), "0 is out of the range of DefaultPort (1 to 65535)"},
        {"DefaultPort", Value(std::int32_t{65536}), "65536 is out of the range of DefaultPort (1 to 65535)"},
        {"ConnectionTimeout", Value(std::uint32_t{0}),
         "0 is out of the range of ConnectionTimeout (1 to 4294967295)"},
    };
    auto& store = make_store();
    RecordingConsumer listener;
    for (const auto& c : cases) {
        // Listens on the full key path, which is where the store publishes a field written by its
        // short name. A field with several cases gets the listener more than once, which does not
        // matter as no notification is expected.
        store.AddDataConsumerListener(std::string("settings.") + c.field, listener);
    }
    const std::string before = store.GetSettingsSerialized();
    for (const auto& c : cases) {
        // The kind is part of the trace because different cases can look alike as text, such as
        // the text 8080 and the float 8080.
        SCOPED_TRACE(std::string(c.field) + " <- " + c.sent.to_text() + " (" + to_string(c.sent.kind()) +
                     ")");
        log_.clear();
        EXPECT_THROW(store.SetValue(c.field, c.sent, true), binding::ValueConversionError);
        // Comparing the whole list also checks that a refused write logs one error and no more.
        EXPECT_EQ(log_.texts(engine::LogLevel::Error),
                  std::vector<std::string>{std::string("[DataSourceSettings]: ") + c.error});
        EXPECT_EQ(saves(), 0u);
        EXPECT_EQ(store.GetSettingsSerialized(), before);
    }
    // Checked once after the loop, as the listener gathers the notifications of all the cases.
    EXPECT_TRUE(listener.notifications.empty()) << "nothing published";
    EXPECT_EQ(stored_entry(), before);
}

}  // namespace
}  // namespace tevrin
