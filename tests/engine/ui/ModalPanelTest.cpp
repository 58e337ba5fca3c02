/*
 * Checks who receives the back key while modal panels are open: the latest opened panel that takes
 * it, or the game if none does. A component that polls the key every frame stands in for the game
 * and counts the presses it sees, while each panel records its name when the key reaches it. Every
 * check therefore reads both sides, the names heard and the game's count. A panel counts as open
 * from its creation until it is deactivated, disabled or destroyed.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Key;
using engine::ModalPanel;

// Reads the back key as the game's exit dialog does, every frame.
class BackReader : public engine::Component {
public:
    int presses = 0;

protected:
    void Update() override { presses += engine().input().GetKeyDown(Key::Back) ? 1 : 0; }
};

class ModalPanelTest : public ::testing::Test {
protected:
    ModalPanelTest() { reader = &engine.CreateObject("exit").AddComponent<BackReader>(); }

    // The panel is open as soon as this returns, so the order of calls to this helper is the order
    // in which panels open.
    ModalPanel& Panel(const std::string& name, bool takesBack) {
        GameObject& obj = engine.CreateObject(name);
        ModalPanel& m = obj.AddComponent<ModalPanel>();
        m.SetTakesBackKey(takesBack);
        m.onBack = [this, name] { heard.push_back(name); };
        return m;
    }
    // The key is queued and then one frame is run, so both the panel and the polling component
    // have had their chance when this returns.
    void Back() {
        engine.input().QueueKey(Key::Back);
        engine.Step(1.0 / 60);
    }

    engine::Engine engine;
    BackReader* reader = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ModalPanelTest, AnOpenPanelThatTakesTheBackKeyHidesItFromTheGame) {
    Back();
    EXPECT_EQ(reader->presses, 1);
    EXPECT_FALSE(engine.input().modalOpen());

    ModalPanel& ad = Panel("ad", true);
    EXPECT_TRUE(engine.input().modalOpen());
    Back();
    EXPECT_EQ(reader->presses, 1) << "nothing opens behind the overlay";
    EXPECT_EQ(heard, (std::vector<std::string>{"ad"}));

    engine.Destroy(ad.gameObject());
    // The destroyed panel is checked only after a frame has run, so that its removal has taken
    // effect.
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine.input().modalOpen());
    Back();
    EXPECT_EQ(reader->presses, 2);
}

TEST_F(ModalPanelTest, TheLastOpenedPanelThatTakesItGetsTheBackKey) {
    struct Case {
        const char* name;
        bool pauseTakes, gateTakes;
        std::vector<std::string> heard;
        int gamePresses;
    };
    // The pause panel is opened before the gate in every case. With both taking the key, the later
    // one wins and the game sees nothing. With neither taking it, an open panel alone does not
    // hold the key back, and the game counts 1.
    const Case cases[] = {
        {"a gate over the pause panel", false, true, {"gate"}, 0},
        {"two that take it: the later", true, true, {"gate"}, 0},
        {"a pause panel alone leaves the key to the game", false, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        reader->presses = 0;
        ModalPanel& pause = Panel("pause", c.pauseTakes);
        ModalPanel& gate = Panel("gate", c.gateTakes);
        Back();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(reader->presses, c.gamePresses);
        // Closing the gate hands the key down to the panel below, or back to the game.
        gate.gameObject().SetActive(false);
        heard.clear();
        Back();
        EXPECT_EQ(heard, c.pauseTakes ? std::vector<std::string>{"pause"} : std::vector<std::string>{});
        // Both panels must be gone before the next case, and the extra frame completes that. One
        // left open could take the key from the new pair.
        engine.Destroy(pause.gameObject());
        engine.Destroy(gate.gameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(ModalPanelTest, APanelIsOpenWhileItsObjectIsActiveAndItIsEnabled) {
    ModalPanel& panel = Panel("pause", false);
    EXPECT_TRUE(panel.open());
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(engine.input().modalOpen());
    panel.gameObject().SetActive(true);
    EXPECT_TRUE(engine.input().modalOpen());
    panel.SetEnabled(false);
    EXPECT_FALSE(engine.input().modalOpen());
    // Taking the back key can be switched on while open, and ModalPanel::Of finds the one there.
    panel.SetEnabled(true);
    // With a panel already on the object, the lookup must return that same one and not add
    // another.
    EXPECT_EQ(&ModalPanel::Of(panel.gameObject()), &panel);
    panel.SetTakesBackKey(true);
    Back();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(reader->presses, 0);
}

}  // namespace
