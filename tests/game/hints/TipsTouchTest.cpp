/*
 * Shows each kind of touch hint and checks the resulting pose, clip, sprite and tint. Directional
 * hints turn the root and reuse its single arrow, so much of the checking is that one hint leaves
 * nothing behind for the next. Click marks on objects or points are copies of that arrow under
 * holders of their own, which live on until removed by name, all at once or by the level. The tool
 * made in SetUp stands at (-3, -2) and carries the object marks.
 */
#include <string>
#include <vector>

#include "engine/anim/ClipAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hints/Tips_Touch.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class TipsTouchTest : public HintsTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            tool = &scene.CreateObject("工具");
            tool->transform().SetPosition({-3, -2, 0});
        });
    }
    Tips_Touch& Tips() const { return Tips_Touch::Instance(); }
    // Needs the arrow to be set, so this and the helpers built on it work only in a scene with the
    // hint root.
    engine::ClipAnimator& Arrow() const { return *Tips().animationTip.Get(); }
    GameObject& ArrowObject() const { return Arrow().gameObject(); }
    const engine::Sprite& ArrowSprite() const {
        return ArrowObject().GetComponent<engine::SpriteRenderer>()->sprite;
    }
    // Where the root's turn sends the arrow's own "down".
    Vec2 Pointing() const {
        const Vec3 d = Tips().transform().rotation().Rotate({0, -1, 0});
        return {d.x, d.y};
    }
    static std::vector<GameObject*> ChildrenNamed(const GameObject& parent, const std::string& name) {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < parent.childCount(); ++i) {
            // An object marked for destruction can still be listed under its parent until the
            // frame ends, so it is not counted.
            if (parent.child(i)->name() == name && !parent.child(i)->IsDestroying()) {
                out.push_back(parent.child(i));
            }
        }
        return out;
    }

    GameObject* tool = nullptr;
};

TEST_F(TipsTouchTest, ShowTurnsTheMovingArrowByItsDirection) {
    // The square root of one half, each component of a unit vector at 45 degrees.
    constexpr float h = 0.70710678f;
    struct Case {
        MoveType type;
        Vec2 pointing;
    };
    const Case cases[] = {
        {MoveType::down, {0, -1}},
        {MoveType::left, {-1, 0}},
        {MoveType::right, {1, 0}},
        {MoveType::up, {0, 1}},
        {MoveType::LeftUpToRightDown, {h, -h}},
        {MoveType::RightUpToLeftDown, {-h, -h}},
    };
    for (const Case& c : cases) {
        Tips().Show({2, 3}, c.type);
        EXPECT_TRUE(ArrowObject().activeInHierarchy());
        // The turn of the root must not carry the arrow away from the requested point.
        EXPECT_NEAR2(ArrowObject().transform().position(), 2, 3);
        EXPECT_NEAR2(Pointing(), c.pointing.x, c.pointing.y);
        EXPECT_EQ(Arrow().currentClip(), Tips_Touch::kClipMove);
        EXPECT_TRUE(Arrow().IsPlaying());
        EXPECT_EQ(ArrowSprite(), Tips().spArrow);
        // Leaves the move clip part way, so the next case also checks that Show puts the arrow
        // back before starting again.
        Frames(20);
    }
}

TEST_F(TipsTouchTest, TheTurningArrowsSpinAndTheLeftOneIsMirrored) {
    Tips().Show({1, 1}, MoveType::rotateRight);
    EXPECT_EQ(Arrow().currentClip(), Tips_Touch::kClipRotate);
    EXPECT_EQ(ArrowSprite(), Tips().spRotateArrow);
    EXPECT_NEAR2(Tips().transform().rotation().Rotate({1, 0, 0}), 1, 0);

    Tips().Show({1, 1}, MoveType::rotateLeft);
    EXPECT_EQ(Arrow().currentClip(), Tips_Touch::kClipRotate);
    EXPECT_EQ(ArrowSprite(), Tips().spRotateArrow);
    // The root's x axis now points left, which is what mirrors the same rotate sprite.
    EXPECT_NEAR2(Tips().transform().rotation().Rotate({1, 0, 0}), -1, 0);
    Frames(30);
    // Half a second of spinning turns the arrow in place without shifting it.
    EXPECT_NEAR2(ArrowObject().transform().position(), 1, 1);

    // The next hint starts unturned and with the plain arrow again.
    Tips().ShowClick({0, 0});
    EXPECT_NEAR2(Tips().transform().rotation().Rotate({1, 0, 0}), 1, 0);
    EXPECT_EQ(ArrowSprite(), Tips().spArrow);
}

