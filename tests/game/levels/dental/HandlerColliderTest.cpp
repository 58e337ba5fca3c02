/*
 * Moves a HandlerCollider across tagged points and checks what becomes of the points, an overlay
 * sprite and the step message. A recorder component subscribes to the message centre, so a test
 * can tell when the step is announced and with which key. Both tests set the stain count and the
 * overlay before the first frame, then move the handler a little per frame so that the overlaps
 * are noticed. Touching the last stain starts a fade of the overlay, and the message comes after
 * that fade.
 */
#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/HandlerCollider.h"
#include "tests/game/levels/dental/DentalToolTestKit.h"

namespace {

using engine::Vec3;

/// Hears "FINISH_STEP" and keeps its keys.
class StepRecorder : public engine::Component {
public:
    std::vector<std::optional<std::string>> keys;
    // A null message is stored as nullopt, so the size of `keys` counts every delivery, with or
    // without a key.
    void OnStep(const MessageEntity* msg) { keys.push_back(msg != nullptr ? msg->Key : std::nullopt); }

protected:
    void Awake() override {
        MessageCenter::AddMsgListener(MsgKeys::FINISH_STEP,
                                      DelMessageDelivery::Bind<&StepRecorder::OnStep>(this));
    }
    // Removal binds the same method and object as Awake did. A listener left behind would refer to
    // a destroyed component.
    void OnDestroy() override {
        MessageCenter::RemoveMsgListener(MsgKeys::FINISH_STEP,
                                         DelMessageDelivery::Bind<&StepRecorder::OnStep>(this));
    }
};

class HandlerColliderTest : public dentaltest::DentalToolTest {};

TEST_F(HandlerColliderTest, EveryStainTouchedGoesAndTheLastFadesTheOverlayInAndFinishesTheStep) {
    auto& steps = Object("Steps", {0, 0, 0}).AddComponent<StepRecorder>();
    engine::GameObject& stainA = Point("污渍A", {1, 0, 0}, true, TagsManager::TAG_STAIN);
    engine::GameObject& stainB = Point("污渍B", {2, 0, 0}, true, TagsManager::TAG_STAIN);
    Point("别的", {1.5f, 0, 0}, true, "Point");  // not a stain
    auto& overlay = Object("光亮", {0, 3, 0}).AddComponent<engine::SpriteRenderer>();
    overlay.tint = engine::Color::Rgb(255, 0, 0);
    engine::GameObject& handler = Object("牙刷", {-1, 0, 0});
    handler.AddComponent<engine::CircleCollider2D>(0.2f);
    auto& wiper = handler.AddComponent<HandlerCollider>();
    wiper.stainCount = 2;
    wiper.sr = &overlay;
    Frames(1);
    EXPECT_FLOAT_EQ(overlay.tint.a, 0) << "the overlay starts see-through";
    EXPECT_EQ(overlay.tint.r, 1) << "and white";

    // The sweep ends near x = 1.5, past stain A at 1 and over the object tagged "Point", but short
    // of stain B at 2. Only A counts, so stainCount goes from 2 to 1.
    for (float x = -1; x <= 1.5f; x += 0.1f) {
        handler.transform().SetPosition({x, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(stainA.activeSelf());
    EXPECT_TRUE(stainB.activeSelf());
    EXPECT_EQ(wiper.stainCount, 1);
    EXPECT_FALSE(wiper.brushOver);
    // Stops in the frame stain B goes, so that the fade is timed from there.
    for (float x = 1.5f; x <= 2.5f && stainB.activeSelf(); x += 0.1f) {
        handler.transform().SetPosition({x, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(stainB.activeSelf());
    EXPECT_TRUE(wiper.brushOver);
    Frames(FramesOf(0.5f));
    EXPECT_NEAR(overlay.tint.a, 0.5f, 0.04f);
    EXPECT_TRUE(steps.keys.empty());
    // 0.5 s gave half the alpha, so the fade lasts about 1 s; 1.1 s in total is past its end.
    Frames(FramesOf(0.6f));
    EXPECT_FALSE(wiper.brushOver);
    EXPECT_FALSE(overlay.gameObject().activeSelf()) << "hidden once fully shown";
    ASSERT_EQ(steps.keys.size(), 1u);
    EXPECT_EQ(steps.keys[0], std::optional<std::string>(HandlerCollider::kStepKey));
}

TEST_F(HandlerColliderTest, AnOverlayKeptOnOverStaysShown) {
    Point("污渍", {0, 0, 0}, true, TagsManager::TAG_STAIN);
    auto& overlay = Object("光亮", {0, 3, 0}).AddComponent<engine::SpriteRenderer>();
    engine::GameObject& handler = Object("牙刷", {-1, 0, 0});
    handler.AddComponent<engine::CircleCollider2D>(0.2f);
    auto& wiper = handler.AddComponent<HandlerCollider>();
    wiper.stainCount = 1;
    wiper.sr = &overlay;
    wiper.hiddenOnOver = false;
    Frames(1);
    // Quarter steps are exact in float: -1, -0.75, -0.5, -0.25, 0. The handler stops right on the
    // stain.
    for (float x = -1; x <= 0.01f; x += 0.25f) {
        handler.transform().SetPosition({x, 0, 0});
        Frames(1);
    }
    Frames(FramesOf(1.2f));
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(overlay.tint.a, 1);
}

}  // namespace
