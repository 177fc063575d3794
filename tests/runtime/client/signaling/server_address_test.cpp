// The one reading of a server address: what the signaling client connects to, and so what the
// connection flow may let through.
#include "runtime/client/signaling/server_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServerAddressTest, OnlyDottedDecimalAndIPv6TextsAreAddresses) {
    const struct {
        std::string text;
        bool address;
        bool ipv4;
    } cases[] = {
        {"127.0.0.1", true, true},
        {"0.0.0.0", true, true},
        {"255.255.255.255", true, true},
        {"::1", true, false},
        {"017.0.0.1", false, false},  // a leading zero: octal to some readers, so no reader takes it
        {"127.000.0.1", false, false},
        {"256.0.0.1", false, false},
        {"12", false, false},
        {"1.2.3", false, false},
        {"0x7f.1", false, false},
        {"2130706433", false, false},
        {"127.0.0.1.", false, false},
        {" 127.0.0.1", false, false},
        {"127.0.0.1:80", false, false},
        {"localhost", false, false},
        {"", false, false},
        {std::string("127.0.0.1\0.5", 12), false, false},  // not the part before the NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tevrin::ParseServerAddress(c.text).has_value(), c.address);
        EXPECT_EQ(tevrin::IsServerIPv4Address(c.text), c.ipv4);
    }
}

}  // namespace
