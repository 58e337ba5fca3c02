#include "game/levels/dental/MoveItemBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/levels/dental/DentalToolTestKit.h"

namespace {

using dentaltest::DentalToolTest;
using dentaltest::Near;
using dentaltest::Vec3;

TEST(Utf8CharacterAtTest, CountsCharactersNotBytes) {
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t index;
        std::optional<std::string_view> character;
    };
    const Case cases[] = {
        {"ASCII", "0123456789", 6, "6"},
        {"Chinese", "牙齿工具一号甲", 6, "甲"},
        {"mixed", "ab牙齿cd号e", 6, "号"},
        {"byte 6 is the 'A'", "槽位A12345", 6, "4"},
        {"byte 6 is the 'X', but three characters only", "牙齿X", 6, std::nullopt},
        {"short Chinese", "短名字", 6, std::nullopt},
        {"empty", "", 0, std::nullopt},
        {"the first character", "牙", 0, "牙"},
        {"four-byte characters", "😀😀😀😀😀😀😀", 6, "😀"},
        {"stray bytes count one each", "\377\376abcde", 6, "e"},
        {"so does each byte of a cut-off sequence", "ab\347\224cdefg", 6, "e"},
        {"a cut-off sequence at the end", "abcdef\347\224", 6, "\347"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CharacterAt(c.text, c.index), c.character);
    }
}

TEST(Utf8CharacterAtTest, ShortNamesNeverShareTheSeventhCharacter) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool same;
    };
    const Case cases[] = {
        {"牙齿工具一号甲", "槽位点一二三甲", true},
        {"牙齿工具一号甲", "槽位点一二三甲的第二个", true},
        {"牙齿工具一号甲", "槽位点一二三乙", false},
        {"牙齿工具一号甲", "槽位工作台XY", false},  // the same seventh byte
        {"Tool_A_1", "Slot_AX", false},
        {"Tool_AX1", "Slot_BX", true},
        {"牙齿X", "abcdefX", false},
        {"short", "short", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(SameCharacterAt(c.a, c.b, 6), c.same);
        EXPECT_EQ(SameCharacterAt(c.b, c.a, 6), c.same);
    }
}

// Opens the tool's state to the tests, and notes when the settling operations run.
class TestTool : public MoveItemBase {
public:
    using MoveItemBase::IsCanMove;
    using MoveItemBase::IsTrue;
    using MoveItemBase::ItemParent;
    using MoveItemBase::OriginScale;
    using MoveItemBase::OriginSortingOrder;
    using MoveItemBase::PosCount;
    using MoveItemBase::StartPos;

    std::vector<double> recovered;  // game time of each call
    std::vector<double> completed;

protected:
    void Recover() override {
        recovered.push_back(engine().time().time);
        MoveItemBase::Recover();
    }
    void Complete() override {
        completed.push_back(engine().time().time);
        MoveItemBase::Complete();
    }
};

