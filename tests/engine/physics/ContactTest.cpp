/*
 * Runs small scenes through the fixture's engine and checks which contact calls reach the two
 * sides, in which step and in which order. A test places boxes and balls, attaches recorders,
 * advances by physics steps and compares the shared journal, which Take empties so that the next
 * phase starts from nothing. Stays are not written to the journal, so they are checked through a
 * recorder's counts and step lists. Table tests build fresh objects for a case and end it with
 * Clear, which destroys them and empties the journal before the next case runs.
 */
#include "PhysicsTestKit.h"

#include <algorithm>

namespace {

using engine::RigidbodyType2D;
using physicstest::Journal;
using physicstest::PhysicsFixture;
using physicstest::Recorder;
using physicstest::Vec2;
using physicstest::Vec3;

class ContactTest : public PhysicsFixture {
protected:
    // Works on its own copy, so the caller's journal keeps its order. Use it where the order
    // between the two sides is not under test; the expected journal must then be written in
    // alphabetical order.
    Journal Sorted(Journal j) {
        std::sort(j.begin(), j.end());
        return j;
    }
};

TEST_F(ContactTest, BallLandingOnGroundEntersOnceStaysEveryStepUntilItSleeps) {
    // The ground's top is at -1 + 0.5 = -0.5, so a ball of radius 0.5 comes to rest with its
    // centre at y 0, after falling 1 from its start.
    engine::GameObject& ground = BoxAt("ground", {0, -1}, {10, 1});
    engine::GameObject& ball = BallAt("ball", {0, 1});
    engine::Rigidbody2D& rb = Body(ball);
    Recorder& onGround = Record(ground);
    Recorder& onBall = Record(ball);

    Steps(100);
    EXPECT_EQ(Sorted(Take()), (Journal{"ball.collisionEnter(ground)", "ground.collisionEnter(ball)"}));
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.03f);

    // Each side sees the other: its normal points at itself, the relative velocity is the other's minus its.
    const engine::Collision2D& hitBall = onBall.firstCollision.at("collisionEnter");
    // The recorder keeps the first collision of a call and does not overwrite it, so these values
    // are those of the landing, not of a later touch.
    EXPECT_EQ(hitBall.gameObject, &ground);
    // The ground was given a collider but no body, so the ball's side must report null here, while
    // the ground's side below reports the ball's body.
    EXPECT_EQ(hitBall.rigidbody, nullptr);
    EXPECT_EQ(hitBall.ownRigidbody, &rb);
    EXPECT_EQ(hitBall.ownCollider, ball.GetComponent<engine::Collider2D>());
    EXPECT_NEAR(hitBall.normal.x, 0, 1e-4);
    EXPECT_NEAR(hitBall.normal.y, 1, 1e-4);
    // The ground stands still, so a ball falling at -v gives 0 - (-v) = +v on its own side and -v
    // on the ground's side.
    EXPECT_GT(hitBall.relativeVelocity.y, 2.0f);  // it fell about 1 m
    ASSERT_GE(hitBall.pointCount, 1);
    EXPECT_NEAR(hitBall.points[0].y, -0.5f, 0.05f);
    const engine::Collision2D& hitGround = onGround.firstCollision.at("collisionEnter");
    EXPECT_EQ(hitGround.gameObject, &ball);
    EXPECT_EQ(hitGround.rigidbody, &rb);
    EXPECT_NEAR(hitGround.normal.y, -1, 1e-4);
    EXPECT_LT(hitGround.relativeVelocity.y, -2.0f);

