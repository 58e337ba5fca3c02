/*
 * Plays the cold-food branch of the dental level through simulated taps and drags, from the choice
 * of cold food to the panel that returns at the end. A run passes through fixed stages: the tooth
 * trembles, the cold mouth opens, the lens finds the quilt and the sun, and then a nine-piece
 * puzzle takes over. The fixture's helpers follow that order, so ChooseCold has to run before
 * Search or FindBoth, and PlacePiece needs a piece that is already on the tray. The two tests of
 * random placement skip the stages and activate the objects directly after seeding the engine's
 * generator.
 */
#include <algorithm>
#include <set>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/hints/ToolClickHint.h"
#include "game/levels/dental/FoodHealthMouseManager.h"
#include "game/levels/dental/FoodHeathJigsaw.h"
#include "game/levels/dental/FoodHeathJigsawManager.h"
#include "game/levels/dental/FoodHeathMaskMove.h"
#include "tests/game/levels/dental/FoodHealthKit.h"

namespace {

using engine::Vec3;

constexpr const char* kCold = "口腔/冷口腔背景";
constexpr const char* kLens = "口腔/冷口腔背景/放大镜";
constexpr const char* kQuilt = "口腔/冷口腔背景/被子";
constexpr const char* kSun = "口腔/冷口腔背景/藏着的太阳";
constexpr const char* kPuzzle = "口腔/冷口腔背景/被子拼图";

// The accessors look their component up by path on each call. Tests that reload the scene in a
// loop depend on this, since a reference kept across a reload would point into the old scene.
class FoodHealthColdTest : public FoodHealthKit {
protected:
    FoodHeathMaskMove& lens() { return Get<FoodHeathMaskMove>(kLens); }
    FoodHeathJigsawManager& puzzle() { return Get<FoodHeathJigsawManager>(kPuzzle); }
    // Piece names count from 1 while the manager's ran holds 0 to 8, so callers add 1: an entry of
    // 4 means piece 5.
    std::string Piece(int n) { return std::string(kPuzzle) + "/拼图块/" + std::to_string(n); }
    Vec3 Place(int n) { return At(std::string(kPuzzle) + "/拼图底板/位" + std::to_string(n)); }
    // The index selects a role: 0 and 1 are the quilt's hiding places, 2 and 3 the sun's, 4 to 6
    // the tray, and 7 and 8 the corners that found things fly to.
    Vec3 Spot(int index) { return At(std::string(kCold) + "/点位/点位" + std::to_string(index)); }

    void ChooseCold() {
        OpenMouthStage();
        TapUI("食物选择/冷食品");
        Seconds(1.6);  // "Trembling" once, then the cold mouth
    }
    /// Drags the lens onto `target`, lets go, and taps the lens there.
    void Search(Vec3 target) {
        Drag(At(kLens), target, 2);
        Tap(target);
    }
    // The puzzle opens 2 s after the second find, so the wait at the end leaves it open but its
    // pieces not yet on the tray.
    void FindBoth() {
        Search(At(kQuilt));
        Search(At(kSun));
        Seconds(2.1);
    }
    /// Pieces now waiting on the tray (shown and not yet placed).
    std::vector<int> Waiting() {
        std::vector<int> out;
        // The result comes out in rising piece number, not in tray order, so a caller has to sort
        // its expected list before comparing.
        for (int n = 1; n <= 9; ++n) {
            engine::GameObject& p = Obj(Piece(n));
            if (p.activeInHierarchy() && p.GetComponent<FoodHeathJigsaw>()->isactive) {
                out.push_back(n);
            }
        }
        return out;
    }
    // The drag ends exactly on the piece's place, well inside the snap distance of 1, so the piece
    // is placed whatever its number.
    void PlacePiece(int n) {
        Drag(At(Piece(n)), Place(n), 2);
        Seconds(0.6);  // the snap's punch
    }
};

TEST_F(FoodHealthColdTest, ColdFoodChillsTheToothThenShowsTheColdMouth) {
    OpenMouthStage();
    TapUI("食物选择/冷食品");
    EXPECT_TRUE(log.Contains("冷的食品会让牙齿感冒"));
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Trembling");
    // The cold mouth must still be closed right after the tap; it replaces the tooth only when the
    // trembling has played.
    EXPECT_FALSE(Obj(kCold).activeSelf());
    Seconds(1.6);
    EXPECT_TRUE(Obj(kCold).activeSelf());
    EXPECT_FALSE(Obj("口腔/牙齿").activeSelf());
}

// Each hidden thing takes one of its two places, either as likely.
TEST_F(FoodHealthColdTest, TheHiddenThingsTakeOneOfTheirTwoPlaces) {
    int quiltFirst = 0;
    int sunFirst = 0;
    // An even draw gives about 20 out of 40, and the checks accept 6 to 34. The seeds are fixed at
    // 100 to 139, so the outcome does not vary between runs.
    constexpr int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        // Seeding comes before the load so that draws made while the scene starts already follow
        // this run's seed.
        engine.random().Seed(static_cast<std::uint64_t>(run) + 100);
        engine.LoadSceneNow("食物健康");
        Frames(1);
        Obj("口腔").SetActive(true);
        Obj(kCold).SetActive(true);
        Frames(1);
        const Vec3 quilt = At(kQuilt);
        const Vec3 sun = At(kSun);
        ASSERT_TRUE(Vec3::Distance(quilt, Spot(0)) < 1e-4f || Vec3::Distance(quilt, Spot(1)) < 1e-4f);
        ASSERT_TRUE(Vec3::Distance(sun, Spot(2)) < 1e-4f || Vec3::Distance(sun, Spot(3)) < 1e-4f);
        quiltFirst += Vec3::Distance(quilt, Spot(0)) < 1e-4f ? 1 : 0;
        sunFirst += Vec3::Distance(sun, Spot(2)) < 1e-4f ? 1 : 0;
    }
    EXPECT_GT(quiltFirst, 5);
    EXPECT_LT(quiltFirst, kRuns - 5);
    EXPECT_GT(sunFirst, 5);
    EXPECT_LT(sunFirst, kRuns - 5);
}

