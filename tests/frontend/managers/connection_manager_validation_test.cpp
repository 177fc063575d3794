/*
 * Checks ConnectionManager::TryValidatingIPAddress against a table of address texts, with a
 * scripted name resolver in place of a real one. The fixture installs the resolver before each
 * test and records every host it is asked for, so a case can check the verdict, the address
 * written back and whether a lookup took place. A second test checks what reaches the log when the
 * resolver throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/managers/connection_manager.h"
#include "platform/engine/log.h"

namespace {

using tevrin::ConnectionManager;

// Every test answers name lookups itself; none reaches a real resolver.
class AddressValidationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConnectionManager::SetHostResolver([this](const std::string& host) {
            lookups.push_back(host);
            if (host == "broken.example") {
                throw std::runtime_error("lookup failed for broken.example");
            }
            if (host == "v6only.example") {
                return std::vector<std::string>{"2001:db8::1"};
            }
            if (host == "dual.example") {
                return std::vector<std::string>{"2001:db8::2", "10.1.2.3", "10.9.9.9"};
            }
            if (host == "999.1.1.1") {
                return std::vector<std::string>{"10.0.0.99"};
            }
            return std::vector<std::string>{};
        });
    }
    // The installed lambda captures this, and the resolver is set by a static call, so it has to
    // be cleared before the fixture goes away.
    void TearDown() override { ConnectionManager::SetHostResolver({}); }

    std::vector<std::string> lookups;
    engine::LogCapture log;
};

struct Case {
    const char* text;
    bool valid;
    // Empty for a valid literal as well as for a rejected text; filled only when a name led to an
    // IPv4 address.
    const char* resolved;
    bool looked_up;
};

TEST_F(AddressValidationTest, AddressFormsAndResolverAnswers) {
    const Case cases[] = {
        {"192.168.1.20", true, "", false},
        {"0.0.0.0", true, "", false},
        {"255.255.255.255", true, "", false},
        // Numeric last labels are no names: never looked up, even where the resolver would answer.
        {"999.1.1.1", false, "", false},
        {"1.2.3", false, "", false},
        {"017.0.0.1", false, "", false},
        {"host.example.1", false, "", false},
        {"host.0x1F", false, "", false},
        {"1.2.3.example", false, "", true},
        {"dual.example", true, "10.1.2.3", true},
        {"v6only.example", false, "", true},
        {"unknown.example", false, "", true},
        {"broken.example", false, "", true},
        {"", false, "", false},
        {"   ", false, "", false},
        {" 192.168.1.20", false, "", false},
        {"my host", false, "", false},
        {"::1", false, "", false},
    };
    for (const Case& c : cases) {
        lookups.clear();
        // No case expects this value, so the call has to overwrite it even when it returns false.
        std::string resolved = "stale";
        EXPECT_EQ(ConnectionManager::TryValidatingIPAddress(c.text, resolved), c.valid) << c.text;
        EXPECT_EQ(resolved, c.resolved) << c.text;
        EXPECT_EQ(!lookups.empty(), c.looked_up) << c.text;
    }
}

TEST_F(AddressValidationTest, ALookupErrorIsLoggedAsTheErrorItself) {
    std::string resolved;
    EXPECT_FALSE(ConnectionManager::TryValidatingIPAddress("broken.example", resolved));
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lookup failed for broken.example"));
}

}  // namespace