    // Stays come on every step after the enter, on both sides, until the ball falls asleep.
    const long long entered = onBall.steps.at("collisionEnter").front();
    const std::vector<long long>& stays = onBall.steps.at("collisionStay");
    ASSERT_FALSE(stays.empty());
    for (size_t i = 0; i < stays.size(); ++i) {
        // With the enter in step n the stays must be n + 1, n + 2 and so on, so a skipped step
        // fails here as well as a step reported twice.
        EXPECT_EQ(stays[i], entered + 1 + static_cast<long long>(i));
    }
    EXPECT_EQ(onGround.steps.at("collisionStay"), stays);
    EXPECT_TRUE(rb.IsSleeping());
    // Sleeping is not leaving: the two still touch, so during the next ten steps the count of
    // stays must stand still and no exit may come.
    const int before = onBall.Count("collisionStay");
    Steps(10);
    EXPECT_EQ(onBall.Count("collisionStay"), before);
    EXPECT_EQ(onBall.Count("collisionExit"), 0);

    // Lifting it by code wakes it and ends the contact.
    ball.transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Sorted(Take()), (Journal{"ball.collisionExit(ground)", "ground.collisionExit(ball)"}));
    EXPECT_TRUE(rb.IsAwake());
}

// Something that code moves into a static collider, stays for a few steps and leaves.
enum class Mover { Transform, StaticBody, KinematicTransform, KinematicMovePosition, DynamicTransform };

// The target spans x -0.5 to 0.5 and the mover is 0.5 wide. At -1.5 it spans -1.75 to -1.25 and is
// clear, at 0.2 it spans -0.05 to 0.45 and lies inside, and at 1.5 it spans 1.25 to 1.75 and is
// clear on the far side.
TEST_F(ContactTest, WhatCodeMovesMeetsStaticCollidersTriggerOrSolid) {
    struct Case {
        const char* name;
        Mover mover;
        bool trigger;
    };
    // The dynamic body has a trigger row only. A solid target would push it, and its position
    // would then no longer be just what the moves set.
    const Case cases[] = {
        {"collider moved by its transform, trigger", Mover::Transform, true},
        {"collider moved by its transform, solid", Mover::Transform, false},
        {"static body moved by its transform, trigger", Mover::StaticBody, true},
        {"static body moved by its transform, solid", Mover::StaticBody, false},
        {"kinematic body moved by its transform, trigger", Mover::KinematicTransform, true},
        {"kinematic body moved by its transform, solid", Mover::KinematicTransform, false},
        {"kinematic body moved by MovePosition, trigger", Mover::KinematicMovePosition, true},
        {"kinematic body moved by MovePosition, solid", Mover::KinematicMovePosition, false},
        {"dynamic body moved by its transform, trigger", Mover::DynamicTransform, true},
    };
    // Without this the dynamic mover would fall while it waits, and contacts would depend on the
    // fall as well as on the moves.
    physics.SetGravity({0, 0});
    constexpr int kInside = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& target = BoxAt("target", {0, 0}, {1, 1}, c.trigger);
        engine::GameObject& mover = BoxAt("mover", {-1.5f, 0}, {0.5f, 0.5f});
        // Stays null for the plain collider. The lambda below uses it only for
        // KinematicMovePosition, a case in which the switch has set it.
        engine::Rigidbody2D* rb = nullptr;
        switch (c.mover) {
            case Mover::Transform:
                break;
            case Mover::StaticBody:
                rb = &Body(mover, RigidbodyType2D::Static);
                break;
            case Mover::KinematicTransform:
            case Mover::KinematicMovePosition:
                rb = &Body(mover, RigidbodyType2D::Kinematic);
                break;
            case Mover::DynamicTransform:
                rb = &Body(mover, RigidbodyType2D::Dynamic);
                break;
        }
        Recorder& onTarget = Record(target);
        Recorder& onMover = Record(mover);
        auto moveTo = [&](float x) {
            // MovePosition is a request to the body that the physics carries out, while
            // SetPosition writes the transform directly. Both ways must give the same counts
            // below.
            if (c.mover == Mover::KinematicMovePosition) {
                rb->MovePosition({x, 0});
            } else {
                mover.transform().SetPosition({x, 0, 0});
            }
        };
        Steps(2);
        moveTo(0.2f);
        Steps(kInside);
        moveTo(1.5f);
        Steps(2);

        const std::string kind = c.trigger ? "trigger" : "collision";
        const std::string other = c.trigger ? "collision" : "trigger";
        for (Recorder* r : {&onTarget, &onMover}) {
            SCOPED_TRACE(r->name());
            EXPECT_EQ(r->Count(kind + "Enter"), 1);
            // The first of the 5 steps inside brings the enter, which leaves 5 - 1 = 4 stays; the
            // exit falls into the two steps after the second move.
            EXPECT_EQ(r->Count(kind + "Stay"), kInside - 1);
            EXPECT_EQ(r->Count(kind + "Exit"), 1);
            // A pair reports as trigger or as collision, not as both, so the three calls of the
            // other kind must add up to zero.
            EXPECT_EQ(r->Count(other + "Enter") + r->Count(other + "Stay") + r->Count(other + "Exit"), 0);
        }
        EXPECT_NEAR(mover.transform().position().x, 1.5f, 1e-4);
        Clear();
    }
}