// Where the lens is left before the tap decides what is found: within 0.5 of the thing, and only once.
TEST_F(FoodHealthColdTest, TheLensFindsOnlyWhatItRestsOn) {
    // The offsets 0.4 and 0.6 lie on either side of the 0.5 limit, one along x and the other along
    // y.
    struct Case {
        const char* name;
        Vec3 offset;  // from the quilt
        bool found;
    };
    const Case cases[] = {
        {"on the quilt", {0, 0, 0}, true},
        {"0.4 away", {0.4f, 0, 0}, true},
        {"0.6 away", {0, 0.6f, 0}, false},
        {"far off", {3, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow("食物健康");
        Frames(1);
        log.Clear();
        ChooseCold();
        // Read before the search, because the quilt leaves this place once it is found and the
        // second tap must still go to the old spot.
        const Vec3 home = At(kQuilt);
        Drag(At(kLens), home + c.offset, 2);
        EXPECT_FALSE(log.Contains("找到被子")) << "letting go finds nothing";
        Tap(home + c.offset);
        EXPECT_EQ(log.Contains("找到被子"), c.found);
        EXPECT_EQ(lens().quiltb, c.found);
        EXPECT_EQ(lens()._jigsawcount, c.found ? 1 : 0);
        Tap(home + c.offset);
        EXPECT_EQ(lens()._jigsawcount, c.found ? 1 : 0) << "a thing is found only once";
        EXPECT_FALSE(lens().sunb);
    }
}

// Letting go finds nothing: a lens left on a hidden thing tells the child to tap it, and only then.
TEST_F(FoodHealthColdTest, TheLensAsksForATapWhileItRestsOnAHiddenThing) {
    ChooseCold();
    const Vec3 quilt = At(kQuilt);
    EXPECT_FALSE(ToolClickHint::Has(Obj(kLens)));
    // Three units away is far beyond the finding distance, so this drop shows that moving the lens
    // does not bring up the hint by itself.
    Drag(At(kLens), quilt + Vec3{3, 0, 0}, 2);
    EXPECT_FALSE(ToolClickHint::Has(Obj(kLens))) << "nothing under the lens";
    Drag(At(kLens), quilt, 2);
    ASSERT_TRUE(ToolClickHint::Has(Obj(kLens)));
    Frames(1);
    EXPECT_TRUE(Obj(std::string(kLens) + "/" + ToolClickHint::kName).activeInHierarchy());
    Drag(At(kLens), quilt + Vec3{3, 0, 0}, 2);
    EXPECT_FALSE(ToolClickHint::Has(Obj(kLens))) << "moved away";
    Drag(At(kLens), quilt, 2);
    Tap(quilt);
    EXPECT_TRUE(lens().quiltb);
    EXPECT_FALSE(ToolClickHint::Has(Obj(kLens))) << "found: nothing left to tap there";
    Drag(At(kLens), At(kSun), 2);
    EXPECT_TRUE(ToolClickHint::Has(Obj(kLens))) << "the sun is still hidden";
}

TEST_F(FoodHealthColdTest, AFoundThingFliesToItsCornerAndComesToTheFront) {
    ChooseCold();
    Search(At(kQuilt));
    // The sorting order changes at once, while position and scale are reached during the flight.
    // The quilt ends at spot 7 at half size and the sun at spot 8 at 0.2.
    EXPECT_EQ(Get<engine::SpriteRenderer>(kQuilt).sortingOrder, 30);
    Seconds(1.0);
    EXPECT_LT(Vec3::Distance(At(kQuilt), Spot(7)), 1e-3f);
    EXPECT_NEAR(Obj(kQuilt).transform().localScale().x, 0.5f, 1e-3);
    Search(At(kSun));
    EXPECT_TRUE(log.Contains("找到太阳"));
    EXPECT_EQ(Get<engine::SkeletonFigure>(kSun).sortingOrder(), 30);
    Seconds(1.0);
    EXPECT_LT(Vec3::Distance(At(kSun), Spot(8)), 1e-3f);
    EXPECT_NEAR(Obj(kSun).transform().localScale().x, 0.2f, 1e-3);
    EXPECT_FALSE(Obj(kPuzzle).activeSelf());
    Seconds(1.1);  // 2 s after the second find
    EXPECT_TRUE(Obj(kPuzzle).activeSelf());
    EXPECT_FALSE(Obj(kQuilt).activeSelf());
    EXPECT_FALSE(Obj(kSun).activeSelf());
    EXPECT_FALSE(Obj(kLens).activeSelf());
}

TEST_F(FoodHealthColdTest, BothThingsUnderTheLensAreFoundInOneTap) {
    ChooseCold();
    // With the sun 0.3 to the right of the quilt and the lens at 0.15, each is 0.15 from the lens,
    // so a single tap has both in range.
    Obj(kSun).transform().SetPosition(At(kQuilt) + Vec3{0.3f, 0, 0});
    Search(At(kQuilt) + Vec3{0.15f, 0, 0});
    EXPECT_TRUE(lens().quiltb);
    EXPECT_TRUE(lens().sunb);
    EXPECT_EQ(lens()._jigsawcount, 2);
    Seconds(2.1);
    EXPECT_TRUE(Obj(kPuzzle).activeSelf());
}

TEST_F(FoodHealthColdTest, PiecesComeThreeAtATimeInARandomOrderEachOnce) {
    ChooseCold();
    FindBoth();
    // This reference into the manager stays usable because the scene is not reloaded during the
    // test.
    const std::vector<int>& order = puzzle().ran;
    // Nine entries, all different, with 0 the smallest and 8 the largest, can only be a
    // permutation of 0 to 8.
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 9u);
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 0);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), 8);

    Seconds(1.3);  // 0.7 s at their places, 0.5 s to the tray
    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE(batch);
        std::vector<int> expected;
        for (int k = 0; k < 3; ++k) {
            // Batch 1, for example, takes entries 3, 4 and 5 of the order and turns them into
            // piece numbers.
            expected.push_back(order[static_cast<size_t>(batch * 3 + k)] + 1);
        }
        std::vector<int> waiting = Waiting();
        std::vector<int> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(waiting, sorted);
        for (int k = 0; k < 3; ++k) {
            // Tray places follow the draw and not the piece number: the first piece of a batch
            // lies at spot 4, the third at spot 6.
            EXPECT_LT(Vec3::Distance(At(Piece(expected[static_cast<size_t>(k)])), Spot(4 + k)), 1e-3f);
            EXPECT_NEAR(Obj(Piece(expected[static_cast<size_t>(k)])).transform().localScale().x, 0.7f, 1e-3);
        }
        PlacePiece(expected[0]);
        PlacePiece(expected[1]);
        EXPECT_EQ(Waiting().size(), 1u) << "no new batch before the last piece of this one";
        PlacePiece(expected[2]);
        // Gives the next batch time to appear and reach the tray; after the third batch there is
        // nothing more to come.
        Seconds(1.3);
    }
    EXPECT_EQ(puzzle().completecount, 9);
    EXPECT_EQ(log.Count("完成一个拼图"), 9u);
}

