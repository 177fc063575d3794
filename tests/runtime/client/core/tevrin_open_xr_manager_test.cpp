/*
 * Checks how the manager turns pairs of loader steps into one answer, going up with initialize and
 * start or down with stop and deinitialize. A table sets which steps are requested and which of
 * them succeed, then compares the result, the steps the loader saw and the errors logged. Two
 * further tests take away the loader or the whole settings instance, where the manager must log
 * the error and answer false without letting an exception out.
 */
#include "runtime/client/core/tevrin_open_xr_manager.h"

#include <gtest/gtest.h>

#include "client_fixture.h"

namespace {

using xr::LoaderStep;

// The texts are compared in full, so a change of wording in the manager has to be made here as
// well.
constexpr const char* kInitFailed = "[VEXOOpenXRManager] : Initializing the engine's OpenXR loader failed.";
constexpr const char* kStartFailed = "[VEXOOpenXRManager] : Starting the engine's OpenXR session failed.";
constexpr const char* kStopFailed = "[VEXOOpenXRManager] : Stopping the engine's OpenXR session failed.";
constexpr const char* kDeinitFailed =
    "[VEXOOpenXRManager] : Deinitializing the engine's OpenXR loader failed.";

// One row of the table. The same fields serve both directions; up decides which two steps first
// and second stand for.
struct Case {
    const char* name;
    bool up;  // InitAndStart, else StopAndDeinit
    // Which steps are requested: Initialize and Start when up is true, Stop and Deinitialize
    // otherwise.
    bool first, second;
    // What the loader is told to answer for each step, set even when the step is not requested.
    bool first_ok, second_ok;
    bool result;
    // Steps the loader must have seen, in order. A step that was not requested must be missing
    // here.
    std::vector<LoaderStep> calls;
    std::vector<std::string> errors;
};

class TevrinOpenXRManagerTest : public client_test::XrFixture {};

// A failed first step does not prevent the second, and the result is true when no requested step
// failed. With nothing requested the answer is true although both outcomes are set to fail; in
// "init fails, start runs" both steps are called, yet the answer is false with one error.
TEST_F(TevrinOpenXRManagerTest, CombinedResultsRunBothRequestedStepsAndLogEachFailure) {
    const Case cases[] = {
        {"nothing requested", true, false, false, false, false, true, {}, {}},
        {"nothing requested (down)", false, false, false, false, false, true, {}, {}},
        {"both succeed", true, true, true, true, true, true, {LoaderStep::Initialize, LoaderStep::Start}, {}},
        {"init fails, start runs",
         true,
         true,
         true,
         false,
         true,
         false,
         {LoaderStep::Initialize, LoaderStep::Start},
         {kInitFailed}},
        {"start fails",
         true,
         true,
         true,
         true,
         false,
         false,
         {LoaderStep::Initialize, LoaderStep::Start},
         {kStartFailed}},
        {"start only", true, false, true, true, false, false, {LoaderStep::Start}, {kStartFailed}},
        {"stop and deinit fail",
         false,
         true,
         true,
         false,
         false,
         false,
         {LoaderStep::Stop, LoaderStep::Deinitialize},
         {kStopFailed, kDeinitFailed}},
        {"deinit only", false, false, true, true, true, true, {LoaderStep::Deinitialize}, {}},
    };
    for (const auto& c : cases) {
        // A new loader for each row, as its list of calls would otherwise carry over into the next
        // comparison.
        auto loader = std::make_shared<xr::OpenXrLoader>();
        // Replaces the general settings for this pass of the loop and gives them up at its end,
        // before the next row installs its own.
        const xr::ScopedGeneralSettings settings(xr::GeneralSettings::with_loader(loader));
        loader->set_outcome(c.up ? LoaderStep::Initialize : LoaderStep::Stop, c.first_ok);
        loader->set_outcome(c.up ? LoaderStep::Start : LoaderStep::Deinitialize, c.second_ok);
        log_.clear();
        tevrin::TevrinOpenXRManager manager;
        const bool result = c.up ? manager.InitAndStartOpenXRRuntime(c.first, c.second)
                                 : manager.StopAndDeinitOpenXRRuntime(c.first, c.second);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(loader->calls(), c.calls) << c.name;
        EXPECT_EQ(log_.texts(engine::LogLevel::Error), c.errors) << c.name;
    }
}

TEST_F(TevrinOpenXRManagerTest, WithoutAnActiveLoaderBothLogTheErrorWithItsStackAndAnswerFalse) {
    // Settings exist here but hold no loader; the test after this one removes the settings
    // themselves.
    const xr::ScopedGeneralSettings settings(xr::GeneralSettings::with_loader(nullptr));
    tevrin::TevrinOpenXRManager manager;
    EXPECT_FALSE(manager.InitAndStartOpenXRRuntime(true, true));
    EXPECT_FALSE(manager.StopAndDeinitOpenXRRuntime(true, true));
    const auto errors = log_.texts(engine::LogLevel::Error);
    // Two calls with two requested steps each leave two errors and not four: the missing loader
    // ends a call at its first step.
    ASSERT_EQ(errors.size(), 2u) << "the step after the error does not run";
    for (const auto& error : errors) {
        // rfind with position 0 matches at the start of the text or not at all. The stack after
        // the message varies, so only the beginning and the source file's name are checked.
        EXPECT_EQ(error.rfind("The XR manager has no active loader\n  at ", 0), 0u) << error;
        EXPECT_NE(error.find("general_settings.cpp:"), std::string::npos) << error;
    }
}

TEST_F(TevrinOpenXRManagerTest, WithoutSettingsTheErrorIsCaughtToo) {
    // With no instance at all the message names the missing settings instead of the missing
    // loader, which keeps the two causes apart in the log.
    const xr::ScopedGeneralSettings none(nullptr);
    tevrin::TevrinOpenXRManager manager;
    EXPECT_FALSE(manager.StopAndDeinitOpenXRRuntime(true, false));
    const auto errors = log_.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("No XR general settings instance is installed\n  at ", 0), 0u) << errors[0];
}

}  // namespace