// Neither box has a body, and they overlap from the start: the wall spans x -1 to 1 and the zone
// -0.5 to 1.5. A shift of only 0.1, which keeps them overlapping, is enough to make the pair
// count.
TEST_F(ContactTest, SceneryThatNeverMovedMeetsNothingUntilCodeMovesIt) {
    engine::GameObject& wall = BoxAt("wall", {0, 0}, {2, 2});
    engine::GameObject& zone = BoxAt("zone", {0.5f, 0}, {2, 2}, true);
    Record(wall);
    Record(zone);
    Steps(5);
    EXPECT_TRUE(Take().empty());
    zone.transform().SetPosition({0.4f, 0, 0});
    Steps(1);
    EXPECT_EQ(Sorted(Take()), (Journal{"wall.triggerEnter(zone)", "zone.triggerEnter(wall)"}));
}

// The ball starts above the zone, which spans y -0.5 to 0.5, and falls through it to the ground,
// whose top is at -4 + 0.5 = -3.5. With radius 0.25 it rests at -3.25.
TEST_F(ContactTest, ATriggerLetsABallThroughAndTheGroundStopsIt) {
    engine::GameObject& zone = BoxAt("zone", {0, 0}, {4, 1}, true);
    engine::GameObject& ground = BoxAt("ground", {0, -4}, {10, 1});
    engine::GameObject& ball = BallAt("ball", {0, 2}, 0.25f);
    Body(ball);
    Record(zone);
    Record(ground);
    Recorder& onBall = Record(ball);
    Steps(100);
    // Compared unsorted on purpose of the check itself: a change in which side is called first, or
    // in when the trigger's exit comes, fails here.
    EXPECT_EQ(Take(), (Journal{"zone.triggerEnter(ball)", "ball.triggerEnter(zone)", "zone.triggerExit(ball)",
                               "ball.triggerExit(zone)", "ground.collisionEnter(ball)",
                               "ball.collisionEnter(ground)"}))
        << "(sides in the order the tracker holds them; enters before exits of later steps)";
    EXPECT_GT(onBall.Count("triggerStay"), 0);
    EXPECT_NEAR(ball.transform().position().y, -3.25f, 0.03f);
}

TEST_F(ContactTest, ExitsOfAStepComeBeforeItsEnters) {
    engine::GameObject& zone = BoxAt("zone", {0, 0}, {1, 1}, true);
    engine::GameObject& first = BoxAt("first", {0, 0}, {0.2f, 0.2f});
    engine::GameObject& second = BoxAt("second", {5, 0}, {0.2f, 0.2f});
    // Only the zone is recorded, so the journal holds one line per event and its order is the
    // order of the zone's calls.
    Record(zone);
    Steps(1);
    first.transform().SetPosition({0.1f, 0, 0});  // moved by code: no longer scenery
    Steps(1);
    ASSERT_EQ(Take(), (Journal{"zone.triggerEnter(first)"}));
    // Both moves are made between the same two steps, so one step finds an ended and a new contact
    // together. The first box goes to (5, 5), away from where the second one stood.
    first.transform().SetPosition({5, 5, 0});
    second.transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.triggerExit(first)", "zone.triggerEnter(second)"}));
}