TEST_F(FoodHealthColdTest, TheOrderDiffersFromRunToRun) {
    std::set<std::vector<int>> orders;
    std::set<int> firsts;
    for (int run = 0; run < 12; ++run) {
        engine.random().Seed(static_cast<std::uint64_t>(run) + 7);
        engine.LoadSceneNow("食物健康");
        Frames(1);
        Obj("口腔").SetActive(true);
        Obj(kCold).SetActive(true);
        Obj(kPuzzle).SetActive(true);
        Frames(1);
        orders.insert(puzzle().ran);
        firsts.insert(puzzle().ran.front());
        // Waiting looks at whether a piece is shown, not where it is, so three count already
        // although they have not had time to reach the tray.
        EXPECT_EQ(Waiting().size(), 3u);
    }
    // At least 11 of the 12 orders must differ. The first entries are checked separately, since
    // orders could differ and still begin with the same piece.
    EXPECT_GT(orders.size(), 10u);
    EXPECT_GT(firsts.size(), 3u);
}

TEST_F(FoodHealthColdTest, APieceDroppedAwayFromItsPlaceGoesBackToTheTray) {
    ChooseCold();
    FindBoth();
    Seconds(1.3);
    // The second entry of the order is the piece on the middle tray place, spot 5.
    const int n = puzzle().ran[1] + 1;
    const std::string piece = Piece(n);
    const Vec3 spot = Spot(5);
    ASSERT_LT(Vec3::Distance(At(piece), spot), 1e-3f);
    // Anywhere farther than 1 from its place, even on another piece's place.
    // One jump, so that the way there crosses no place the piece could snap into.
    const Vec3 wrong = Place(n == 5 ? 1 : 5);
    Press(spot);
    MoveTo(spot, wrong, 1);
    Frames(2);
    Release(wrong);
    EXPECT_TRUE(log.Contains("放开拼图"));
    EXPECT_TRUE(Obj(piece).GetComponent<FoodHeathJigsaw>()->isactive);
    EXPECT_FALSE(Obj(std::string(kPuzzle) + "/拼图提示/提示" + std::to_string(n)).activeSelf());
    // Half a second is enough for the way back, and the piece must also have its tray scale of 0.7
    // again.
    Seconds(0.5);
    EXPECT_LT(Vec3::Distance(At(piece), spot), 1e-3f);
    EXPECT_NEAR(Obj(piece).transform().localScale().x, 0.7f, 1e-3);
}