class MoveItemBaseTest : public DentalToolTest {
protected:
    static constexpr const char* kToolName = "牙齿工具一号甲";
    static constexpr Vec3 kHome{-4, -2, 0};
    static constexpr Vec3 kScale{0.8f, 0.8f, 1};
    static constexpr Vec3 kGrown{1.0f, 1.0f, 1.2f};
    static constexpr Vec3 kSlotAt{3, 1, 0};
    static constexpr Vec3 kOffest{0.5f, -0.5f, 7};  // z is not used
    static constexpr int kSortingOrder = 3;
    // Where the five slot points of a tool sit around the slot; the held tool covers them all.
    static constexpr Vec3 kPointOffsets[] = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {-0.2f, 0.2f}, {0.2f, 0.2f}, {}};

    MoveItemBaseTest() { MakeTool(); }

    /// A fresh scene with the tool at home and its slot, past the tool's first frame.
    void MakeTool() {
        NewScene();
        slot = &Object("牙槽", kSlotAt);
        obj = &Object(kToolName, kHome);
        obj->transform().SetLocalScale(kScale);
        obj->AddComponent<engine::SpriteRenderer>().sortingOrder = kSortingOrder;
        obj->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}).SetTrigger(true);
        tool = &obj->AddComponent<TestTool>();
        tool->Offest = kOffest;
        tool->ItemPos = slot;
        Frames(1);
    }
    /// The `i`th slot point of the tool: its name shares the tool's seventh character.
    engine::GameObject& MatchingPoint(int i, bool active = true) {
        return Point("槽位点一二三甲" + std::to_string(i), kSlotAt + kPointOffsets[i], active);
    }
    static Vec3 PointerFor(Vec3 toolAt) { return {toolAt.x - kOffest.x, toolAt.y - kOffest.y, 0}; }
    /// Presses on the tool and drags it until it is at `to`, still held.
    void DragTo(Vec3 to) {
        Press(obj->transform().position());
        Hold(PointerFor(to), 3);
    }
    void ReleaseHere() { Release(PointerFor(obj->transform().position())); }
    int sortingOrder() const { return obj->GetComponent<engine::SpriteRenderer>()->sortingOrder; }
    Vec3 position() const { return obj->transform().position(); }
    Vec3 scale() const { return obj->transform().localScale(); }

    engine::GameObject* slot = nullptr;
    engine::GameObject* obj = nullptr;
    TestTool* tool = nullptr;
};

TEST_F(MoveItemBaseTest, WhileHeldFollowsThePointerOnTopAndEnlarged) {
    EXPECT_TRUE(tool->IsCanMove);
    EXPECT_TRUE(Near(tool->StartPos, kHome));
    EXPECT_TRUE(Near(tool->OriginScale, kScale));
    EXPECT_EQ(tool->OriginSortingOrder, kSortingOrder);

    Press(kHome);
    Hold({1, 2, 0});
    EXPECT_TRUE(Near(position(), {1.5f, 1.5f, 0}));
    EXPECT_EQ(sortingOrder(), 10);
    Hold({-1, 0, 0}, FramesOf(0.2f));
    EXPECT_TRUE(Near(position(), {-0.5f, -0.5f, 0}));
    EXPECT_TRUE(Near(scale(), kGrown));
}