// Taking one side of a touching pair out of the world ends the contact with one exit call for the other
// side, and one for the removed side while its object stays active.
TEST_F(ContactTest, RemovingEitherSideEndsTheContact) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, engine::GameObject& mover, engine::GameObject& target)> act;
        // Exit calls expected on each side. For a side that is itself destroyed the number is not
        // compared, because the check below is skipped once its object is gone.
        int moverExits;
        int targetExits;
    };
    const Case cases[] = {
        {"mover's collider disabled",
         [](engine::Engine&, engine::GameObject& m, engine::GameObject&) {
             m.GetComponent<engine::Collider2D>()->SetEnabled(false);
         },
         1, 1},
        {"mover's object deactivated",
         [](engine::Engine&, engine::GameObject& m, engine::GameObject&) { m.SetActive(false); }, 0, 1},
        {"mover's parent deactivated",
         [](engine::Engine&, engine::GameObject& m, engine::GameObject&) { m.parent()->SetActive(false); }, 0,
         1},
        {"mover's object destroyed",
         [](engine::Engine& e, engine::GameObject& m, engine::GameObject&) { e.Destroy(m); }, 0, 1},
        {"mover's collider destroyed",
         [](engine::Engine& e, engine::GameObject& m, engine::GameObject&) {
             e.Destroy(*m.GetComponent<engine::Collider2D>());
         },
         1, 1},
        {"mover's body no longer simulated",
         [](engine::Engine&, engine::GameObject& m, engine::GameObject&) {
             m.GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
         },
         1, 1},
        {"target's collider disabled",
         [](engine::Engine&, engine::GameObject&, engine::GameObject& t) {
             t.GetComponent<engine::Collider2D>()->SetEnabled(false);
         },
         1, 1},
        {"target destroyed",
         [](engine::Engine& e, engine::GameObject&, engine::GameObject& t) { e.Destroy(t); }, 1, 0},
    };
    physics.SetGravity({0, 0});
    for (bool trigger : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? ", trigger" : ", solid"));
            engine::GameObject& holder = Object("holder");
            // The mover is a child so that the case that deactivates its parent has a parent to
            // act on. It sits at the origin, inside the target, and goes away with the holder in
            // Clear.
            engine::GameObject& mover = holder.CreateChild("mover");
            mover.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f});
            // The kinematic body makes the pair meet without any move by code; two colliders
            // without bodies would stay silent as scenery.
            Body(mover, RigidbodyType2D::Kinematic);
            engine::GameObject& target = BoxAt("target", {0, 0}, {1, 1}, trigger);
            Recorder& onMover = Record(mover);
            Recorder& onTarget = Record(target);
            Steps(3);
            const std::string kind = trigger ? "trigger" : "collision";
            ASSERT_EQ(onTarget.Count(kind + "Enter"), 1);
            ASSERT_EQ(onMover.Count(kind + "Enter"), 1);

            // The act may destroy either object, which would leave the plain references and their
            // recorders dangling. The weak handles tell afterwards which side may still be read.
            engine::Weak<engine::GameObject> keepMover(mover);
            engine::Weak<engine::GameObject> keepTarget(target);
            c.act(engine, mover, target);
            // Taken after the act and before any further step, as the mark from which late stays
            // are judged.
            const long long acted = physics.stepCount();
            Steps(4);
            // Destroys take effect at the end of the frame, which may hold one more step.
            auto noStayAfter = [acted](const Recorder& r, const std::string& call) {
                // A side without any stay passes. Otherwise its last stay decides: with the act at
                // step 3, a stay in step 4 is still allowed and one in step 5 fails.
                auto it = r.steps.find(call);
                return it == r.steps.end() || it->second.back() <= acted + 1;
            };
            if (keepMover) {
                EXPECT_EQ(onMover.Count(kind + "Exit"), c.moverExits);
                EXPECT_TRUE(noStayAfter(onMover, kind + "Stay"));
            }
            if (keepTarget) {
                EXPECT_EQ(onTarget.Count(kind + "Exit"), c.targetExits);
                EXPECT_TRUE(noStayAfter(onTarget, kind + "Stay"));
            }
            Clear();
        }
    }
}

