/*
 * Checks that profiler samples nest like a stack, that begins are counted by name, and that a
 * stray end is logged without upsetting the depth.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/profiler_markers.h"

namespace {

TEST(ProfilerMarkersTest, NestedSamplesCloseInnermostFirstAndCountPerName) {
    engine::ProfilerMarkers markers;
    markers.begin_sample("Frame");
    markers.begin_sample("Layout");
    markers.begin_sample("Layout");
    EXPECT_EQ(markers.open_samples(), 3);
    // An end names no sample; these two close both Layouts and leave Frame open.
    markers.end_sample();
    markers.end_sample();
    EXPECT_EQ(markers.open_samples(), 1);
    // Begins are counted even after their samples close, and an unused name gives 0.
    EXPECT_EQ(markers.begin_count("Frame"), 1);
    EXPECT_EQ(markers.begin_count("Layout"), 2);
    EXPECT_EQ(markers.begin_count("Never"), 0);
}

TEST(ProfilerMarkersTest, AnEndWithoutABeginIsReportedAndChangesNothing) {
    engine::LogCapture capture;
    engine::ProfilerMarkers markers;
    markers.end_sample();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Non matching Profiler.EndSample"));
    EXPECT_EQ(markers.open_samples(), 0);
    markers.begin_sample("Frame");
    EXPECT_EQ(markers.open_samples(), 1) << "the stray end does not cancel a later begin";
}

}  // namespace
