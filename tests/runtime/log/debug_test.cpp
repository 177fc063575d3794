/*
 * Exercises the logging facade through a LogCapture, which collects the lines written while it is
 * in scope. The tests compare level and text exactly, check which assertion calls log at all, and
 * count lines written from several threads.
 */
#include "runtime/log/debug.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/log.h"

namespace tevrin {
namespace {

using engine::LogLevel;
using engine::LogLine;

TEST(LogFacade, WritesOnlyTheMessageAtTheOperationsLevel) {
    engine::LogCapture log;
    Debug::Log("d-info");
    Debug::LogWarning("d-warning");
    Debug::LogError("d-error");
    // The function, file and line number arguments must not show up in the captured text.
    Trace::Log("t-info", "func", "file.cpp", 12);
    Trace::LogWarning("t-warning");
    Trace::LogError("t-error");
    EXPECT_EQ(log.lines(), (std::vector<LogLine>{{LogLevel::Info, "d-info"},
                                                 {LogLevel::Warning, "d-warning"},
                                                 {LogLevel::Error, "d-error"},
                                                 {LogLevel::Info, "t-info"},
                                                 {LogLevel::Warning, "t-warning"},
                                                 {LogLevel::Error, "t-error"}}));
    EXPECT_EQ(Fmt::LogFormat, "{0}({1}): [{2}] {3}");
}

TEST(LogFacade, AssertionsLogAndReturn) {
    engine::LogCapture log;
    Debug::Assert(true);
    Debug::Assert(true, "never");
    // The Assertions variant stays silent even on false, whereas Debug::Assert below logs an error
    // and lets the caller carry on.
    Assertions::Assert(false);
    Assertions::Assert(false, "never");
    EXPECT_TRUE(log.lines().empty());
    // Without a message, the text falls back to "Assertion failed".
    Debug::Assert(false);
    Debug::Assert(false, "custom");
    EXPECT_EQ(log.lines(),
              (std::vector<LogLine>{{LogLevel::Error, "Assertion failed"}, {LogLevel::Error, "custom"}}));
}

TEST(LogFacade, AnyThreadMayLog) {
    engine::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                Debug::Log("from a thread");
            }
        });
    }
    // Joining first makes the count final: 4 threads of 100 lines give 400.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(log.count("from a thread"), 400u);
}

}  // namespace
}  // namespace tevrin