// The box drops 0.2, from a bottom edge at -0.3 to the ground's top at -0.5, and rests there.
// Destroying only its body must end the contact on both sides while the collider remains in the
// world without an attached body.
TEST_F(ContactTest, RemovingTheBodyEndsItsContactsAndLeavesTheColliderFixed) {
    engine::GameObject& ground = BoxAt("ground", {0, -1}, {10, 1});
    engine::GameObject& box = BoxAt("box", {0, 0.2f});
    Body(box);
    Record(ground);
    Recorder& onBox = Record(box);
    Steps(30);
    ASSERT_EQ(Sorted(Take()), (Journal{"box.collisionEnter(ground)", "ground.collisionEnter(box)"}));
    engine.Destroy(*box.GetComponent<engine::Rigidbody2D>());
    Steps(5);
    // The box now rests as scenery against the ground: scenery meets scenery only once code moves it.
    EXPECT_EQ(Sorted(Take()), (Journal{"box.collisionExit(ground)", "ground.collisionExit(box)"}));
    EXPECT_EQ(box.GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.GetComponent<engine::Collider2D>()->IsInWorld());
    // Read after the exits have come, so that any stay in the following three steps shows that the
    // old contact is still being reported.
    const int stays = onBox.Count("collisionStay");
    Steps(3);
    EXPECT_EQ(onBox.Count("collisionStay"), stays);
}

TEST_F(ContactTest, TheLayerMatrixDecidesWhoMeets) {
    struct Case {
        int moverLayer;
        int targetLayer;
        bool meet;
    };
    // Only the pair 8 and 9 is switched off below. The row {9, 8} checks that the order of the two
    // does not matter, and the other rows that neighbouring entries of the matrix are untouched.
    const Case cases[] = {{0, 0, true}, {8, 9, false}, {9, 8, false},
                          {8, 8, true}, {8, 10, true}, {31, 9, true}};
    physics.SetGravity({0, 0});
    physics.SetLayerCollision(8, 9, false);
    EXPECT_FALSE(physics.GetLayerCollision(9, 8));
    EXPECT_TRUE(physics.GetLayerCollision(8, 8));
    for (const Case& c : cases) {
        for (bool trigger : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << c.moverLayer << " vs " << c.targetLayer << (trigger ? " trigger" : ""));
            engine::GameObject& target = BoxAt("target", {0, 0}, {1, 1}, trigger);
            // The layer is set after the collider was added, so the collider has to follow a later
            // change of its object's layer.
            target.SetLayer(c.targetLayer);
            engine::GameObject& mover = BoxAt("mover", {0.2f, 0}, {0.5f, 0.5f});
            mover.SetLayer(c.moverLayer);
            Body(mover, RigidbodyType2D::Kinematic);
            Record(target);
            Steps(2);
            // Only the target is recorded and stays are not journalled, so a meeting leaves
            // exactly one line and a pair kept apart leaves none.
            EXPECT_EQ(Take().size(), c.meet ? 1u : 0u);
            Clear();
        }
    }
}

