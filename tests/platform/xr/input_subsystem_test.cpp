/*
 * Covers the names of tracking origin modes, the list of input subsystems and the rules for
 * switching mode. Subsystems enter a shared list when created and leave it when destroyed, whether
 * started or not. A mode request returns its result at once, while the change events are raised by
 * separate report calls that pass the subsystem along.
 */
#include "platform/xr/input_subsystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Mode = xr::TrackingOriginModeFlags;

TEST(TrackingOriginMode, NamesSingleModesAndCombinations) {
    struct Case {
        Mode mode;
        const char* name;
    };
    // The modes are bit flags, so named bits are joined with a comma. The value 18 is 16 plus 2,
    // and the unnamed bit 16 turns the whole result into a number instead of a partial list of
    // names.
    const Case cases[] = {
        {Mode::Unknown, "Unknown"},     {Mode::Device, "Device"},
        {Mode::Floor, "Floor"},         {Mode::TrackingReference, "TrackingReference"},
        {Mode::Unbounded, "Unbounded"}, {Mode::Device | Mode::Floor, "Device, Floor"},
        {static_cast<Mode>(16), "16"},  {static_cast<Mode>(18), "18"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xr::to_string(c.mode), c.name);
    }
    EXPECT_EQ(static_cast<int>(Mode::TrackingReference), 4);
    EXPECT_EQ(static_cast<int>(Mode::Unbounded), 8);
}

TEST(InputSubsystem, EverySubsystemIsListedRunningOrNotInCreationOrder) {
    // The list is shared by the whole process, so a subsystem outliving another test would break
    // the exact comparisons below.
    ASSERT_TRUE(xr::InputSubsystem::instances().empty());
    xr::InputSubsystem first;
    auto second = std::make_unique<xr::InputSubsystem>();
    second->start();
    EXPECT_EQ(xr::InputSubsystem::instances(), (std::vector<xr::InputSubsystem*>{&first, second.get()}));
    second.reset();
    EXPECT_EQ(xr::InputSubsystem::instances(), std::vector<xr::InputSubsystem*>{&first});
}

TEST(InputSubsystem, OnlyARunningSubsystemSwitchesToOneSingleSupportedMode) {
    struct Case {
        const char* name;
        bool running;
        bool refuses;
        Mode requested;
        bool switched;
    };
    // The first row succeeds, and each later row changes one condition from it. A combination is
    // refused even though both of its modes are supported on their own.
    const Case cases[] = {
        {"supported", true, false, Mode::Floor, true},
        {"stopped", false, false, Mode::Floor, false},
        {"refused by the runtime", true, true, Mode::Floor, false},
        {"unsupported", true, false, Mode::Unbounded, false},
        {"a combination", true, false, Mode::Device | Mode::Floor, false},
        {"unknown", true, false, Mode::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new subsystem for each row starts in Device, so no switch carries over to the next
        // case.
        xr::InputSubsystem subsystem(Mode::Device | Mode::Floor, Mode::Device);
        if (c.running) {
            subsystem.start();
        }
        subsystem.set_refuses_modes(c.refuses);
        EXPECT_EQ(subsystem.try_set_tracking_origin_mode(c.requested), c.switched);
        // A refused request must leave the earlier mode in place, not merely return false.
        EXPECT_EQ(subsystem.tracking_origin_mode(), c.switched ? c.requested : Mode::Device);
    }
}

TEST(InputSubsystem, ReportsPassTheSubsystemThatRaisedThem) {
    xr::InputSubsystem subsystem;
    std::vector<const xr::InputSubsystem*> origin;
    std::vector<const xr::InputSubsystem*> boundary;
    const auto a =
        subsystem.tracking_origin_updated.connect([&](xr::InputSubsystem& s) { origin.push_back(&s); });
    const auto b = subsystem.boundary_changed.connect([&](xr::InputSubsystem& s) { boundary.push_back(&s); });
    subsystem.start();
    subsystem.try_set_tracking_origin_mode(Mode::Floor);
    EXPECT_TRUE(origin.empty()) << "a switch is reported by the runtime, not by the request";
    subsystem.report_tracking_origin_updated();
    subsystem.report_boundary_changed();
    // Boundary reports are not merged: two calls give two entries, each pointing to the same
    // subsystem.
    subsystem.report_boundary_changed();
    EXPECT_EQ(origin, std::vector<const xr::InputSubsystem*>{&subsystem});
    EXPECT_EQ(boundary, (std::vector<const xr::InputSubsystem*>{&subsystem, &subsystem}));
}

}  // namespace
