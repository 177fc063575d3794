/*
 * Checks how the display subsystem reports a running instance and its opacity. The lookup is
 * static state shared by the instances, so one test creates two and watches the answer move as
 * they start, stop and are destroyed.
 */
#include "platform/xr/display_subsystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DisplaySubsystem, RunningInstanceIsTheFirstRunningOneInCreationOrder) {
    // The lookup must begin empty, because a subsystem left running elsewhere would be found
    // before the two made here.
    ASSERT_EQ(xr::DisplaySubsystem::running_instance(), nullptr);
    xr::DisplaySubsystem first(true);
    auto second = std::make_unique<xr::DisplaySubsystem>(false);
    EXPECT_EQ(xr::DisplaySubsystem::running_instance(), nullptr) << "created is not running";

    second->start();
    EXPECT_EQ(xr::DisplaySubsystem::running_instance(), second.get());
    // Creation order decides, not start order: first starts later yet takes over from second.
    first.start();
    EXPECT_EQ(xr::DisplaySubsystem::running_instance(), &first);
    first.stop();
    EXPECT_EQ(xr::DisplaySubsystem::running_instance(), second.get());

    second.reset();
    EXPECT_EQ(xr::DisplaySubsystem::running_instance(), nullptr) << "a destroyed subsystem is gone";
}

TEST(DisplaySubsystem, OpacityIsTheHeadsetsAndMayChange) {
    xr::DisplaySubsystem display(false);
    EXPECT_FALSE(display.display_opaque());
    display.set_display_opaque(true);
    EXPECT_TRUE(display.display_opaque());
    EXPECT_TRUE(xr::DisplaySubsystem().display_opaque()) << "opaque by default";
}

}  // namespace