TEST_F(ContactTest, ABallOnALayerThatDoesNotMeetTheGroundFallsThrough) {
    physics.SetLayerName(8, "Ground");
    physics.SetLayerName(9, "PrevBall");
    physics.SetLayerCollision(physics.NameToLayer("Ground"), physics.NameToLayer("PrevBall"), false);
    engine::GameObject& ground = BoxAt("ground", {0, -1}, {10, 1});
    ground.SetLayer(8);
    // The ball can rest at -0.5 + 0.25 = -0.25, so it falls 0.45 and touches the ground well
    // within the 40 steps.
    engine::GameObject& ball = BallAt("ball", {0, 0.2f}, 0.25f);
    Body(ball);
    Record(ball);
    Steps(40);
    ASSERT_EQ(Take(), (Journal{"ball.collisionEnter(ground)"}));
    // The layer changes while the two touch. The running contact must end with an exit, and the
    // ground must stop holding the ball up.
    ball.SetLayer(physics.NameToLayer("PrevBall"));  // as a ball that left play
    Steps(40);
    EXPECT_EQ(Take(), (Journal{"ball.collisionExit(ground)"}));
    EXPECT_LT(ball.transform().position().y, -2.0f);
    // The matrix changing back brings the meeting back for what overlaps then.
    ball.transform().SetPosition({0, -0.8f, 0});
    // The ball now spans y -1.05 to -0.55, inside the ground's -1.5 to -0.5. It was put there
    // while the pair was still ignored, so the enter can only come from the matrix change.
    physics.SetLayerCollision(8, 9, true);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"ball.collisionEnter(ground)"}));
}

// Handlers that destroy, disable and create things, on either side, in the enter call.
TEST_F(ContactTest, HandlersMayDestroyDisableAndCreateAnything) {
    // The action gets the test itself because handlers need its engine and its object builders;
    // self is the mover and other is the target's collider.
    struct Case {
        const char* name;
        std::function<void(ContactTest&, engine::GameObject& self, engine::Collider2D& other)> onEnter;
        Journal expected;  // of the whole run, sorted
    };
    const Case cases[] = {
        {"destroys the other object",
         [](ContactTest& t, engine::GameObject&, engine::Collider2D& o) { t.engine.Destroy(o.gameObject()); },
         {"mover.triggerEnter(target)", "mover.triggerExit(target)", "target.triggerEnter(mover)"}},
        {"destroys the other object at once",
         [](ContactTest& t, engine::GameObject&, engine::Collider2D& o) {
             // The target and its recorder are gone before the handler returns, so the target's
             // enter can be in the journal only if it was delivered before the mover's. Unlike
             // with Destroy, the mover is expected to hear no exit.
             t.engine.DestroyImmediate(o.gameObject());
         },
         {"mover.triggerEnter(target)", "target.triggerEnter(mover)"}},
        {"destroys its own object",
         [](ContactTest& t, engine::GameObject& self, engine::Collider2D&) { t.engine.Destroy(self); },
         {"mover.triggerEnter(target)", "target.triggerEnter(mover)", "target.triggerExit(mover)"}},
        {"deactivates its own object",
         [](ContactTest&, engine::GameObject& self, engine::Collider2D&) { self.SetActive(false); },
         {"mover.triggerEnter(target)", "target.triggerEnter(mover)", "target.triggerExit(mover)"}},
        {"disables the other's collider",
         [](ContactTest&, engine::GameObject&, engine::Collider2D& o) { o.SetEnabled(false); },
         {"mover.triggerEnter(target)", "mover.triggerExit(target)", "target.triggerEnter(mover)",
          "target.triggerExit(mover)"}},
        {"turns its own collider solid",
         [](ContactTest&, engine::GameObject& self, engine::Collider2D&) {
             // The pair goes on overlapping but changes its kind, so both sides get a trigger exit
             // and then a collision enter: three calls on each side, six lines in all.
             self.GetComponent<engine::Collider2D>()->SetTrigger(false);
         },
         {"mover.collisionEnter(target)", "mover.triggerEnter(target)", "mover.triggerExit(target)",
          "target.collisionEnter(mover)", "target.triggerEnter(mover)", "target.triggerExit(mover)"}},
        {"spawns a collider where it stands",
         [](ContactTest& t, engine::GameObject& self, engine::Collider2D&) {
             // The new box spans x 0.1 to 0.3, inside both mover and target. It has no recorder,
             // so only its partners write lines: a trigger enter from the mover, which is a
             // trigger, and a collision enter from the solid target.
             engine::GameObject& g = t.BoxAt("spawned", self.transform().position(), {0.2f, 0.2f});
             g.AddComponent<engine::Rigidbody2D>(RigidbodyType2D::Kinematic);
         },
         {"mover.triggerEnter(spawned)", "mover.triggerEnter(target)", "target.collisionEnter(spawned)",
          "target.triggerEnter(mover)"}},
    };
    physics.SetGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& target = BoxAt("target", {0, 0}, {1, 1});
        Record(target);
        engine::GameObject& mover = BoxAt("mover", {0.2f, 0}, {0.5f, 0.5f}, true);
        Body(mover, RigidbodyType2D::Kinematic);
        Recorder& onMover = Record(mover);
        bool done = false;
        engine::GameObject* self = &mover;
        // Captures locals of this loop pass by reference. Clear at the end of the pass destroys
        // the recorder before they go out of scope.
        onMover.then = [&](const std::string& call, engine::Collider2D* other) {
            // The name test keeps the enter of the spawned box from setting off the action, and
            // done limits it to one run per case.
            if (call == "triggerEnter" && other != nullptr && other->name() == "target" && !done) {
                // Set before the action runs, so an enter raised from inside it cannot start it a
                // second time.
                done = true;
                c.onEnter(*this, *self, *other);
            }
        };
        Steps(4);
        EXPECT_EQ(Sorted(Take()), c.expected);
        Clear();
    }
}

