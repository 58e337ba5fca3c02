/*
 * Checks a host that notes the calls made on its activity object and sends back scripted answers.
 * A test fetches that object through Host::Current() and GetStatic, and calls on it land in
 * calls(). Answers queued with AnswerNext go by name to the scene object "Dialog", where the
 * Receiver keeps each name with its frame. They arrive only while the engine is stepped, so a test
 * has to script first, then call, then step.
 */
#include "engine/host/RecordingHost.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/host/HostTestKit.h"

namespace {

using engine::HostCall;

class RecordingHostTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine it is built on, so it is also destroyed before it.
    engine::RecordingHost host{engine};
    // The initialiser runs MakeReceiver(), which creates an object in the engine, so this member
    // must stay below the engine.
    hosttest::Receiver& receiver = MakeReceiver();

    hosttest::Receiver& MakeReceiver() {
        auto& r = engine.CreateObject("Dialog").AddComponent<hosttest::Receiver>();
        r.Answer({"Rewarded", "Closed", "Failed"});
        return r;
    }
    std::shared_ptr<engine::HostObject> Activity() {
        return engine::Host::Current()->GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    }
};

TEST_F(RecordingHostTest, IsTheCurrentHostAndHandsOutTheActivity) {
    EXPECT_EQ(engine::Host::Current(), &host);
    EXPECT_NE(Activity(), nullptr);
    EXPECT_EQ(host.GetStatic("other.Class", engine::kHostActivityField), nullptr);
    EXPECT_EQ(host.GetStatic(engine::kHostPlayerClass, "otherField"), nullptr);
    host.noActivity = true;
    EXPECT_EQ(Activity(), nullptr);
    // Two reads through Activity() and two with a foreign class or field: reads that yield null
    // count too.
    EXPECT_EQ(host.staticReads(), 4);
}

TEST_F(RecordingHostTest, RecordsEveryCallInOrder) {
    auto ajc = Activity();
    ajc->Call("LoadMyNativeAd");
    ajc->Call("PageBegin", "Lotus1_Shoot");
    // An empty argument is recorded as "", distinct from the nullopt of a call without one.
    ajc->Call("RateUs", "");
    EXPECT_EQ(host.calls(),
              (std::vector<HostCall>{
                  {"LoadMyNativeAd", std::nullopt}, {"PageBegin", "Lotus1_Shoot"}, {"RateUs", ""}}));
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"LoadMyNativeAd", "PageBegin", "RateUs"}));
    EXPECT_EQ(host.Count("PageBegin"), 1);
    host.ClearCalls();
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(RecordingHostTest, AnswersInALaterFrameAsScripted) {
    host.AnswerNext("ShowVideoAD", "Dialog", {"Rewarded", "Closed"});
    // Scripts for one method queue up: the first call gets Rewarded and Closed, the second Failed.
    host.AnswerNext("ShowVideoAD", "Dialog", {"Failed"});
    auto ajc = Activity();
    engine.StepFrames(1);

    ajc->Call("ShowVideoAD");
    EXPECT_TRUE(receiver.got.empty()) << "never from inside the call";
    engine.StepFrames(1);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"Rewarded", "Closed"}));

    ajc->Call("ShowVideoAD");
    ajc->Call("ShowVideoAD");  // nothing scripted for a third call
    engine.StepFrames(3);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"Rewarded", "Closed", "Failed"}));
    EXPECT_EQ(host.pendingReplies(), 0u);
}

// A call made from a component's Update, as the game makes them.
class Caller : public engine::Component {
public:
    std::shared_ptr<engine::HostObject> ajc;
    // Stays negative until the call is made, which limits Update to a single call.
    long long calledFrame = -1;

protected:
    void Update() override {
        if (calledFrame < 0) {
            calledFrame = engine().time().frameCount;
            ajc->Call("ShowVideoAD");
        }
    }
};

TEST_F(RecordingHostTest, ACallFromAFrameIsAnsweredInTheNextFrame) {
    host.AnswerNext("ShowVideoAD", "Dialog", {"Rewarded"});
    auto& caller = engine.CreateObject("Caller").AddComponent<Caller>();
    // Must be set before the first step, since Update calls through it unchecked.
    caller.ajc = Activity();
    engine.StepFrames(3);
    ASSERT_GE(caller.calledFrame, 1);
    // A call made in frame 1, for example, must be answered in frame 2, neither sooner nor later.
    EXPECT_EQ(receiver.frames, (std::vector<long long>{caller.calledFrame + 1}));
}

TEST(RecordingHostLifetimeTest, ActivityObjectsOutliveTheirHostSafely) {
    engine::Engine engine;
    std::shared_ptr<engine::HostObject> ajc;
    {
        // The inner scope ends the host while the engine and the fetched object live on.
        engine::RecordingHost host(engine);
        ajc = host.GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    }
    EXPECT_EQ(engine::Host::Current(), nullptr);
    // The capture has to exist before the call, or the message would be missed.
    engine::LogCapture log;
    ajc->Call("ExitGame");
    EXPECT_TRUE(log.Contains("host gone: ExitGame() dropped"));
}

}  // namespace