TEST_F(TipsTouchTest, PressIsTheClickMarkAndLeftRightStandsStill) {
    // Turns the root first, so that the press hint below has to undo it to point down again.
    Tips().Show({-1, 2}, MoveType::up);
    Tips().Show({4, -1}, MoveType::press);
    EXPECT_EQ(Arrow().currentClip(), Tips_Touch::kClipClick);
    EXPECT_NEAR2(ArrowObject().transform().position(), 4, -1);
    EXPECT_NEAR2(Pointing(), 0, -1);

    Tips().Show({0, 1}, MoveType::leftRight);
    EXPECT_TRUE(ArrowObject().activeInHierarchy());
    // This direction has no clip: the arrow is shown at the point but does not move.
    EXPECT_FALSE(Arrow().IsPlaying());
    EXPECT_NEAR2(ArrowObject().transform().position(), 0, 1);
}

TEST_F(TipsTouchTest, AClickHintOnAnObjectIsAChildNamedTipAtItsHeight) {
    Tips().ShowChildObjectClick(*tool, 2);
    auto marks = ChildrenNamed(*tool, "提示");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR2(marks[0]->transform().localPosition(), 0, 2);
    // The tool's y of -2 plus the height of 2 gives 0, with x kept at -3.
    EXPECT_NEAR2(marks[0]->transform().position(), -3, 0);
    ASSERT_EQ(marks[0]->childCount(), 1u);
    GameObject& copy = *marks[0]->child(0);
    EXPECT_TRUE(copy.activeInHierarchy());
    // The holder carries the height and the copy stays at its origin, where its clip plays.
    EXPECT_NEAR2(copy.transform().localPosition(), 0, 0);
    EXPECT_EQ(copy.GetComponent<engine::SpriteRenderer>()->sprite, Tips().spArrow);
    EXPECT_EQ(copy.GetComponent<engine::ClipAnimator>()->currentClip(), Tips_Touch::kClipClick);
    EXPECT_FALSE(ArrowObject().activeSelf()) << "the root's own arrow is not shown by it";
    Frames(30);
    EXPECT_TRUE(copy.GetComponent<engine::ClipAnimator>()->IsPlaying());
}

// A level removes the mark by finding the child "提示" when its step is done: with two, the first goes.
TEST_F(TipsTouchTest, TwoClickHintsOnOneObjectAreRemovedOneByOneAndCloseLeavesThem) {
    Tips().ShowChildObjectClick(*tool, 1.5f);
    Tips().ShowChildObjectClick(*tool, 2.5f);
    Tips().ShowClick({5, 5});
    // Close hides the root's own arrow; marks placed on objects belong to the level and stay.
    Tips().Close();
    Frames(1);
    EXPECT_FALSE(ArrowObject().activeSelf());
    ASSERT_EQ(ChildrenNamed(*tool, "提示").size(), 2u);

    engine.Destroy(*tool->FindChild("提示"));
    Frames(1);
    auto left = ChildrenNamed(*tool, "提示");
    ASSERT_EQ(left.size(), 1u);
    // The mark at 1.5 was added first and is the one found, so the one at 2.5 remains.
    EXPECT_NEAR(left[0]->transform().localPosition().y, 2.5f, 1e-4f);
}

TEST_F(TipsTouchTest, TheFingerPictureShowsBelowRightOfTheTargetAndCloseHidesIt) {
    GameObject& finger = *Tips().objFinger.Get();
    EXPECT_FALSE(finger.activeSelf());
    Tips().ShowFinger({2, 1}, 30);
    EXPECT_TRUE(finger.activeInHierarchy());
    // The root goes one unit right of and one below the target: (2, 1) becomes (3, 0). The angle
    // turns only the finger picture.
    EXPECT_NEAR2(Tips().transform().position(), 3, 0);
    EXPECT_NEAR(finger.transform().localEulerAngles().z, 30, 1e-3f);
    Tips().Close();
    EXPECT_FALSE(finger.activeSelf());
}

