/*
 * Checks that the minimum level for stderr filters only the terminal output, while a registered
 * sink still receives both messages.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogStderrTest, TheTerminalCanHearOnlyWarningsWhileSinksHearAll) {
    int heard = 0;
    const int sink = engine::Log::AddSink([&heard](engine::LogLevel, std::string_view) { ++heard; });
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    testing::internal::CaptureStderr();
    engine::Log::Info("quiet info line");
    engine::Log::Warning("loud warning line");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The level and the sinks are shared by the whole process, and this sink refers to a local
    // variable, so both are undone before the test returns.
    engine::Log::SetStderrMinLevel(engine::LogLevel::Debug);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(printed.find("quiet info line"), std::string::npos);
    EXPECT_NE(printed.find("loud warning line"), std::string::npos);
    EXPECT_EQ(heard, 2);
}

}  // namespace
