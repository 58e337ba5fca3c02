/*
 * Drives the UI_Umeng singleton against a recording host, checking how page names become event
 * names and when those reach the host. PageBegin turns the name into eventTag plus a suffix, logs
 * it and passes it on as one host call. The singleton takes its activity during a stepped frame,
 * so tests that expect a host call step the engine first.
 */
#include "game/services/UI_Umeng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"

namespace {

class UI_UmengTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::RecordingHost host{engine};
    engine::LogCapture log;
};

TEST_F(UI_UmengTest, NamesMapToEventsExactly) {
    struct Case {
        const char* name;
        const char* event;
    };
    const Case cases[] = {
        {"投篮游戏", "Lotus1_Shoot"},
        {"ShotGame", "Lotus1_Shoot"},
        {"忍者小游戏", "Lotus1_DodgeGame2"},
        {"ShowMoreGames", "Lotus1_Default"},
        {"ShowRateUs", "Lotus1_Default"},
        {"ShowMiniGames", "Lotus1_Default"},
        {"shotgame", "Lotus1_Default"},  // the match is exact, letter case included
        {"SHOTGAME", "Lotus1_Default"},
        {"ShotGame ", "Lotus1_Default"},
        {"", "Lotus1_Default"},
    };
    UI_Umeng& umeng = UI_Umeng::Instance();
    engine.StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the recording so that the equality below sees this name's call alone; a second
        // call for one name would fail it.
        host.ClearCalls();
        umeng.PageBegin(c.name);
        EXPECT_EQ(host.calls(), (std::vector<engine::HostCall>{{"PageBegin", c.event}}));
        EXPECT_TRUE(log.Contains(std::string("UI_Umeng:PageBegin(") + c.event + ")"));
    }
}

TEST_F(UI_UmengTest, TheTagPrefixesEveryEvent) {
    UI_Umeng& umeng = UI_Umeng::Instance();
    umeng.eventTag = "Teeth";
    EXPECT_EQ(umeng.EventName("ShotGame"), "Teeth_Shoot");
    EXPECT_EQ(umeng.EventName("忍者小游戏"), "Teeth_DodgeGame2");
    EXPECT_EQ(umeng.EventName("关卡选择"), "Teeth_Default");
}

TEST_F(UI_UmengTest, StartsByLoggingAndTakingTheActivity) {
    UI_Umeng& umeng = UI_Umeng::Instance();
    EXPECT_EQ(umeng.ajc, nullptr);
    engine.StepFrames(1);
    EXPECT_TRUE(log.Contains("UI_Umeng"));
    EXPECT_NE(umeng.ajc, nullptr);
}

TEST_F(UI_UmengTest, LivesAcrossSceneLoadsAndStaysOne) {
    engine.RegisterScene("WithCopy",
                         [](engine::Scene& s) { s.CreateObject("UI_Umeng").AddComponent<UI_Umeng>(); });
    UI_Umeng& first = UI_Umeng::Instance();
    engine.LoadScene("WithCopy");
    engine.StepFrames(2);
    EXPECT_EQ(&UI_Umeng::Instance(), &first);
    // The loaded scene adds its own UI_Umeng, so a count of one after two frames means the copy is
    // gone, while the check above shows the first survived.
    EXPECT_EQ(engine.FindObjectsOfType<UI_Umeng>().size(), 1u);
}

TEST_F(UI_UmengTest, WithoutAnActivityTheEventIsDropped) {
    // Set before Instance() is first used, so there is no activity to take; the log line still
    // appears.
    host.noActivity = true;
    UI_Umeng::Instance().PageBegin("ShotGame");
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(log.Contains("UI_Umeng:PageBegin(Lotus1_Shoot)"));
}

}  // namespace
