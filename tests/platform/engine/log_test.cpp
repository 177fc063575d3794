#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/log.h"

namespace {

TEST(Log, CaptureSeesExactLinesFromManyThreadsAndRestoresTheSink) {
    std::vector<engine::LogLine> outer_lines;
    engine::LogCapture outer;
    {
        engine::LogCapture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < 100; ++i) {
                    engine::Log::warning("thread " + std::to_string(t));
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        engine::Log::error("done");
        EXPECT_EQ(capture.lines().size(), 401u);
        EXPECT_EQ(capture.count("thread 2"), 100u);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "done"));
        EXPECT_FALSE(capture.contains(engine::LogLevel::Info, "done"));
    }
    engine::Log::info("after");
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"after"});
}

// Whatever a message carries, no sink receives a character that would act on a terminal; the lines of a
// message and the tabs of a specified line stay as written.
TEST(Log, EverySinkReceivesTheMessageEscapedWithItsLinesAndTabs) {
    engine::LogCapture capture;
    engine::Log::warning("name \x1b[2J\xE2\x80\xAE\xE2\x80\xA8\xC2\x9B\x7f\r\tend\nnext line \\x1b");
    EXPECT_EQ(capture.texts(),
              std::vector<std::string>{"name \\x1b[2J\\u202e\\u2028\\u009b\\x7f\\r\tend\nnext line \\x1b"});
}

// A message's closing line feeds end its last line rather than start an empty one; lines inside stay.
TEST(Log, AMessageWithNothingLeftToSayIsNotWritten) {
    engine::LogCapture capture;
    engine::Log::info("[TevrinClientManager]:Reinitialized OpenXR!\n");
    engine::Log::error("broke\nexception stacktrace: \n");
    engine::Log::info("Saved!\n\n{}\n\n");
    engine::Log::warning("");
    engine::Log::error("\n");
    engine::Log::info(" ");
    EXPECT_EQ(capture.lines(), (std::vector<engine::LogLine>{
                                   {engine::LogLevel::Info, "[TevrinClientManager]:Reinitialized OpenXR!"},
                                   {engine::LogLevel::Error, "broke\nexception stacktrace: "},
                                   {engine::LogLevel::Info, "Saved!\n\n{}"},
                                   {engine::LogLevel::Info, " "}}));
}

}  // namespace
