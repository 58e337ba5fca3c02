/*
 * Checks layer names and masks, and that components and scenes survive a physics world or a scene
 * being made and torn down around them. The tests build their own engine and world instead of
 * using the fixture, because when the world comes and goes is part of what they check. Their
 * journals are not emptied between phases, so later expectations include the earlier lines.
 */
#include "PhysicsTestKit.h"

#include "engine/render/ParticleSystem.h"

#include <memory>

namespace {

using engine::PhysicsWorld;
using physicstest::Journal;
using physicstest::Recorder;
using physicstest::Vec2;

TEST(PhysicsWorldTest, LayersHaveOptionalNames) {
    engine::Engine engine;
    PhysicsWorld physics(engine);
    EXPECT_EQ(physics.LayerName(0), "Default");
    EXPECT_EQ(physics.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(physics.NameToLayer("PrevBall"), -1);
    physics.SetLayerName(12, "PrevBall");
    EXPECT_EQ(physics.NameToLayer("PrevBall"), 12);
    // An unknown name adds no bit, so the mask is 1 + 4096 = 4097.
    EXPECT_EQ(physics.GetMask({"Default", "PrevBall", "nowhere"}), (1 << 0) | (1 << 12));
    EXPECT_EQ(physics.LayerName(40), "");
    EXPECT_EQ(physics.NameToLayer(""), -1);
    physics.SetLayerCollision(40, 1, false);  // out of range: ignored
    EXPECT_FALSE(physics.GetLayerCollision(40, 1));
    EXPECT_TRUE(physics.GetLayerCollision(31, 0));
}

// The world may come after the objects and go before them; what it leaves behind joins the next one.
TEST(PhysicsWorldTest, ComponentsOutliveAndPredateTheWorld) {
    engine::Engine engine;
    Journal journal;
    engine::GameObject& ground = engine.CreateObject("ground");
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<engine::BoxCollider2D>(Vec2{10, 1});
    ground.AddComponent<Recorder>(journal);
    engine::GameObject& ball = engine.CreateObject("ball");
    ball.AddComponent<engine::CircleCollider2D>(0.5f);
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.SetVelocity({0, -1});
    engine.StepFrames(10);  // no world: nothing moves
    // An exact comparison is right here: without a world nothing may write the position, whatever
    // velocity the body holds.
    EXPECT_EQ(ball.transform().position().y, 0);

    auto physics = std::make_unique<PhysicsWorld>(engine);
    engine.StepFrames(60);
    EXPECT_EQ(journal, (Journal{"ground.collisionEnter(ball)"}));
    EXPECT_NEAR(ball.transform().position().y, 0, 0.03f);
    EXPECT_TRUE(engine::ParticleSystem::collisionQuery());

    physics.reset();
    // The particle system's collision query exists only as long as the world does, so it must be
    // gone together with the world's pointer object.
    EXPECT_FALSE(engine::ParticleSystem::collisionQuery());
    EXPECT_EQ(engine.Find("PhysicsPointer"), nullptr);
    EXPECT_FALSE(ball.GetComponent<engine::Collider2D>()->IsInWorld());
    // Lifts the ball clear of the ground, so that the next world has to find a new landing.
    ball.transform().SetPosition({0, 3, 0});
    rb.SetVelocity({0, 0});
    rb.AddForce({0, 1});
    ground.GetComponent<engine::Collider2D>()->SetEnabled(false);  // no world to tell: nothing happens
    engine.StepFrames(10);
    // Must come before the next world is made, or the ball would find no ground to land on.
    ground.GetComponent<engine::Collider2D>()->SetEnabled(true);

    physics = std::make_unique<PhysicsWorld>(engine);
    engine.StepFrames(90);
    // Two enters and no exit between them: tearing down the first world ended the contact without
    // a call.
    EXPECT_EQ(journal, (Journal{"ground.collisionEnter(ball)", "ground.collisionEnter(ball)"}));
    // Takes effect at the end of the frame, so a single frame is enough for the ground to hear its
    // exit.
    engine.Destroy(ball);
    engine.StepFrames(1);
    EXPECT_EQ(journal.back(), "ground.collisionExit(ball)");
}

TEST(PhysicsWorldTest, ScenesBuiltAndUnloadedKeepTheWorldConsistent) {
    engine::Engine engine;
    PhysicsWorld physics(engine);
    Journal journal;
    engine.RegisterScene("Field", [&journal](engine::Scene& scene) {
        engine::GameObject& ground = scene.CreateObject("ground");
        ground.transform().SetPosition({0, -1, 0});
        ground.AddComponent<engine::BoxCollider2D>(Vec2{10, 1});
        // Balls of radius 0.4 stand 1 apart, which leaves gaps of 0.2, so they land on the ground
        // without touching each other.
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& ball = scene.CreateObject("ball");
            ball.transform().SetPosition({static_cast<float>(i) - 2, 0.5f, 0});
            ball.AddComponent<engine::CircleCollider2D>(0.4f);
            ball.AddComponent<engine::Rigidbody2D>();
            ball.AddComponent<Recorder>(journal);
        }
    });
    engine.LoadSceneNow("Field");
    engine.StepFrames(60);
    EXPECT_EQ(journal.size(), 5u);
    // Reloading destroys everything at the end of the frame; the balls' exits go nowhere (they are going).
    engine.ReloadActiveScene();
    engine.StepFrames(60);
    // Five landings from each load; an exit from the old balls would raise the count.
    EXPECT_EQ(journal.size(), 10u);
    for (const std::string& line : journal) {
        EXPECT_EQ(line, "ball.collisionEnter(ground)");
    }
}

}  // namespace
