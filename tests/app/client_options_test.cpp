#include "client_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_dir.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(ClientOptions, UnderstoodCommandLinesFillTheOptions) {
    test_support::TempDir dir;
    const auto script = (dir / "commands.txt").string();
    { std::ofstream(script) << "quit\n"; }

    const auto none = app::parse_options({});
    EXPECT_FALSE(none.exit_code);
    EXPECT_FALSE(none.options.connect);
    EXPECT_TRUE(none.options.data_dir.empty());
    EXPECT_FALSE(none.options.verbose);

    const auto all =
        app::parse_options({"--connect", "127.0.0.1:9999", "--data-dir", "/tmp/d", "--device-name", "Quest 3",
                            "--session-seconds", "2.5", "--verbose"});
    ASSERT_FALSE(all.exit_code) << all.error;
    EXPECT_EQ(all.options.connect, std::optional<std::string>("127.0.0.1:9999"));
    EXPECT_EQ(all.options.data_dir, "/tmp/d");
    EXPECT_EQ(all.options.device_name, "Quest 3");
    EXPECT_DOUBLE_EQ(all.options.session_seconds, 2.5);
    EXPECT_TRUE(all.options.verbose);

    const std::string quoted(30000, '"');
    const auto long_name = app::parse_options({"--device-name", quoted});
    ASSERT_FALSE(long_name.exit_code) << long_name.error;
    EXPECT_EQ(long_name.options.device_name, quoted);

    const auto joined = app::parse_options({"--connect=10.0.0.2:1", "--script", script});
    EXPECT_EQ(joined.exit_code, app::kUsageExitCode) << "--script runs the console, --connect does not";

    const auto with_script = app::parse_options({"--script", script, "--data-dir=/tmp/e"});
    ASSERT_FALSE(with_script.exit_code) << with_script.error;
    EXPECT_EQ(with_script.options.script, script);
    EXPECT_EQ(with_script.options.data_dir, "/tmp/e");
    EXPECT_FALSE(with_script.options.connect);

    // Whatever the user would type is typed: the connection flow judges it, not the command line.
    for (const char* text : {"localhost:9999", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:65536", "a b", ""}) {
        const auto typed = app::parse_options({"--connect", text});
        ASSERT_FALSE(typed.exit_code) << text << ": " << typed.error;
        EXPECT_EQ(typed.options.connect, std::optional<std::string>(text));
    }
}

TEST(ClientOptions, UsageErrorsGiveOneLineWithAHintAndExit64) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"stray"},
             {"--connect"},
             {"--connect", "127.0.0.1:1", "--connect", "127.0.0.1:2"},
             {"--session-seconds", "0"},
             {"--session-seconds", "-1"},
             {"--session-seconds", "nan"},
             {"--session-seconds", "soon"},
             {"--script", "/nonexistent/commands.txt"},
             {"--verbose=maybe"},
             // Shown, not obeyed: an argument's controls and line breaks stay on the one line, escaped.
             {"\x1b[2J\xE2\x80\xAEstray\nline"},
             {"--session-seconds", "\x1b[2J\xE2\x80\xA8"},
             {"--data-dir", ""},
             {"--data-dir="},
             {"--device-name", std::string(70000, 'd')},
             {"--device-name", std::string(33000, '"')},  // each is two bytes in the record
         }) {
        const auto parsed = app::parse_options(arguments);
        const auto shown = ::testing::PrintToString(arguments);
        EXPECT_EQ(parsed.exit_code, app::kUsageExitCode) << shown;
        EXPECT_THAT(parsed.error, StartsWith("tevrin-client: ")) << shown;
        EXPECT_THAT(parsed.error, EndsWith("(see tevrin-client --help)\n")) << shown;
        EXPECT_EQ(std::count(parsed.error.begin(), parsed.error.end(), '\n'), 1) << shown << parsed.error;
        for (const char* raw : {"\x1b", "\xE2\x80\xAE", "\xE2\x80\xA8"}) {
            EXPECT_EQ(parsed.error.find(raw), std::string::npos) << shown << parsed.error;
        }
        EXPECT_EQ(parsed.output, "") << shown;
    }
}

TEST(ClientOptions, HelpAndVersionEndTheProgramWithTheirText) {
    for (const char* flag : {"--help", "-h"}) {
        const auto help = app::parse_options({"--connect", "127.0.0.1:1", flag});
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(help.error, "");
        for (const char* option : {"--connect", "--data-dir", "--device-name", "--session-seconds",
                                   "--script", "--verbose", "--version"}) {
            EXPECT_THAT(help.output, HasSubstr(option)) << flag;
        }
    }
    const auto version = app::parse_options({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, "tevrin-client " + app::client_version() + "\n");
    EXPECT_THAT(app::client_version(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
