#include "game/levels/dental/DentalBeautyBrokenTeeth.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/levels/dental/DentalBeautyKit.h"

namespace {

using engine::Vec3;

class DentalBeautyBrokenTeethTest : public DentalBeautyKit {
protected:
    DentalBeautyBrokenTeethTest() { AwaitStep(); }
};

// Held within 0.5 of its gap a piece snaps in at once; let go farther off it goes back to its place on the
// tray, however near it came.
TEST_F(DentalBeautyBrokenTeethTest, APieceSnapsInWithinHalfAUnitAndOtherwiseGoesBack) {
    const Vec3 home = At(Piece(1));
    EXPECT_NEAR(home.x, -7.0f, 1e-3) << "its place on the slid-in tray";
    const Vec3 gap = At(Gap(1));
    // Brought down on its gap's right, never nearer than 0.6.
    Press(home);
    MoveTo(gap + Vec3{0.6f, 2, 0});
    MoveTo(gap + Vec3{0.6f, 0, 0});
    Release();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(log.Contains("放开烂牙"));
    Seconds(0.4);
    EXPECT_NEAR(engine::Vec3::Distance(At(Piece(1)), home), 0, 1e-3);
    EXPECT_TRUE(log.Contains("其他物品2"));

    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        const Vec3 at = At(Gap(n));
        Press(At(Piece(n)));
        MoveTo(at + Vec3{0.49f, 2, 0});
        MoveTo(at + Vec3{0.49f, 0, 0});
        ASSERT_NE(engine.activeScene()->FindPath(SetPieceAt(n)), nullptr) << "snapped while still held";
        const engine::Transform& piece = Obj(SetPieceAt(n)).transform();
        EXPECT_NEAR(piece.localPosition().x, 0, 1e-4);
        EXPECT_NEAR(piece.localPosition().y, DentalBeautyBrokenTeeth::kSetLocal.y, 1e-4);
        MoveTo(at + Vec3{3, 2, 0});
        Release();
        EXPECT_NEAR(Obj(SetPieceAt(n)).transform().localPosition().y, DentalBeautyBrokenTeeth::kSetLocal.y,
                    1e-4)
            << "a set piece never moves again";
        // "烂牙3" draws one lower than the others.
        EXPECT_EQ(Obj(SetPieceAt(n)).GetComponent<engine::SpriteRenderer>()->sortingOrder, n == 3 ? 12 : 13);
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(log.Count("拼上烂牙"), 2u);
}

class DentalBeautyLaserTest : public DentalBeautyBrokenTeethTest {
protected:
    DentalBeautyLaserTest() {
        SetAll();
        AwaitStep();
    }
    float y(int n) { return Obj(SetPieceAt(n)).transform().localPosition().y; }
};

// 0.1 units a second of light: from 0.15 the piece is bonded after 1 s in all. Shorter shining leaves it
// part sunk, and it goes on from there when the light comes back.
TEST_F(DentalBeautyLaserTest, ShortShiningLeavesAPiecePartSunkAndItResumes) {
    ASSERT_EQ(count(), 3);
    ShineOn(At(SetPieceAt(1)));
    Seconds(0.5);
    Release();
    EXPECT_FLOAT_EQ(Obj("修复/激光架").transform().position().y, -10.0f) << "the holder dropped away";
    const float partly = y(1);
    EXPECT_LT(partly, 0.15f - 0.03f);
    EXPECT_GT(partly, 0.05f + 0.03f);
    EXPECT_EQ(count(), 3);
    Seconds(1);
    EXPECT_EQ(y(1), partly) << "no light, no sinking";

    ShineOn(At(SetPieceAt(1)));
    EXPECT_TRUE(Until([&] { return count() == 4; }, 1));
    EXPECT_LE(y(1), DentalBeautyBrokenTeeth::kBondedY);
    EXPECT_GT(y(1), DentalBeautyBrokenTeeth::kBondedY - 0.01f);
    Seconds(1);
    Release();
    EXPECT_EQ(count(), 4) << "bonded once";
    EXPECT_TRUE(log.Contains("激光烂牙"));
}

// A piece whose sinking stops exactly at the bonding height would qualify again on the next step of light.
TEST_F(DentalBeautyLaserTest, APieceLeftAtTheBondingHeightReportsBondedOnce) {
    ShineOn(At(SetPieceAt(2)));
    ASSERT_TRUE(Until([&] { return count() == 4; }, 2));
    engine::Transform& piece = Obj(SetPieceAt(2)).transform();
    piece.SetLocalPosition({0, DentalBeautyBrokenTeeth::kBondedY, 0});
    Seconds(1);
    Release();
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(Get<DentalBeautyBrokenTeeth>(SetPieceAt(2)).bonded());
}

}  // namespace
