/*
 * Checks how Common_Item is dragged, using an item placed at kHome and simulated pointer input. A
 * press whose ray meets objTouch takes it from idle to touch, where it follows the pointer. A
 * release away from a target puts it into back, and it glides to originPos and becomes idle again;
 * a release over a target calls TouchUpOnHit() instead. TestItem exposes the protected state, and
 * MakeItem() rebuilds the scene so that table cases do not affect each other.
 */
#include "game/levels/dental/Common_Item.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "tests/game/levels/dental/DentalToolTestKit.h"

namespace {

using dentaltest::DentalToolTest;
using dentaltest::Near;
using dentaltest::Vec2;
using dentaltest::Vec3;

// Opens the state machine to the tests and counts releases over a target.
class TestItem : public Common_Item {
public:
    using Common_Item::dis;
    using Common_Item::objHit;
    using Common_Item::originPos;
    using Common_Item::state;

    int releasesOnHit = 0;

protected:
    // The override changes no state, so the item stays in touch after a release on a target; the
    // release test relies on this.
    void TouchUpOnHit() override { ++releasesOnHit; }
};

class Common_ItemTest : public DentalToolTest {
public:  // case tables reach the bench through a reference
    static constexpr Vec3 kHome{2, 1, 0};
    static constexpr const char* kTargetTag = "Teeth";

    Common_ItemTest() { MakeItem(); }

    /// A fresh scene with the item idle at home; a press on its own collider picks it up.
    void MakeItem() {
        // obj and item are replaced below, so pointers or references taken before this call must
        // not be used after it.
        NewScene();
        obj = &Object("齿轮", kHome);
        obj->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}).SetTrigger(true);
        item = &obj->AddComponent<TestItem>();
        item->objTouch = obj;
        item->hitTag = kTargetTag;
        item->originPos = kHome.xy();
        item->state = Common_Item::State::idle;
        Frames(1);
    }
    // An inactive target can be switched on under the held item to time the contact. A tag other
    // than kTargetTag makes an object the item must ignore.
    engine::GameObject& Target(const char* name, Vec3 at, bool active = true, const char* tag = kTargetTag) {
        engine::GameObject& g = Object(name, at, active);
        g.SetTag(tag);
        g.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
        return g;
    }
    Vec3 position() const { return obj->transform().position(); }
    Common_Item::State state() const { return item->state; }

    engine::GameObject* obj = nullptr;
    TestItem* item = nullptr;
};

TEST_F(Common_ItemTest, APressOnObjTouchPicksItUpAndItFollowsWhereItWasHeld) {
    Press({2.2f, 1.1f, 0});
    EXPECT_TRUE(log.Contains("点中齿轮"));
    EXPECT_EQ(state(), Common_Item::State::touch);
    // dis is the press point minus the item's position: (2.2, 1.1) - (2, 1) = (0.2, 0.1). With the
    // pointer at (-1, -2) the item must therefore sit at (-1.2, -2.1).
    EXPECT_TRUE(Near(Vec3(item->dis), {0.2f, 0.1f, 0}));
    Hold({-1, -2, 0}, 2);
    EXPECT_TRUE(Near(position(), {-1.2f, -2.1f, 0}));
    EXPECT_EQ(state(), Common_Item::State::touch);
}

