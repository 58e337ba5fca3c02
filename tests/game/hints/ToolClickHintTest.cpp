#include "game/hints/ToolClickHint.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

using engine::GameObject;

class ToolClickHintTest : public HintsTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            tool = &scene.CreateObject("漱口杯");
            tool->transform().SetPosition({2, -3, 0});
        });
    }
    size_t Marks() const {
        size_t n = 0;
        for (size_t i = 0; i < tool->childCount(); ++i) {
            n += tool->child(i)->name() == ToolClickHint::kName ? 1 : 0;
        }
        return n;
    }
    GameObject* tool = nullptr;
};

TEST_F(ToolClickHintTest, AToolShowsItsMarkAboveItUntilItIsUsed) {
    ToolClickHint::Show(*tool, 1.5f);
    ASSERT_TRUE(ToolClickHint::Has(*tool));
    GameObject* mark = tool->FindChild(ToolClickHint::kName);
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR2(mark->transform().position(), 2, -1.5f);
    EXPECT_TRUE(mark->activeInHierarchy());
    Frames(10);
    tool->transform().SetPosition({-4, 0, 0});
    EXPECT_NEAR2(mark->transform().position(), -4, 1.5f);  // the mark moves with its tool

    EXPECT_TRUE(ToolClickHint::Remove(*tool));
    EXPECT_FALSE(mark->activeInHierarchy()) << "hidden in the frame it is used";
    EXPECT_FALSE(ToolClickHint::Has(*tool));
    Frames(1);
    EXPECT_EQ(Marks(), 0u);
    EXPECT_FALSE(ToolClickHint::Remove(*tool)) << "a tool without a mark: nothing happens";
}

// A trash object and a cavity each get a mark for a step, and each use removes one, even twice in a frame.
TEST_F(ToolClickHintTest, EachUseRemovesOneMarkAlsoWithinOneFrame) {
    ToolClickHint::Show(*tool, 1);
    ToolClickHint::Show(*tool, 2);
    EXPECT_TRUE(ToolClickHint::Remove(*tool));
    EXPECT_TRUE(ToolClickHint::Has(*tool));
    EXPECT_TRUE(ToolClickHint::Remove(*tool));
    EXPECT_FALSE(ToolClickHint::Has(*tool));
    EXPECT_FALSE(ToolClickHint::Remove(*tool));
    Frames(1);
    EXPECT_EQ(Marks(), 0u);
    // A tool whose step comes again shows a fresh mark.
    ToolClickHint::Show(*tool, 1);
    Frames(1);
    EXPECT_EQ(Marks(), 1u);
    sys.renderer().RenderNow();
    EXPECT_TRUE(sys.renderer().missingTextures().empty());
}

}  // namespace
