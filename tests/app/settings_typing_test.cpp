// Numbers typed into the settings page on the in-scene keyboard, through the real program's console: what
// is stored is the whole text the user typed, sent once when the edit really ends, in both panel modes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "client_process.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The settings record the program left in its preferences.
nlohmann::json stored_settings(const test_support::TempDir& dir) {
    std::ifstream in(dir.path() / "prefs.json");
    const auto prefs = nlohmann::json::parse(in);
    return nlohmann::json::parse(prefs.at("Settings").get<std::string>());
}

struct NumberField {
    const char* field;
    const char* member;
    unsigned in_force;    // the default, kept when nothing is sent
    const char* opening;  // what brings the field up
};

const NumberField kFields[] = {
    {"DefaultPortField", "DefaultPort", 9999, ""},
    {"TimeoutField", "ConnectionTimeout", 15, ""},
    {"CustomBandwidthField", "ServerBandwidthKbps", 36000, "press CustomBandwidthSwitch\n"},
};

struct Typed {
    const char* text;     // typed key by key; empty: nothing typed
    const char* leaving;  // how the edit ends
    bool sent;            // the text becomes the value in force
};

const Typed kTyped[] = {
    {"8123", "type enter\n", true},
    {"8123", "tab Home\n", true},            // the page goes away
    {"8123", "select Address\n", true},      // not on this page: the edit goes on until the quit ends it
    {"1.5", "type enter\n", false},          // a fraction
    {"12ab", "type enter\n", false},         // letters
    {"99999999999", "type enter\n", false},  // beyond the unsigned range
    {"", "type enter\n", false},             // empty
    {"12ab", "tab Home\n", false},
};

TEST(SettingsTypingTest, TheWholeTypedTextIsStoredWhenTheEditEndsAndNothingPartialEver) {
    for (const bool near : {false, true}) {
        for (const auto& field : kFields) {
            for (const auto& typed : kTyped) {
                test_support::TempDir dir;
                std::string commands = "tab Settings\n";
                commands += near ? "press NearInteractionSwitch\n" : "";
                commands += field.opening;
                commands += std::string("select ") + field.field + "\n";
                commands += *typed.text != '\0' ? std::string("type ") + typed.text + "\n" : "";
                commands += typed.leaving;
                const auto result = test_support::run_client({"--data-dir", dir.path().string()}, commands);
                const std::string where = std::string(near ? "near" : "far") + " mode, " + field.field +
                                          ", \"" + typed.text + "\" then " + typed.leaving;
                ASSERT_EQ(result.exit_code, 0) << where << result.out;
                EXPECT_THAT(result.out, Not(HasSubstr("type:"))) << where << "every key was typed";
                const unsigned expected = typed.sent ? 8123u : field.in_force;
                EXPECT_EQ(stored_settings(dir).at(field.member).get<unsigned>(), expected) << where;
            }
        }
    }
}

// Leaving one field for another ends the first edit with its whole text; the second goes on.
TEST(SettingsTypingTest, SelectingAnotherFieldEndsTheFirstEdit) {
    test_support::TempDir dir;
    const auto result = test_support::run_client({"--data-dir", dir.path().string()},
                                                 "tab Settings\n"
                                                 "select DefaultPortField\n"
                                                 "type 8123\n"
                                                 "select TimeoutField\n"
                                                 "type 42\n"
                                                 "show\n"
                                                 "type enter\n"
                                                 "show\n");
    ASSERT_EQ(result.exit_code, 0) << result.out;
    EXPECT_THAT(result.out, HasSubstr("    field \"DefaultPortField\" \"\" placeholder \"8123\"\n"
                                      "    label \"TimeoutCaption\" \"Connection time-out (s)\"\n"
                                      "    field \"TimeoutField\" \"42\" focused\n"));
    EXPECT_THAT(result.out, HasSubstr("    field \"TimeoutField\" \"\" placeholder \"42\"\n"));
    const auto settings = stored_settings(dir);
    EXPECT_EQ(settings.at("DefaultPort"), 8123);
    EXPECT_EQ(settings.at("ConnectionTimeout"), 42);
}

// 0 is no port and no time-out a session can connect with: refused as a text that is no number is, the
// field keeping what was typed.
TEST(SettingsTypingTest, ZeroIsRefusedByThePortAndTheTimeOutFields) {
    for (const auto& field : {kFields[0], kFields[1]}) {
        test_support::TempDir dir;
        const auto result = test_support::run_client(
            {"--data-dir", dir.path().string()},
            std::string("tab Settings\nselect ") + field.field + "\ntype 0\ntype enter\nshow\nquit\n");
        ASSERT_EQ(result.exit_code, 0) << field.field << result.out;
        EXPECT_THAT(result.out, HasSubstr(std::string("    field \"") + field.field + "\" \"0\"\n"))
            << field.field;
        EXPECT_EQ(stored_settings(dir).at(field.member).get<unsigned>(), field.in_force) << field.field;
    }
}

}  // namespace