TEST_F(Common_ItemTest, GlidesHomeAtThirtyUnitsPerSecondAndIdlesThere) {
    struct Case {
        const char* name;
        Vec3 releasedAt;  // where the item is let go
    };
    const Case cases[] = {
        {"six units away: twelve steps of half a unit", {-4, 1, 0}},
        {"not a whole number of steps away", {2, -3.3f, 0}},
        {"just beside home", {2.004f, 1.003f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeItem();
        Press(kHome);
        Hold(c.releasedAt, 2);
        Release(c.releasedAt);
        ASSERT_EQ(state(), Common_Item::State::back);
        ASSERT_TRUE(Near(position(), c.releasedAt));

        float distance = Vec3::Distance(position(), kHome);
        int frames = 0;
        while (state() == Common_Item::State::back && frames < 100) {
            Frames(1);
            ++frames;
            const float now = Vec3::Distance(position(), kHome);
            // The last step may be shorter than 0.5, so the speed is checked only while the item
            // is still gliding.
            if (state() == Common_Item::State::back) {
                EXPECT_NEAR(distance - now, 0.5f, 1e-4f);  // 30 units per second at 1/60 s
            }
            distance = now;
        }
        EXPECT_EQ(state(), Common_Item::State::idle);
        // Distances of 6, 4.3 and 0.005 take 12, 9 and 1 frames. The small subtraction keeps
        // rounding error from turning an exact 12 into 13.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(Vec3::Distance(c.releasedAt, kHome) / 0.5f - 1e-4f)));
        EXPECT_LE(Vec3::Distance(position(), kHome), Common_Item::kHomeDistance);
        Frames(5);
        EXPECT_EQ(state(), Common_Item::State::idle);
    }
}

TEST_F(Common_ItemTest, APressOnAUIControlIsIgnored) {
    engine::GameObject& canvas = AddCanvas(*engine.activeScene(), "Canvas");
    const Vec2 screen = Screen(kHome);
    // The offset puts the button over the item on screen, so one press meets both and the control
    // must win.
    AddButton(canvas, "按钮", "OK", {screen.x - 960, screen.y - 540}, nullptr);
    Frames(1);
    Press(kHome);
    Hold({-3, 0, 0}, 2);
    Release({-3, 0, 0});
    EXPECT_TRUE(log.Contains("点击到UI返回"));
    EXPECT_FALSE(log.Contains("点中"));
    EXPECT_EQ(state(), Common_Item::State::idle);
    EXPECT_TRUE(Near(position(), kHome));
}

TEST_F(Common_ItemTest, APressWhoseRayMissesObjTouchDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(Common_ItemTest&)> arrange;
        Vec3 pressAt;
    };
    const Case cases[] = {
        {"beside the item", [](Common_ItemTest&) {}, {4, 1, 0}},
        {"another collider in front",
         [](Common_ItemTest& t) {
             t.Target("挡板", {2, 1, -1}, true, "Untagged");
         },
         kHome},
        {"the item's layer is not in the mask",
         [](Common_ItemTest& t) {
             // Layer 8 is bit 8 and the mask holds bit 0 alone, so the ray passes the item by.
             t.obj->SetLayer(8);
             t.item->mask = 1 << 0;
         },
         kHome},
        {"objTouch is another part of the item",
         [](Common_ItemTest& t) {
             engine::GameObject& handle = t.obj->CreateChild("把手");
             // The handle sits at (2, 3) while the press at (2, 1) meets the item's own collider:
             // hitting the item is not enough when objTouch is another object.
             handle.transform().SetLocalPosition({0, 2, 0});
             handle.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 0.5f});
             t.item->objTouch = handle;
         },
         kHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeItem();
        c.arrange(*this);
        Frames(1);
        Press(c.pressAt);
        Hold({-3, 0, 0}, 2);
        Release({-3, 0, 0});
        EXPECT_FALSE(log.Contains("点中"));
        EXPECT_EQ(state(), Common_Item::State::idle);
        EXPECT_TRUE(Near(position(), kHome));
    }
}

TEST_F(Common_ItemTest, AReleaseOverATargetCallsTheHookAndKeepsFollowing) {
    engine::GameObject& first = Target("牙齿1", {-2, 1, 0});
    engine::GameObject& second = Target("牙齿2", {-2, 1, 0}, false);
    engine::GameObject& stranger = Target("舌头", {-2, 1, 0}, false, "Untagged");
    Press(kHome);
    Hold({-2, 1, 0}, 3);
    EXPECT_EQ(item->objHit.Get(), &first);
    second.SetActive(true);
    // Both appear in the same frame, but the tag lets just the second tooth replace the first in
    // objHit.
    stranger.SetActive(true);
    Hold({-2, 1, 0}, 2);
    EXPECT_EQ(item->objHit.Get(), &second);

    first.SetActive(false);  // leaving another target forgets nothing
    Hold({-2, 1, 0}, 2);
    EXPECT_EQ(item->objHit.Get(), &second);

    Release({-2, 1, 0});
    EXPECT_EQ(item->releasesOnHit, 1);
    EXPECT_EQ(state(), Common_Item::State::touch);
    // The finger is up by now, yet the item must follow this move: its state decides, not the
    // press.
    engine.input().QueuePointerMove(Screen({-2.5f, 1, 0}));
    Frames(1);
    EXPECT_TRUE(Near(position(), {-2.5f, 1, 0}));

    // Losing the current target empties objHit, so the next release counts as a miss and sends the
    // item to back.
    second.SetActive(false);
    Frames(2);
    EXPECT_EQ(item->objHit.Get(), nullptr);
    Press({-2.5f, 1, 0});
    Release({-2.5f, 1, 0});
    EXPECT_EQ(item->releasesOnHit, 1);
    EXPECT_EQ(state(), Common_Item::State::back);
}

TEST_F(Common_ItemTest, TheBaseNeverLeavesDisableByItself) {
    item->state = Common_Item::State::disable;
    Press(kHome);
    Hold({-3, 0, 0}, 2);
    Release({-3, 0, 0});
    EXPECT_EQ(state(), Common_Item::State::disable);
    EXPECT_TRUE(Near(position(), kHome));
}

}  // namespace
