/*
 * Checks the reported platform, two platform names and the operating system text, which must agree
 * with uname() on the running machine.
 */
#include "platform/engine/system_info.h"

#include <sys/utsname.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemInfo, NamesThePlatformAndTheOperatingSystem) {
    EXPECT_EQ(runtime_platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_STREQ(to_string(RuntimePlatform::LinuxPlayer), "LinuxPlayer");
    EXPECT_STREQ(to_string(RuntimePlatform::Android), "Android");
    utsname name{};
    ASSERT_EQ(::uname(&name), 0);
    const std::string description = operating_system();
    // Searching backwards from position 0 is a prefix test.
    EXPECT_EQ(description.rfind(std::string(name.sysname) + " " + name.release, 0), 0u) << description;
}

}  // namespace
}  // namespace engine
