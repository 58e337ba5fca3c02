/*
 * Opens the entrance scene and works its settings panel by taps, checking what reaches the
 * toggles, the audio manager and the key-value store. A test that depends on a stored value writes
 * it before OpenEntrance, because the toggles take their starting state from the store as the
 * scene opens. Tests that tap a toggle first tap the settings button and step 40 frames, by which
 * time the panel has finished sliding in.
 */
#include "tests/game/shell/ShellSceneTest.h"

#include "engine/core/KeyValueStore.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SpreadUI.h"
#include "game/localisation/VoiceCaptions.h"

namespace {

// The settings panel as the entrance carries it, the menus shown.
class SpreadUITest : public ShellSceneTest {
protected:
    void OpenEntrance() {
        UICartoonMgr::_isPlayCartoon = true;
        Open("游戏入口");
    }
    engine::Toggle& Tog(const std::string& name) {
        engine::GameObject* canvas = e->Find("SettingsCanvas");
        return *canvas->FindChild("设置面板/" + name)->GetComponent<engine::Toggle>();
    }
    int Clicks() const { return log.Count("按钮"); }
};

TEST_F(SpreadUITest, AStoredMuteTurnsItsToggleOffAndStaysMuted) {
    // The zero is stored under the music key alone, so the other two toggles must still come up
    // on.
    e->store().SetFloat("BGMVolume", 0);
    OpenEntrance();
    EXPECT_FALSE(Tog("tog音乐").isOn());
    EXPECT_TRUE(Tog("tog音效").isOn());
    EXPECT_TRUE(Tog("tog语音").isOn());
    EXPECT_TRUE(AudioManager::Instance().IsMuteBGM());
    EXPECT_FLOAT_EQ(e->store().GetFloat("BGMVolume", -1), 0);
    EXPECT_EQ(Clicks(), 1) << "the toggle's own handler flips the channel back, with its click";
}

TEST_F(SpreadUITest, TheTogglesSwitchTheStoredVolumes) {
    OpenEntrance();
    Tap("设置按钮");
    Frames(40);
    struct Case {
        const char* toggle;
        const char* key;
        float on;
    } cases[] = {
        {"tog音乐", "BGMVolume", 0.4f}, {"tog音效", "EffectVolume", 1}, {"tog语音", "VoiceVolume", 1}};
    // Off is stored as 0 for all three channels, but music comes back at 0.4 where the others
    // return to 1, so each case carries its own volume.
    for (const Case& c : cases) {
        Tap(c.toggle);
        EXPECT_FALSE(Tog(c.toggle).isOn());
        EXPECT_FLOAT_EQ(e->store().GetFloat(c.key, -1), 0) << c.key;
        Tap(c.toggle);
        EXPECT_TRUE(Tog(c.toggle).isOn());
        EXPECT_FLOAT_EQ(e->store().GetFloat(c.key, -1), c.on) << c.key;
    }
}

TEST_F(SpreadUITest, VoiceMutedForeverStaysMuted) {
    OpenEntrance();
    AudioManager::Instance().muteVoiceForever = true;
    Tap("设置按钮");
    Frames(40);
    // Two taps take the toggle off and on again. The flag outranks it: the toggle ends up on while
    // the voice stays muted.
    Tap("tog语音");
    Tap("tog语音");
    EXPECT_TRUE(Tog("tog语音").isOn());
    EXPECT_TRUE(AudioManager::Instance().IsMuteVoice());
}

TEST_F(SpreadUITest, ThePanelSlidesInOverTheBackdropAndAwayAgain) {
    OpenEntrance();
    engine::GameObject* canvas = e->Find("SettingsCanvas");
    engine::GameObject* panel = canvas->FindChild("设置面板");
    engine::GameObject* mask = canvas->FindChild("遮罩");
    EXPECT_FALSE(panel->activeSelf());
    Tap("设置按钮");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(mask->activeSelf());
    Frames(35);
    EXPECT_NEAR(panel->transform().localPosition().y, 0, 0.01);

    Tap("关闭");
    // Closing is sampled twice: after 20 frames the panel is still active, and after 35 both it
    // and the backdrop are hidden.
    Frames(20);
    EXPECT_TRUE(panel->activeSelf()) << "hidden only once it is out of sight";
    Frames(15);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_NEAR(panel->transform().localPosition().y, SpreadUI::kRestY, 0.01);
}

}  // namespace

namespace {

TEST_F(SpreadUITest, TheCaptionsToggleFollowsAndSetsTheStoredSwitch) {
    e->store().SetInt("Captions", 0);
    OpenEntrance();
    EXPECT_FALSE(Tog("tog字幕").isOn());
    Tap("设置按钮");
    Frames(40);
    Tap("tog字幕");
    EXPECT_TRUE(VoiceCaptions::IsOn());
    EXPECT_EQ(e->store().GetInt("Captions"), 1);
}

}  // namespace