TEST_F(TipsTouchTest, TintedClickMarksByPositionAreClosedByNameOrAllAtOnce) {
    const engine::Color pink = engine::Color::Rgb(0xff, 0x8f, 0xb1);
    // Marks from a list are named Tip0, Tip1 and so on in list order, and each holder sits one
    // unit above its point: (1, 1) gives (1, 2).
    Tips().ShowClicksOnPos(std::vector<Vec2>{{1, 1}, {2, -1}, {-3, 0}}, pink);
    // This form takes its own name and lands at (0.5, 2), without the list's raise of one unit.
    Tips().ShowClicksOnPos({0, 0}, {0.5f, 2}, pink, "门牙");
    GameObject& root = Tips().gameObject();
    for (auto [name, x, y] : {std::tuple{"Tip0", 1.0f, 2.0f},
                              {"Tip1", 2.0f, 0.0f},
                              {"Tip2", -3.0f, 1.0f},
                              {"门牙", 0.5f, 2.0f}}) {
        GameObject* holder = root.FindChild(name);
        ASSERT_NE(holder, nullptr) << name;
        EXPECT_NEAR2(holder->transform().position(), x, y);
        EXPECT_EQ(holder->child(0)->GetComponent<engine::SpriteRenderer>()->tint, pink) << name;
    }

    Tips().CloseOneTip("Tip1");
    // A name that matches no mark must do nothing, not even disturb the others.
    Tips().CloseOneTip("没有这个");
    // Destruction takes effect in the frame, so the lookups come after it.
    Frames(1);
    EXPECT_EQ(root.FindChild("Tip1"), nullptr);
    EXPECT_NE(root.FindChild("Tip0"), nullptr);

    Tips().CloseAllClickTips();
    Frames(1);
    for (const char* name : {"Tip0", "Tip2", "门牙"}) {
        EXPECT_EQ(root.FindChild(name), nullptr) << name;
    }
    // The root's own arrow hangs under the same parent but is no click mark. It has to survive, as
    // later hints show it and copy it.
    EXPECT_NE(root.FindChild("提示箭头"), nullptr);
    Tips().CloseAllClickTips();  // the list still names the destroyed holders
}

// The clips are relative to the pose they start from: a hint, or a click mark copied from the arrow, started
// while the arrow is squashed must not keep the squash.
TEST_F(TipsTouchTest, HintsStartedMidPulseStartFromTheArrowAtRest) {
    Tips().ShowClick({0, 0});
    Frames(21);  // the squash of the click
    // Makes sure the arrow really is squashed now; at rest, the checks below would pass without
    // proving anything.
    ASSERT_GT(ArrowObject().transform().localScale().x, 1.05f);
    // The copy has to come before ShowClick, which puts the arrow back at rest and would leave no
    // squash to copy.
    Tips().ShowChildObjectClick(*tool, 2);
    Tips().ShowClick({1, 1});
    EXPECT_NEAR2(ArrowObject().transform().localScale(), 1, 1);
    GameObject& copy = *tool->FindChild("提示")->child(0);
    EXPECT_NEAR2(copy.transform().localScale(), 1, 1);
    // After a full click each scale returns to its starting value, so a start from a squashed pose
    // would show here as a scale other than 1.
    Frames(54);  // one whole click from each start
    EXPECT_NEAR2(ArrowObject().transform().localScale(), 1, 1);
    EXPECT_NEAR2(copy.transform().localScale(), 1, 1);
}

TEST_F(TipsTouchTest, SetColorTintsTheRootsArrow) {
    Tips().SetColor(engine::Color::Rgb(0x6f, 0xcf, 0x5f));
    EXPECT_EQ(ArrowObject().GetComponent<engine::SpriteRenderer>()->tint,
              engine::Color::Rgb(0x6f, 0xcf, 0x5f));
}

// A scene without the hint root still gets a Tips_Touch from Instance: nothing set, nothing shown.
TEST_F(TipsTouchTest, WithoutItsPicturesEveryHintIsQuiet) {
    engine.RegisterScene("Bare", [](engine::Scene& scene) { scene.CreateObject("工具"); });
    engine.LoadScene("Bare");
    Frames(1);
    // Arrow and the helpers built on it cannot be used from here on, since this instance has no
    // arrow.
    Tips_Touch& bare = Tips_Touch::Instance();
    GameObject& obj = *engine.Find("工具");
    bare.Show({0, 0}, MoveType::up);
    bare.ShowClick({0, 0});
    bare.ShowFinger({0, 0}, 10);
    bare.ShowChildObjectClick(obj, 2);
    bare.ShowClicksOnPos(std::vector<Vec2>{{0, 0}}, engine::Color::White());
    bare.SetColor(engine::Color::White());
    bare.Close();
    bare.CloseAllClickTips();
    Frames(1);
    // With no arrow to copy, not even an empty holder may be left on the object.
    EXPECT_EQ(obj.childCount(), 0u);
}

}  // namespace