TEST_F(ContactTest, ListenersThatComeAndGoWhileTouching) {
    physics.SetGravity({0, 0});
    engine::GameObject& zone = BoxAt("zone", {0, 0}, {2, 2}, true);
    engine::GameObject& probe = BoxAt("probe", {0.2f, 0}, {0.5f, 0.5f});
    Body(probe, RigidbodyType2D::Kinematic);
    Recorder& first = Record(zone);
    Steps(3);
    ASSERT_EQ(Take(), (Journal{"zone.triggerEnter(probe)"}));
    Recorder& late = Record(zone);  // hears stays from now on, and the exit, but no enter
    Steps(3);
    EXPECT_EQ(late.Count("triggerStay"), 3);
    // Removes one of two listeners on the same object in the middle of a contact. The other must
    // go on with one stay per step, from 3 to 6, with none lost or doubled.
    engine.Destroy(first);
    Steps(3);
    EXPECT_EQ(late.Count("triggerStay"), 6);
    probe.transform().SetPosition({5, 0, 0});
    Steps(1);
    // One line, since only the late recorder is left on the zone; had the destroyed one still been
    // called, there would be two.
    EXPECT_EQ(Take(), (Journal{"zone.triggerExit(probe)"}));
    EXPECT_EQ(late.Count("triggerEnter"), 0);
}

TEST_F(ContactTest, TheBodysObjectHearsTheContactsOfTheCollidersBelowIt) {
    physics.SetGravity({0, 0});
    BoxAt("wall", {0, 0}, {1, 1});
    engine::GameObject& robot = Object("robot", {-3, 0});
    Body(robot, RigidbodyType2D::Kinematic);
    engine::GameObject& hand = robot.CreateChild("hand");
    // The hand starts at x -3 + 1 = -2, clear of the wall that spans -0.5 to 0.5. With the robot
    // at -1.4 it is at -0.4 and spans -0.65 to -0.15, so it overlaps the wall by 0.35.
    hand.transform().SetLocalPosition({1, 0, 0});
    hand.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f});
    Recorder& onRobot = Record(robot);
    Record(hand);
    Steps(1);
    robot.transform().SetPosition({-1.4f, 0, 0});  // the hand reaches into the wall
    Steps(1);
    EXPECT_EQ(Sorted(Take()), (Journal{"hand.collisionEnter(wall)", "robot.collisionEnter(wall)"}));
    // A solid meeting found by the engine's own test carries where and which way.
    const engine::Collision2D& c = onRobot.firstCollision.at("collisionEnter");
    // The robot has a body but no collider, so what it hears must name the hand's collider as its
    // own.
    EXPECT_EQ(c.ownCollider, hand.GetComponent<engine::Collider2D>());
    EXPECT_EQ(c.ownRigidbody, robot.GetComponent<engine::Rigidbody2D>());
    ASSERT_GE(c.pointCount, 1);
    // Left is the shortest way out: 0.35, against 0.75 up or down and 1.15 to the right.
    EXPECT_NEAR(c.normal.x, -1, 1e-3f);  // pushed back out, to the left
    EXPECT_GT(c.points[0].x, -0.5f);     // inside the overlap, x -0.5 to -0.15
    EXPECT_LT(c.points[0].x, -0.15f);
}

}  // namespace

