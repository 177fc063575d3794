// The bandwidth on the settings page, in prefs.json and in the session agree after every press of a preset
// or a codec, and a restart changes none of them: the real program's console, the real sample server on
// loopback and the host activity's log of the native player's arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

struct PressCase {
    const char* name;
    const char* presses;   // console lines on the settings page; a codec press comes past the debounce
    const char* selected;  // the bandwidth toggle selected afterwards
    unsigned rate;         // what the page shows beside it, what is stored and what the session gets
    const char* codec;     // the session's codec argument
};

const PressCase kCases[] = {
    {"HighThenH264", "press High\nwait 1.1\npress H264\n", "High", 75000, "VexoCodecType_H264"},
    {"H264ThenLow", "wait 1.1\npress H264\npress Low\n", "Low", 35000, "VexoCodecType_H264"},
    {"H264HighThenAV1", "wait 1.1\npress H264\npress High\nwait 1.1\npress AV1\n", "High", 50000,
     "VexoCodecType_AV1"},
    {"TheStoredMediumThenH264", "wait 1.1\npress H264\n", "Medium", 50000, "VexoCodecType_H264"},
    {"H264ThenBackToAuto", "wait 1.1\npress H264\nwait 1.1\npress Auto\n", "Medium", 36000,
     "VexoCodecType_AUTO"},
    {"LowThenH265", "press Low\nwait 1.1\npress H265\n", "Low", 20000, "VexoCodecType_H265"},
    {"ATypedRateThenH264",
     "press CustomBandwidthSwitch\nselect CustomBandwidthField\ntype 12000\ntype enter\nwait 1.1\npress "
     "H264\n",
     "Advanced", 12000, "VexoCodecType_H264"},
};

// A failed case names itself rather than dumping its bytes.
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// What one run showed, stored and sent.
struct InForce {
    std::string selected;
    std::optional<unsigned> shown;  // the rate beside the selected preset; none for Advanced
    unsigned stored = 0;
    std::optional<unsigned> sent;
    std::string codec;
};

class BandwidthInForceTest : public ::testing::TestWithParam<PressCase> {
  protected:
    // Runs the commands on the settings page, shows it, then connects to a fresh sample server.
    InForce run(const std::string& presses) {
        test_support::SampleServerProcess server;
        const auto result = test_support::run_client(
            {"--data-dir", data_dir_.path().string(), "--session-seconds", "1"},
            "tab Settings\n" + presses + "show\ntab Home\nselect Address\ntype " + server.address() +
                "\ntype enter\npress Connect\nwait dialog 60\npress OK\nquit\n",
            60);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        // Every command was carried out: a refused one prints its name and why.
        EXPECT_THAT(lines_of(result.out), Not(Contains(MatchesRegex("(press|select|type|tab): .*"))))
            << result.out;
        EXPECT_THAT(lines_of(result.out), Contains(HasSubstr("Dialog \"Disconnected\""))) << result.out;
        EXPECT_EQ(server.finish(), 0) << server.output();

        InForce in_force;
        std::smatch found;
        const std::regex toggles(R"re(toggles "BandwidthToggles" (.*); selected "([^"]+)")re");
        if (std::regex_search(result.out, found, toggles)) {
            in_force.selected = found[2];
            const std::string entries = found[1];
            const std::regex beside("\"" + in_force.selected + "\" \\(([0-9]+) kbps\\)");
            if (std::smatch rate; std::regex_search(entries, rate, beside)) {
                in_force.shown = static_cast<unsigned>(std::stoul(rate[1]));
            }
        }
        const auto prefs = nlohmann::json::parse(test_support::read_text(data_dir_.path() / "prefs.json"));
        in_force.stored =
            nlohmann::json::parse(prefs.at("Settings").get<std::string>()).at("ServerBandwidthKbps");
        const std::string log = test_support::read_text(data_dir_.path() / "tevrin-client.log");
        const std::regex started(R"re(StartNativeActivity: .*bandwidth "([0-9]+)", codec "([^"]+)")re");
        if (std::regex_search(log, found, started)) {
            in_force.sent = static_cast<unsigned>(std::stoul(found[1]));
            in_force.codec = found[2];
        }
        return in_force;
    }

    test_support::TempDir data_dir_;
};

TEST_P(BandwidthInForceTest, ThePageTheStoreAndTheSessionAgreeAndARestartKeepsThem) {
    const PressCase& c = GetParam();
    const std::optional<unsigned> shown =
        std::string(c.selected) == "Advanced" ? std::nullopt : std::optional<unsigned>(c.rate);
    for (const char* when : {"after the presses", "after a restart"}) {
        SCOPED_TRACE(when);
        const InForce in_force = run(std::string(when) == "after a restart" ? "" : c.presses);
        EXPECT_EQ(in_force.selected, c.selected);
        EXPECT_EQ(in_force.shown, shown);
        EXPECT_EQ(in_force.stored, c.rate);
        EXPECT_EQ(in_force.sent, std::optional<unsigned>(c.rate));
        EXPECT_EQ(in_force.codec, c.codec);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, BandwidthInForceTest, ::testing::ValuesIn(kCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