// Anything short of four matching points springs the tool back: 0.3 s to its scale, 0.5 s to its place.
TEST_F(MoveItemBaseTest, AFreeToolReleasedAnywhereElseSpringsHome) {
    struct Case {
        const char* name;
        int matching;
        std::vector<std::string> others;  // slot points of other tools, at the same place
    };
    const Case cases[] = {
        {"away from slot points", 0, {}},
        {"over three matching points", 3, {}},
        {"over three matching points and one of another tool", 3, {"槽位点一二三乙"}},
        {"over four points of another tool",
         0,
         {"槽位点一二三乙1", "槽位点一二三乙2", "槽位点一二三乙3", "槽位点一二三乙4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTool();
        for (int i = 0; i < c.matching; ++i) {
            MatchingPoint(i);
        }
        for (size_t i = 0; i < c.others.size(); ++i) {
            Point(c.others[i], kSlotAt + kPointOffsets[3 - i]);
        }
        DragTo(kSlotAt);
        Hold(PointerFor(kSlotAt), 3);
        EXPECT_EQ(tool->PosCount, c.matching);

        ReleaseHere();  // frame 1 of the way back
        EXPECT_TRUE(log.Contains("安装错误"));
        EXPECT_TRUE(tool->IsCanMove);
        Frames(FramesOf(0.25f) - 1);
        EXPECT_GT(scale().x, kScale.x + 1e-3f);
        Frames(FramesOf(0.05f));
        EXPECT_TRUE(Near(scale(), kScale));
        Frames(FramesOf(0.15f));
        EXPECT_FALSE(Near(position(), kHome));
        Frames(FramesOf(0.05f));
        EXPECT_TRUE(Near(position(), kHome));
        EXPECT_EQ(obj->parent(), nullptr);
        EXPECT_EQ(tool->PosCount, 0);  // it left every point on the way
        EXPECT_EQ(finish->count, 0);
    }
}

TEST_F(MoveItemBaseTest, ALockedToolIgnoresTheRelease) {
    struct Case {
        const char* name;
        int matching;
    };
    for (const Case& c : {Case{"away from slot points", 0}, Case{"over four matching points", 4}}) {
        SCOPED_TRACE(c.name);
        MakeTool();
        for (int i = 0; i < c.matching; ++i) {
            MatchingPoint(i);
        }
        DragTo(kSlotAt);
        Hold(PointerFor(kSlotAt), FramesOf(0.2f));
        ASSERT_TRUE(Near(scale(), kGrown));
        tool->IsCanMove = false;  // as a level locks a tool while it is held
        Hold({-2, 0, 0}, 3);
        EXPECT_TRUE(Near(position(), kSlotAt));
        Release({-2, 0, 0});
        Frames(FramesOf(1));
        EXPECT_TRUE(Near(position(), kSlotAt));
        EXPECT_TRUE(Near(scale(), kGrown));
        EXPECT_EQ(obj->parent(), nullptr);
        EXPECT_FALSE(log.Contains("安装错误"));
        EXPECT_TRUE(tool->recovered.empty());
        EXPECT_EQ(finish->count, 0);
    }
}

TEST_F(MoveItemBaseTest, TheFourthMatchingPointChoosesTheSlotAndTheReleaseInstalls) {
    std::vector<engine::GameObject*> points;
    for (int i = 0; i < 4; ++i) {
        points.push_back(&MatchingPoint(i, false));
    }
    DragTo(kSlotAt);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        points[static_cast<size_t>(i)]->SetActive(true);
        Hold(PointerFor(kSlotAt), 2);
        EXPECT_TRUE(tool->IsTrue);
        EXPECT_EQ(tool->PosCount, i + 1);
        EXPECT_EQ(tool->ItemParent.Get(), i == 3 ? slot : nullptr);
    }

    ReleaseHere();
    const double releasedAt = engine.time().time;
    EXPECT_FALSE(tool->IsCanMove);
    EXPECT_EQ(obj->parent(), slot);
    EXPECT_TRUE(Near(obj->transform().localPosition(), {0, 0, 0}));
    EXPECT_FALSE(log.Contains("安装错误"));

    Frames(FramesOf(0.3f));
    EXPECT_EQ(finish->count, 0);
    EXPECT_EQ(sortingOrder(), 10);
    Frames(FramesOf(0.15f));
    ASSERT_EQ(tool->recovered.size(), 1u);
    ASSERT_EQ(tool->completed.size(), 1u);
    EXPECT_NEAR(tool->recovered[0] - releasedAt, 0.1, 0.05);  // the grow tween of the last drag step
    EXPECT_NEAR(tool->completed[0] - releasedAt, 0.4, 0.05);  // then the 0.3 s shrink
    EXPECT_EQ(finish->count, 1);
    EXPECT_TRUE(finish->allWithoutPayload);
    EXPECT_TRUE(log.Contains(kToolName));
    EXPECT_TRUE(Near(scale(), kScale));
    EXPECT_EQ(sortingOrder(), kSortingOrder);

    // Locked for good: it stays in the slot and finishes only once.
    DragTo({-3, 0, 0});
    ReleaseHere();
    Frames(FramesOf(1));
    EXPECT_EQ(obj->parent(), slot);
    EXPECT_TRUE(Near(position(), kSlotAt));
    EXPECT_EQ(finish->count, 1);
}

// Children grab a tool again while it still flies home: the way home must not pull it out of the hand.
TEST_F(MoveItemBaseTest, AToolGrabbedWhileItSpringsHomeFollowsThePointerAndInstalls) {
    for (int i = 0; i < 4; ++i) {
        MatchingPoint(i);
    }
    DragTo({0, -3, 0});
    ReleaseHere();
    Frames(3);
    DragTo(kSlotAt);  // well within the 0.5 s way home
    EXPECT_TRUE(Near(position(), kSlotAt));
    Hold(PointerFor(kSlotAt), 2);
    EXPECT_EQ(tool->PosCount, 4);
    ReleaseHere();
    EXPECT_EQ(obj->parent(), slot);
    EXPECT_EQ(log.Count("安装错误"), 1u);
}

// A tap (press and release with no drag step between) over the slot has no grow tween to wait for.
TEST_F(MoveItemBaseTest, ATapOverFourPointsStillSettles) {
    for (int i = 0; i < 4; ++i) {
        MatchingPoint(i);
    }
    DragTo(kSlotAt);
    tool->IsCanMove = false;  // the level holds it there a moment
    ReleaseHere();
    Frames(FramesOf(0.5f));
    tool->IsCanMove = true;
    Press(position());
    ReleaseHere();
    EXPECT_EQ(obj->parent(), slot);
    Frames(FramesOf(0.35f));
    EXPECT_EQ(tool->completed.size(), 1u);
    EXPECT_EQ(finish->count, 1);
    EXPECT_TRUE(Near(scale(), kScale));
}

TEST_F(MoveItemBaseTest, OtherPointsAreIgnoredOnEntryAndExit) {
    struct Case {
        const char* name;
        const char* point;
        const char* tag;
    };
    const Case cases[] = {
        {"seventh character differs", "槽位点一二三乙", "Point"},
        {"name shorter than seven characters", "槽位点甲", "Point"},
        {"same seventh byte, other seventh character", "槽位工作台XY", "Point"},
        {"not tagged as a point", "槽位点一二三甲9", "Untagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTool();
        for (int i = 0; i < 3; ++i) {
            MatchingPoint(i);
        }
        engine::GameObject& other = Point(c.point, kSlotAt + kPointOffsets[3], false, c.tag);
        DragTo(kSlotAt);
        Hold(PointerFor(kSlotAt), 2);
        ASSERT_EQ(tool->PosCount, 3);

        other.SetActive(true);
        Hold(PointerFor(kSlotAt), 2);
        EXPECT_EQ(tool->PosCount, 3);
        EXPECT_EQ(tool->ItemParent.Get(), nullptr);

        other.SetActive(false);
        Hold(PointerFor(kSlotAt), 2);
        EXPECT_TRUE(tool->IsTrue);
        EXPECT_EQ(tool->PosCount, 3);

        ReleaseHere();
        EXPECT_TRUE(log.Contains("安装错误"));
    }
}

// Leaving one matching point clears IsTrue and ItemParent though four others still overlap; a release
// then springs the tool back.
TEST_F(MoveItemBaseTest, LeavingAnyOneMatchingPointClearsTheSlot) {
    for (int leaving = 0; leaving < 5; ++leaving) {
        SCOPED_TRACE(leaving);
        MakeTool();
        std::vector<engine::GameObject*> points;
        for (int i = 0; i < 5; ++i) {
            points.push_back(&MatchingPoint(i));
        }
        DragTo(kSlotAt);
        Hold(PointerFor(kSlotAt), 2);
        ASSERT_EQ(tool->PosCount, 5);
        ASSERT_EQ(tool->ItemParent.Get(), slot);

        points[static_cast<size_t>(leaving)]->SetActive(false);
        Hold(PointerFor(kSlotAt), 2);
        EXPECT_FALSE(tool->IsTrue);
        EXPECT_EQ(tool->ItemParent.Get(), nullptr);
        EXPECT_EQ(tool->PosCount, 4);

        ReleaseHere();
        EXPECT_TRUE(log.Contains("安装错误"));
        EXPECT_TRUE(tool->IsCanMove);
        EXPECT_EQ(obj->parent(), nullptr);
    }
}

}  // namespace