namespace {

// Regression: a collider's pairs once lived in a vector whose removal moved the last entry into the gap;
// its exits went out from the back. The lists that replaced it must keep that order, and pair slots freed
// by one contact and taken by the next must report the new one, never the old.
TEST_F(ContactTest, ALeavingCollidersExitsKeepTheirOrderAcrossFreedAndReusedPairs) {
    engine::GameObject& zone = BoxAt("zone", {0, 0, 0}, {20, 4}, true);
    Record(zone);
    std::vector<engine::GameObject*> balls;
    // The balls stand at x -6, -3, 0, 3 and 6 with radius 0.5, all inside the zone and 2 apart, so
    // the zone is the only thing they touch.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& b =
            BallAt("ball" + std::to_string(i), {static_cast<float>(i) * 3 - 6, 0, 0}, 0.5f);
        Body(b).SetGravityScale(0);
        balls.push_back(&b);
    }
    Steps(2);
    // The zone's list as a vector with swap-and-pop would hold it, in the order the enters came.
    std::vector<std::string> list;
    for (const std::string& line : journal) {
        ASSERT_EQ(line.rfind("zone.triggerEnter(", 0), 0u) << line;
        // The prefix is 18 characters long and the closing bracket is one more, so
        // "zone.triggerEnter(ball3)" with its 24 characters gives substr(18, 5), which is "ball3".
        list.push_back(line.substr(18, line.size() - 19));
    }
    ASSERT_EQ(list.size(), 5u);
    auto removeFromList = [&list](const std::string& name) {
        auto it = std::find(list.begin(), list.end(), name);
        // Inside a lambda this returns from the lambda only, but it still keeps the lines below
        // from writing through the end iterator.
        ASSERT_NE(it, list.end());
        *it = list.back();
        list.pop_back();
    };
    struct Move {
        int ball;
        bool enable;
    };
    // Out of the middle, the front and the back; then back in, taking freed slots.
    const Move moves[] = {{2, false}, {0, false}, {4, false}, {2, true}, {0, true}};
    // If the enters came as ball0 to ball4, the list goes 0 1 4 3, then 3 1 4, then 3 1, then 3 1
    // 2 and ends as 3 1 2 0. The zone's exits must then name 0, 2, 1, 3.
    for (const Move& m : moves) {
        journal.clear();
        const std::string name = "ball" + std::to_string(m.ball);
        balls[static_cast<size_t>(m.ball)]->GetComponent<engine::Collider2D>()->SetEnabled(m.enable);
        Steps(2);
        ASSERT_EQ(journal,
                  Journal{"zone." + std::string(m.enable ? "triggerEnter(" : "triggerExit(") + name + ")"})
            << name;
        if (m.enable) {
            list.push_back(name);
        } else {
            removeFromList(name);
        }
    }
    journal.clear();
    // Ends the four remaining contacts in one step, which brings the order of the zone's own list
    // into view.
    zone.GetComponent<engine::Collider2D>()->SetEnabled(false);
    Steps(1);
    Journal expected;
    // The test comes before the decrement, so the body sees size - 1 down to 0 and the unsigned
    // index is not used after wrapping.
    for (size_t i = list.size(); i-- > 0;) {
        expected.push_back("zone.triggerExit(" + list[i] + ")");
    }
    EXPECT_EQ(journal, expected);
}

}  // namespace