TEST_F(FoodHealthColdTest, APieceSnapsInWhileStillHeldAndStaysThere) {
    ChooseCold();
    FindBoth();
    Seconds(1.3);
    const int n = puzzle().ran[0] + 1;
    const std::string piece = Piece(n);
    const Vec3 from = At(piece);
    Press(from);
    // Stops 0.9 from the place, just inside the snap distance, with the pointer still down. The
    // twenty small steps bring the piece in gradually.
    MoveTo(from, Place(n) + Vec3{0.9f, 0, 0}, 20);
    auto& jigsaw = Get<FoodHeathJigsaw>(piece);
    EXPECT_FALSE(jigsaw.isactive) << "within 1 of its place it snaps in at once";
    EXPECT_EQ(Get<engine::SpriteRenderer>(piece).sortingOrder, 25);
    EXPECT_TRUE(Obj(std::string(kPuzzle) + "/拼图提示/提示" + std::to_string(n)).activeSelf());
    // The pointer goes on moving and lets go far away; a piece that still followed it would end up
    // near (6, -3).
    MoveTo(Place(n), {6, -3, 0});
    Release({6, -3, 0});
    Seconds(0.8);
    EXPECT_LT(Vec3::Distance(At(piece), Place(n)), 1e-3f) << "a placed piece never moves again";
    EXPECT_NEAR(Obj(piece).transform().localScale().x, 1, 1e-3);
    // The order is 25 during the snap and 24 once the piece has settled, which leaves it below one
    // that is just snapping in.
    EXPECT_EQ(Get<engine::SpriteRenderer>(piece).sortingOrder, 24);
    EXPECT_EQ(puzzle().completecount, 1);
    // The snap has already ended the drag, so the later release must not count as putting a piece
    // down.
    EXPECT_FALSE(log.Contains("放开拼图"));
}

TEST_F(FoodHealthColdTest, TheLastPieceWarmsTheToothAndFinishesTheColdBranch) {
    ChooseCold();
    FindBoth();
    Seconds(1.3);
    for (int batch = 0; batch < 3; ++batch) {
        for (int k = 0; k < 3; ++k) {
            PlacePiece(puzzle().ran[static_cast<size_t>(batch * 3 + k)] + 1);
        }
        Seconds(1.3);
    }
    EXPECT_TRUE(log.Contains("完成被子拼图"));
    auto& manager = Get<FoodHealthMouseManager>("口腔");
    // PlacePiece's 0.6 s and the 1.3 s above make about 1.9 s since the last snap, so the manager
    // has not yet been told.
    EXPECT_EQ(manager.jigsawcount, 0);
    Seconds(0.8);  // 2 s after the last piece
    EXPECT_TRUE(log.Contains("拼图完成"));
    EXPECT_EQ(manager.jigsawcount, 1);
    EXPECT_EQ(manager.levelcount, 1);
    EXPECT_FALSE(Obj(kCold).activeSelf());
    EXPECT_TRUE(Obj("口腔/太阳").activeSelf());
    EXPECT_TRUE(Obj("口腔/牙齿").activeSelf());
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Warm");
    Seconds(2.1);
    EXPECT_FALSE(Obj("口腔/太阳").activeSelf());
    EXPECT_TRUE(Obj("食物选择").activeSelf());
    // Only the finished branch loses its button; the hot one must stay open, because the level
    // needs both.
    EXPECT_FALSE(Get<engine::Button>("食物选择/冷食品").interactable());
    EXPECT_TRUE(Get<engine::Button>("食物选择/热食品").interactable());
}

}  // namespace
