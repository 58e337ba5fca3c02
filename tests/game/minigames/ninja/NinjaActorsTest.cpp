/*
 * Checks the ninja game's actors one at a time: the player's drags and jumps, the cat bomb's path,
 * the cannons' aim and shots, and the sushi spawner with its warnings and bursts. Most tests place
 * a single prefab or a hand-built object in the open scene, write the component's fields directly,
 * step time and compare positions, turns or object counts. The player tests share the level made
 * by StandingNinja, and those that loop destroy it before asking for the next. The last test
 * instead goes through the real tutorial.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/ninja/NinjaCannon.h"
#include "game/minigames/ninja/NinjaFruit.h"
#include "game/minigames/ninja/NinjaLevel.h"
#include "game/minigames/ninja/NinjaPlayer.h"
#include "game/minigames/ninja/NinjaSushi.h"
#include "tests/game/minigames/ninja/NinjaKit.h"

namespace {

// Adds builders for a lone level and a lone cannon to the kit, so that an actor can be tested
// without playing up to it.
class NinjaActors : public NinjaKit {
protected:
    /// A sushi level of its own, its ninja standing after its hop.
    NinjaPlayer& StandingNinja(int rule = 1) {
        // Loads the scene only when it isn't the active one, so a looping test can call this again
        // without a reload.
        if (engine.activeScene() == nullptr || engine.activeSceneName() != kScene) {
            Open();
        }
        // Overwrites the pointer to the previous level without destroying it, so the caller has to
        // do that first or two ninjas share the scene.
        level = engine.Instantiate("寿司关卡");
        Seconds(1.1);
        auto& ninja = *level->FindChild("玩家")->GetComponent<NinjaPlayer>();
        // Set after the hop, so the rule governs only the drags that follow.
        ninja._levelindex = rule;
        return ninja;
    }
    // Counts root objects only: something parented under the level, such as a sushi, is not found
    // here.
    int Count(const std::string& name) const {
        int n = 0;
        for (size_t i = 0; i < engine.activeScene()->rootCount(); ++i) {
            engine::GameObject* root = engine.activeScene()->root(i);
            // An object marked for destruction can still be listed among the roots, so it is left
            // out.
            n += root->name() == name && !root->IsDestroying() ? 1 : 0;
        }
        return n;
    }
    // Builds a cannon without a prefab. The barrel child exists before the component is added and
    // the fields are filled before the first frame runs, so the cannon starts up with both in
    // place. Style 0 gets no shot or effect names, so a test must not fire it.
    NinjaCannon& Cannon(engine::Vec2 at, int style = 1) {
        engine::GameObject& obj = engine.activeScene()->CreateObject("炮台");
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.CreateChild("炮管");
        auto& cannon = obj.AddComponent<NinjaCannon>();
        cannon._style = style;
        if (style != 0) {
            cannon._fruit = "炮弹";
            cannon._texiao = "爆炸粒子";
        }
        Frames(1);
        return cannon;
    }
    // The angle is read as 0 to 360, so a small clockwise turn shows up as a large number: -72
    // reads as 288.
    static float Turn(const engine::Transform& t) { return t.eulerAngles().z; }

    // Not owned: the scene holds the object, and the pointer dangles once the level is destroyed.
    engine::GameObject* level = nullptr;
};

}  // namespace

TEST_F(NinjaActors, DragsMoveTurnAndJumpByTheirRules) {
    const struct {
        int rule;
        float a;           // the pointer's x movement in one frame
        float dy;          // and its y movement
        // Ten times the counted x movement: 0.25 gives 2.5, while 0.35 is first cut to 0.2 and
        // gives 2.0.
        float move;        // how far that sets the target
        float scaleX;      // the ninja's x scale after it (it faces left at 0.5)
        const char* jump;  // the jump's effect, or null
    } rows[] = {
        {1, 0.25f, 0, 2.5f, -0.5f, nullptr},  // 0.2 to 0.3 passes unchanged
        {1, 0.35f, 0, 2.0f, -0.5f, nullptr},  // past 0.3 counts as 0.2
        {1, -0.35f, 0, -2.0f, 0.5f, nullptr},
        {1, 0.03f, 0.2f, 0.3f, 0.5f, "小跳"},  // too small to turn, still moves the target
        {1, -0.2f, 0.2f, -2.0f, 0.5f, "大跳"},
        {2, 0.03f, 0.5f, 0.3f, 0.5f, nullptr},  // rule 2 never jumps
    };
    for (const auto& row : rows) {
        NinjaPlayer& ninja = StandingNinja(row.rule);
        log.Clear();
        const float x = ninja.transform().localPosition().x;
        // DragStep measures from this point, so writing it directly fixes the size of the drag
        // exactly, with no rounding from screen coordinates.
        ninja._startPos = {x, -1};
        ninja.DragStep(ninja._startPos + engine::Vec2{row.a, row.dy});
        const std::string what =
            std::to_string(row.a) + "," + std::to_string(row.dy) + " rule " + std::to_string(row.rule);
        EXPECT_NEAR(ninja._point.x - x, row.move, 1e-4) << what;
        EXPECT_FLOAT_EQ(ninja.transform().localScale().x, row.scaleX) << what;
        // The flag is true while the ninja stands and may jump, and false once it is in the air.
        EXPECT_EQ(!ninja._isJump, row.jump != nullptr) << what;
        if (row.jump != nullptr) {
            EXPECT_TRUE(log.Contains(row.jump)) << what;
            EXPECT_FLOAT_EQ(ninja.gameObject().GetComponent<engine::Rigidbody2D>()->velocity().y,
                            NinjaPlayer::kJumpSpeed);
            Seconds(0.1);
            // A spin by -360 (moving right) is past 180 a fifth of the way in; by +360 short of it.
            const float z = Turn(ninja.transform());
            // At an even rate a fifth of the spin is 72 degrees: moving right it reads 360 - 72 =
            // 288, moving left 72.
            EXPECT_EQ(z > 180, row.a > 0) << what << " turned to " << z;
        }
        // The next row starts with a new ninja on the ground, unaffected by this row's jump, turn
        // and target.
        engine.Destroy(*level);
        Frames(1);
    }
}

TEST_F(NinjaActors, InTheAirDragsDoNotSteerUntilItLands) {
    NinjaPlayer& ninja = StandingNinja(1);
    const float x = ninja.transform().localPosition().x;
    ninja._startPos = {x, -1};
    ninja.DragStep({x, -0.8f});  // straight up: a jump on the spot
    ASSERT_FALSE(ninja._isJump);
    Frames(2);
    ninja._startPos = {x, 0};
    // The same drag moves a standing ninja by 2.5; here it must leave x alone even after the half
    // second that would show the movement.
    ninja.DragStep({x + 0.25f, 0});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ninja.transform().localPosition().x, x);
    // The rise covers 0.4 * 8 = 3.2 units and the fall takes 3.2 / 4 = 0.8 s, so the jump lasts
    // about 1.2 s. With the half second above, about 1.7 s have passed and the ninja is down.
    Seconds(1.2);  // up for 0.4 s at 8, down at 4 onto the ground
    ASSERT_TRUE(ninja._isJump) << "landed on the ground";
    EXPECT_TRUE(log.Contains("落地"));
    ninja._startPos = {x, 0};
    ninja.DragStep({x + 0.25f, 0});
    Seconds(0.5);
    EXPECT_NEAR(ninja.transform().localPosition().x, x + 2.5f, 1e-3);
}

TEST_F(NinjaActors, ANinjaThatMayNotTakeInputIgnoresADrag) {
    // The reasons a drag is refused: knocked away by an enemy, time standing still, or a level
    // rule that doesn't use dragging.
    enum class Why { Hit, Paused, OtherRule };
    for (const Why why : {Why::Hit, Why::Paused, Why::OtherRule}) {
        NinjaPlayer& ninja = StandingNinja(why == Why::OtherRule ? 3 : 1);
        if (why == Why::Hit) {
            engine::GameObject& enemy = engine.activeScene()->CreateObject("炮弹(Clone)");
            enemy.SetTag("Enemy");
            enemy.transform().SetPosition(ninja.transform().position() + engine::Vec3{2, 0, 0});
            // The contact is handed to the handler directly, with just the other object filled in,
            // so the hit doesn't depend on two bodies meeting in the physics.
            engine::Collision2D hit;
            hit.gameObject = &enemy;
            ninja.OnCollisionEnter2D(hit);
            Frames(1);
        }
        if (why == Why::Paused) {
            engine.SetTimeScale(0);
        }
        // Read after the hit's frame, so the press lands on the ninja where it is now.
        const engine::Vec2 at = ninja.transform().position().xy();
        const float x = at.x;
        PressAt(Screen(at));
        for (int i = 1; i <= 5; ++i) {
            MoveTo(Screen(at + engine::Vec2{0.2f * static_cast<float>(i), 0}));
        }
        ReleaseAt(Screen(at + engine::Vec2{1, 0}));
        Seconds(0.6);
        // A hit ninja is flying, so its x gets a wide tolerance and the direction is checked
        // below. In the other two cases it must not move at all.
        EXPECT_NEAR(ninja.transform().position().x, x, why == Why::Hit ? 3.0f : 1e-4f)
            << static_cast<int>(why);
        if (why == Why::Hit) {
            // Thrown off by the hit, never steered: it flies away from the enemy on its right.
            EXPECT_LT(ninja.transform().position().x, x);
        }
        // Put back before the next round, whose ninja needs running time to finish its hop.
        engine.SetTimeScale(1);
        engine.Destroy(*level);
        Frames(1);
    }
}

TEST_F(NinjaActors, ACatBombFromSixWalksInForOneAndThreeQuarterSeconds) {
    Open();
    engine::GameObject& bomb = *engine.Instantiate("南瓜怪", {6, 0, 0}, engine::Quat::Identity());
    auto& fruit = *bomb.GetComponent<NinjaFruit>();
    // At 2 units a second the walk of 1.75 s covers 3.5 units, from 6 to 2.5. The checks at 1.7 s
    // (x 2.6) and 1.8 s lie on either side of its end.
    Seconds(1.7);
    EXPECT_FALSE(fruit._start);
    EXPECT_NEAR(bomb.transform().position().x, 6 - 2 * 1.7f, 0.05f);
    EXPECT_FLOAT_EQ(bomb.transform().position().y, 0);
    EXPECT_FLOAT_EQ(bomb.child(0)->transform().localScale().x, 1) << "facing left, its way in";
    Seconds(0.1);
    EXPECT_TRUE(fruit._start);
}

TEST_F(NinjaActors, TheCatBombTurnsBackInwardsAfterALongFrame) {
    Open();
    // Placed further in than the 2.5 where a walk from 6 ends, so it starts roaming within two
    // frames.
    engine::GameObject& bomb = *engine.Instantiate("南瓜怪", {2.2f, 0.3f, 0}, engine::Quat::Identity());
    auto& fruit = *bomb.GetComponent<NinjaFruit>();
    Frames(2);
    ASSERT_TRUE(fruit._start);
    // Such a long step can carry the bomb well past an edge, and it may still be outside a frame
    // later. So the rule checked is not that it stays inside but that beyond an edge its speed
    // points back in. Merely flipping the sign on each frame outside would break that and could
    // hold it there.
    for (int frame = 0; frame < 400; ++frame) {
        engine.Step(1.0 / 3);  // the longest frame the engine counts
        const engine::Vec3 p = bomb.transform().position();
        if (p.y > NinjaFruit::kTop) {
            ASSERT_LT(fruit._ySpeed, 0) << "frame " << frame << " at y " << p.y;
        }
        if (p.y < NinjaFruit::kBottom) {
            ASSERT_GT(fruit._ySpeed, 0) << "frame " << frame << " at y " << p.y;
        }
        if (p.x > NinjaFruit::kSide) {
            ASSERT_LT(fruit._xSpeed, 0) << "frame " << frame << " at x " << p.x;
        }
        if (p.x < -NinjaFruit::kSide) {
            ASSERT_GT(fruit._xSpeed, 0) << "frame " << frame << " at x " << p.x;
        }
        ASSERT_GE(fruit.scale, NinjaFruit::kMinScale);
        ASSERT_LE(fruit.scale, NinjaFruit::kMaxScale);
    }
}

TEST_F(NinjaActors, ARotatingCannonTurnsWithinItsRange) {
    Open();
    NinjaCannon& cannon = Cannon({0, 3}, 0);
    // With the bounds one degree apart the final turn is known in advance: the cannon ends at 30
    // and stays there.
    cannon._minRan = 30;
    cannon._maxRan = 31;
    cannon.PlayCannon(3);
    Seconds(1.0);
    EXPECT_NEAR(Turn(cannon.transform()), 100, 0.5f);
    Seconds(0.6);
    EXPECT_NEAR(Turn(cannon.transform()), 30, 0.5f);
    Seconds(3);
    EXPECT_NEAR(Turn(cannon.transform()), 30, 0.5f);
}

TEST_F(NinjaActors, AnAimingCannonTurnsItsBarrelToTheAimPoint) {
    Open();
    NinjaCannon& cannon = Cannon({0, 3});
    // The aim point's x; its y is the constant kAimY.
    cannon._ran = 2;
    Seconds(2);
    // The direction from the cannon at (0, 3) to the aim point at (2, kAimY). The point lies
    // below, so atan2 is negative and 360 brings it into the range Turn reads: -45 would become
    // 315.
    const float want = std::atan2(NinjaCannon::kAimY - 3, 2.0f) * engine::kRad2Deg + 360;
    EXPECT_NEAR(Turn(cannon.transform()), want, 0.5f);
}

TEST_F(NinjaActors, ACannonOnItsAimPointKeepsItsTurn) {
    Open();
    NinjaCannon& cannon = Cannon({1, NinjaCannon::kAimY});
    // Puts the aim point exactly on the cannon, which leaves no direction to turn to.
    cannon._ran = 1;
    // A turn well away from 0, so that a reset to the default would show as clearly as a NaN.
    cannon.transform().SetEulerAngles({0, 0, 250});
    for (int i = 0; i < 5; ++i) {
        engine.Step(1.0 / 3);  // a whole turn in one frame would aim along a zero vector
    }
    const float z = Turn(cannon.transform());
    EXPECT_FALSE(std::isnan(z));
    EXPECT_NEAR(z, 250, 0.01f);
}

TEST_F(NinjaActors, TheShotGoesEvenWhenItsCannonGoesFirst) {
    Open();
    NinjaCannon& cannon = Cannon({0, 3});
    // Aims straight down, at the point under the cannon.
    cannon._ran = 0;
    cannon.Fire();
    Frames(1);
    ASSERT_EQ(Count("炮弹(Clone)"), 1);
    // What ends the shot must not hang on the cannon's own lifetime: with the cannon gone, the
    // shot still has to disappear within 0.4 s.
    engine.Destroy(cannon.gameObject());  // the level ends just after the shot
    Seconds(0.4);
    EXPECT_EQ(Count("炮弹(Clone)"), 0);
}

TEST_F(NinjaActors, ASushiComesWithAWarningOnItsSideAndTheLevelsEndBurstsItsEnemies) {
    StandingNinja();
    auto& spawner = *level->GetComponent<NinjaLevel>();
    // Spawns directly, without waiting for the level's own timing.
    spawner.CreateLevel1Fruit();
    spawner.CreateLevel1Fruit();
    Frames(1);
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* sushi = spawner._fruits[i].Get();
        ASSERT_NE(sushi, nullptr);
        EXPECT_EQ(sushi->name(), "寿司(Clone)");
        EXPECT_EQ(sushi->parent(), level);
    }
    std::vector<engine::GameObject*> warnings;
    // The warnings are roots of the scene, not children of the level as the sushi are.
    for (size_t i = 0; i < engine.activeScene()->rootCount(); ++i) {
        engine::GameObject* root = engine.activeScene()->root(i);
        if (root->name() == "警告(Clone)") {
            warnings.push_back(root);
        }
    }
    ASSERT_EQ(warnings.size(), 2u);
    for (engine::GameObject* warning : warnings) {
        const engine::Vec3 at = warning->transform().position();
        EXPECT_FLOAT_EQ(std::fabs(at.x), 2);
        EXPECT_FLOAT_EQ(at.y, -0.5f);
        // The picture is mirrored on the right side, so one sprite serves both.
        EXPECT_FLOAT_EQ(warning->transform().localScale().x, at.x > 0 ? -1.0f : 1.0f);
    }
    Seconds(1.05);
    EXPECT_EQ(Count("警告(Clone)"), 0);

    // EndLevel destroys the object behind the raw pointer, so a weak handle is needed to ask about
    // it afterwards.
    const engine::Weak<engine::GameObject> field(level);
    spawner.EndLevel();
    Frames(1);
    EXPECT_FALSE(field) << "the level goes with everything in it";
    // One burst for each sushi. They are roots too, so they outlive the level and go by themselves
    // about 2 s later.
    EXPECT_EQ(Count("消灭粒子(Clone)"), 2);
    Seconds(2.05);
    EXPECT_EQ(Count("消灭粒子(Clone)"), 0);
}

TEST_F(NinjaActors, TutorialSushiDoesNotKillTheNinja) {
    Open();
    StartTutorial();
    Seconds(1.3);  // the sushi waits under the goal
    NinjaTips& tips = *Manager().Tips->GetComponent<NinjaTips>();
    // Kept only to compare: a restart shows as a different level object, and this pointer must not
    // be followed after that.
    engine::GameObject* field = tips._tipsLevel.Get();
    NinjaPlayer& ninja = *Ninja();
    engine::Vec2 at = ninja.transform().position().xy();
    PressAt(Screen(at));
    // At most 40 steps of 0.05, 2 units of walking. It stops at the restart, and the path is kept
    // in `at` because the old ninja goes with its level.
    for (int i = 0; i < 40 && tips._tipsLevel.Get() == field; ++i) {
        at.x += 0.05f;  // walks it right, into the sushi
        MoveTo(Screen(at));
    }
    ReleaseAt(Screen(at));
    Frames(2);
    EXPECT_NE(tips._tipsLevel.Get(), field) << "the tutorial starts over";
    EXPECT_FALSE(Manager().resultDecided());
    EXPECT_FALSE(log.Contains("击打1"));
    // Leaves time for a delayed failure screen to appear, and for the new ninja to be ready to
    // play.
    Seconds(2.5);
    EXPECT_FALSE(Active("失败界面"));
    // Looked up again, since the earlier reference belongs to the level that was replaced.
    ASSERT_NE(Ninja(), nullptr);
    EXPECT_TRUE(Ninja()->_isStart);
}
