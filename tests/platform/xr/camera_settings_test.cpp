/*
 * Checks the default camera settings for opaque and transparent displays, and the text form of the
 * display types, including a value that has no name.
 */
#include "platform/xr/camera_settings.h"

#include <gtest/gtest.h>

namespace {

using engine::CameraClearFlags;
using xr::CameraSettings;
using xr::DisplayType;

TEST(CameraSettings, DefaultsPerDisplayType) {
    struct Case {
        DisplayType type;
        CameraClearFlags clear_mode;
        float far_plane;
        int quality_level;
    };
    const Case cases[] = {
        {DisplayType::Opaque, CameraClearFlags::Skybox, 1000.0f, 5},
        {DisplayType::Transparent, CameraClearFlags::SolidColor, 50.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(xr::to_string(c.type));
        const auto settings = CameraSettings::for_display_type(c.type);
        EXPECT_EQ(settings.clear_mode, c.clear_mode);
        // Black, the near plane and the quality adjustment are shared by both display types, so
        // they are checked here and not listed in the table.
        EXPECT_EQ(settings.clear_color, engine::Color::black());
        EXPECT_FLOAT_EQ(settings.near_plane_distance, 0.1f);
        EXPECT_FLOAT_EQ(settings.far_plane_distance, c.far_plane);
        EXPECT_TRUE(settings.adjust_quality_level);
        EXPECT_EQ(settings.quality_level, c.quality_level);
    }
}

TEST(CameraSettings, DisplayTypeNamesAndUnnamedValues) {
    EXPECT_EQ(xr::to_string(DisplayType::Unknown), "Unknown");
    EXPECT_EQ(xr::to_string(DisplayType::Transparent), "Transparent");
    EXPECT_EQ(xr::to_string(DisplayType::Opaque), "Opaque");
    // 7 matches no enumerator, so the number itself is returned as text.
    EXPECT_EQ(xr::to_string(static_cast<DisplayType>(7)), "7");
}

}  // namespace
