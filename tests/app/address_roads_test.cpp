// Addresses that cannot be connected to, met the way a user meets them: the real program on a pipe with
// a data directory of its own, read back afterwards. Whatever the road, the dialog says so and nothing
// is recorded; and while a session runs, the menu takes no presses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kInvalidDialog =
    "Dialog \"Invalid IP Address\": \"Please enter a valid IP address to connect!\"; buttons \"OK\"";
constexpr std::uint64_t kConnectedBefore = 20240101000000000u;

class AddressRoadsTest : public ::testing::Test {
  protected:
    test_support::ClientRun console(const std::string& input) const {
        return test_support::run_client({"--data-dir", data_dir_.path().string(), "--session-seconds", "3"},
                                        input, 60);
    }
    // One saved server: tracked in the history, or an untracked bookmark labelled "Lab".
    void save_server(const std::string& address, bool bookmark) const {
        nlohmann::json entry{{"ID", 7},
                             {"Address", address},
                             {"Port", 9000},
                             {"LastConnection", bookmark ? 0 : kConnectedBefore},
                             {"IsBookmarked", bookmark},
                             {"IsTrackedInHistory", !bookmark},
                             {"Label", bookmark ? "Lab" : ""}};
        nlohmann::json history{{"entries", {{{"key", 7}, {"value", entry}}}}};
        test_support::write_data_file(data_dir_ / "data.tevrin", history.dump());
    }
    test_support::DataFileParts data() const {
        auto parts = test_support::read_data_file(data_dir_ / "data.tevrin");
        EXPECT_TRUE(parts) << test_support::read_text(data_dir_ / "data.tevrin").substr(0, 400);
        return parts.value_or(test_support::DataFileParts{});
    }

    test_support::TempDir data_dir_;
};

// The home page, a history item and a bookmark item: each shows the dialog and records nothing. The
// history entry's address is 40,000 letters long, which no host name can be.
TEST_F(AddressRoadsTest, AnInvalidAddressRecordsNothingOnEveryRoad) {
    const struct {
        const char* road;
        std::string saved;  // the address of the one saved server; empty for none
        bool bookmark;
        const char* input;
    } roads[] = {
        {"home page", "", false, "select Address\ntype 12\ntype enter\npress Connect\n"},
        {"history item", std::string(40000, 'a'), false, "tab History\npress history 0 connect\n"},
        {"history item", "0x7f.1", false, "tab History\npress history 0 connect\n"},
        {"bookmark item", "017.0.0.1", true, "tab Bookmarks\npress bookmarks 0 connect\n"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(std::string(road.road) + " " + road.saved.substr(0, 20));
        std::filesystem::remove(data_dir_ / "data.tevrin");
        if (!road.saved.empty()) {
            save_server(road.saved, road.bookmark);
        }
        const auto run = console(std::string(road.input) + "press OK\nquit\n");
        EXPECT_EQ(run.exit_code, 0) << run.out.substr(0, 2000) << run.err.substr(0, 2000);
        EXPECT_THAT(lines_of(run.out), Contains(kInvalidDialog));

        const auto saved = data();
        EXPECT_EQ(saved.settings.value("LastConnectedIP", "?"), "");
        const auto& entries = saved.history.at("entries");
        if (road.saved.empty()) {
            EXPECT_TRUE(entries.empty()) << entries;
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        const auto& entry = entries[0].at("value");
        EXPECT_EQ(entry.at("Address"), road.saved);
        EXPECT_EQ(entry.at("IsTrackedInHistory"), !road.bookmark) << "not tracked by the attempt";
        EXPECT_EQ(entry.at("LastConnection"), road.bookmark ? 0 : kConnectedBefore) << "nor stamped";
    }
}

// The usable-port rule on the settings page: a port no session can use is not stored.
TEST_F(AddressRoadsTest, TheDefaultPortFieldStoresOnlyAUsablePort) {
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"70000", 9999}, {"0", 9999}, {"65536", 9999}, {"8080", 8080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove_all(data_dir_.path());
        std::filesystem::create_directories(data_dir_.path());
        const auto run = console(std::string("tab Settings\nselect DefaultPortField\n") +
                                 "type backspace\ntype backspace\ntype backspace\ntype backspace\n" +
                                 "type " + c.typed + "\ntype enter\nquit\n");
        EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
        EXPECT_EQ(data().settings.at("DefaultPort"), c.stored);
    }
}

// Connect pressed again during the session, and the other pointer and hand commands, are refused in one line;
// the session runs to its normal end and the history holds the one connection.
TEST_F(AddressRoadsTest, WhileASessionRunsTheMenuTakesNoPresses) {
    test_support::SampleServerProcess server;
    const auto run = console("select Address\ntype " + server.address() +
                             "\ntype enter\npress Connect\npress Connect\ntab History\nselect Address\n"
                             "trigger right\nwait dialog 60\npress OK\nquit\n");
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto lines = lines_of(run.out);
    for (const char* verb : {"press", "tab", "select", "trigger"}) {
        EXPECT_THAT(lines, Contains(std::string(verb) +
                                    ": a session is running; the menu takes no presses until it ends"))
            << run.out;
    }
    EXPECT_THAT(lines, Contains(HasSubstr("Dialog \"Disconnected\""))) << run.out;
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("Unable to connect")));
    EXPECT_EQ(server.finish(), 0) << server.output();

    const auto saved = data();
    EXPECT_EQ(saved.settings.at("LastConnectedIP"), server.address());
    ASSERT_EQ(saved.history.at("entries").size(), 1u);
}

}  // namespace
