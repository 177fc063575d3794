/*
 * Tests the path from the installed general settings to their manager and on to its active loader,
 * and the loader's own step sequence. The installed settings are shared state that scoped guards
 * replace and restore, so the tests reach them through such guards. The loader test stands apart
 * and drives a local loader directly.
 */
#include "platform/xr/general_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes a plain function pointer, so it accepts captureless lambdas. Besides returning the
// message, it checks that the error's stack trace names the source file that raised it.
std::string message_of(void (*call)()) {
    try {
        call();
    } catch (const xr::XrError& error) {
        EXPECT_NE(error.stack_trace().find("general_settings.cpp:"), std::string::npos)
            << error.stack_trace();
        return error.what();
    }
    return "no error";
}

TEST(GeneralSettingsTest, EachMissingPieceIsAnErrorNamingIt) {
    // The three guards stay alive to the end of the test and nest: each later one hides the one
    // before, taking the lookup one link further before it fails.
    const xr::ScopedGeneralSettings none(nullptr);
    EXPECT_EQ(xr::GeneralSettings::instance_or_null(), nullptr);
    EXPECT_EQ(message_of([] { xr::GeneralSettings::instance(); }),
              "No XR general settings instance is installed");

    const xr::ScopedGeneralSettings no_manager(std::make_shared<xr::GeneralSettings>());
    EXPECT_EQ(message_of([] { xr::GeneralSettings::instance().manager(); }),
              "The XR general settings have no manager");

    const xr::ScopedGeneralSettings no_loader(xr::GeneralSettings::with_loader(nullptr));
    EXPECT_EQ(message_of([] { xr::GeneralSettings::instance().manager().active_loader(); }),
              "The XR manager has no active loader");
}

TEST(GeneralSettingsTest, ScopedSettingsPutBackWhatWasInstalled) {
    auto outer = xr::GeneralSettings::with_loader(std::make_shared<xr::OpenXrLoader>());
    const xr::ScopedGeneralSettings first(outer);
    {
        const xr::ScopedGeneralSettings second(std::make_shared<xr::GeneralSettings>());
        EXPECT_NE(xr::GeneralSettings::instance_or_null(), outer.get());
    }
    EXPECT_EQ(xr::GeneralSettings::instance_or_null(), outer.get());
    EXPECT_EQ(xr::GeneralSettings::instance().manager().active_loader().name(), "OpenXR Loader");
}

TEST(OpenXrLoaderTest, StateFollowsSuccessfulStepsOnlyAndObserverSeesEveryCall) {
    xr::OpenXrLoader loader;
    std::vector<std::string> seen;
    loader.set_observer([&](xr::LoaderStep step, bool succeeded) {
        // running() is read inside the callback, so the state must already be updated when the
        // observer is told. A successful start therefore records "start ok running", and a
        // successful stop records plain "stop ok".
        seen.push_back(std::string(xr::to_string(step)) + (succeeded ? " ok" : " failed") +
                       (loader.running() ? " running" : ""));
    });
    EXPECT_TRUE(loader.initialize());
    EXPECT_TRUE(loader.start());
    EXPECT_TRUE(loader.running());

    loader.set_outcome(xr::LoaderStep::Stop, false);
    EXPECT_FALSE(loader.stop());
    EXPECT_TRUE(loader.running()) << "a failed stop leaves the runtime running";
    loader.set_outcome(xr::LoaderStep::Stop, true);
    EXPECT_TRUE(loader.stop());
    EXPECT_TRUE(loader.deinitialize());
    EXPECT_FALSE(loader.initialized());

    EXPECT_EQ(seen, (std::vector<std::string>{"initialize ok", "start ok running", "stop failed running",
                                              "stop ok", "deinitialize ok"}));
    // The refused stop counts as a call too: one failed plus one successful gives 2.
    EXPECT_EQ(loader.call_count(xr::LoaderStep::Stop), 2);
}

}  // namespace
