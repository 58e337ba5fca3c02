/*
 * Renders voice captions over two scenes and reads pixels back to prove that the plate, its
 * outline and the letters are really drawn. Each case sets the language, loads a scene, plays one
 * voice and renders a frame before sampling inside the caption's screen rectangle. The frames can
 * also be saved as pictures for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Subsystems.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/VoiceManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/VoiceCaptions.h"
#include "scenes/SceneKit.h"

namespace {

// The game's own art and clips, drawn headless: the caption over an entrance laid out as the shell's.
class VoiceCaptionsLookTest : public ::testing::Test {
protected:
    VoiceCaptionsLookTest() {
        engine.RegisterScene("游戏入口", [](engine::Scene& s) {
            AddGameServices(s);
            AddMainCamera(s);
            AddBackground(s, "Sprite/Entrance/背景");
            engine::GameObject& canvas = AddCanvas(s, "GameCanvas", 10);
            auto place = [&canvas](const char* name, const char* sprite, engine::Vec2 centre,
                                   engine::Vec2 size) {
                // `centre` is measured from the top left of a 1920 x 1080 layout with y down,
                // while the anchored position is an offset from the middle with y up. So {230, 90}
                // becomes {-730, 450}.
                engine::RectTransform& rt = engine::CreateUIChild(canvas, name);
                rt.SetAnchoredPosition({centre.x - 960, 540 - centre.y});
                rt.SetSizeDelta(size);
                rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
            };
            place("游戏标题", "LanguageLocalization/Sprites/CNSprite/UI/游戏标题", {960, 175}, {986, 272});
            place("关于我们", "LanguageLocalization/Sprites/CNSprite/UI/关于我们", {230, 90}, {400, 138});
            place("隐私协议", "LanguageLocalization/Sprites/CNSprite/UI/隐私协议", {230, 235}, {400, 138});
            place("小游戏底板", "Sprite/Entrance/小游戏底板", {960, 890}, {960, 360});
            place("语言面板", "Sprite/Panels/语言面板", {1720, 245}, {323, 400});
        });
        engine.RegisterScene("关卡选择", [](engine::Scene& s) {
            AddGameServices(s);
            AddMainCamera(s);
            AddBackground(s, "Sprite/LevelSelect/背景");
        });
    }
    // The language flag is static, so it is put back for tests that run later in the same process.
    ~VoiceCaptionsLookTest() override { LanguageLocalization::IsChinese = false; }

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = HT_SOURCE_ASSET_DIR;
        return c;
    }
    /// Saves the frame where HT_SHOTS_DIR asks for it, to look at.
    void Shot(const std::string& name) {
        // Rendering happens with or without the variable, because the pixel checks after Shot read
        // this frame.
        sys.renderer().RenderNow();
        if (const char* dir = std::getenv("HT_SHOTS_DIR")) {
            sys.renderer().SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
        }
    }

    // Must stay declared before `sys`, which is constructed from it and destroyed first.
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
};

TEST_F(VoiceCaptionsLookTest, TheCaptionDrawsOnItsPlateInBothLanguages) {
    ASSERT_TRUE(sys.renderer().hasFont());
    struct Case {
        const char* scene;
        bool chinese;
        const char* voice;
    };
    const Case cases[] = {
        {"游戏入口", true, "入口_大家好我是豆丁"},
        {"游戏入口", false, "牙齿还可以美容哦，窟牙和牙齿美白都是牙齿美容项目"},
        {"关卡选择", true, "牙齿还可以美容哦，窟牙和牙齿美白都是牙齿美容项目"},
        {"关卡选择", false, "4"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        // Set before the load so that the scene starts in the case's language.
        LanguageLocalization::IsChinese = c.chinese;
        engine.LoadSceneNow(c.scene);
        // One frame lets the new scene's components start before a voice is requested; the frame
        // after the request brings up the caption.
        engine.StepFrames(1);
        VoiceManager::Instance->PlayVoices({c.voice});
        engine.StepFrames(1);
        VoiceCaptions& captions = VoiceCaptions::Instance();
        ASSERT_TRUE(captions.shown());
        Shot("caption" + std::to_string(++n));

        const engine::ScreenRect r =
            engine::RectTransform::Of(*captions.gameObject().FindChild("Caption")).ScreenRect();
        // The plate's face is white just inside its left end; its outline is ink.
        const engine::Rgba8 face =
            sys.renderer().ReadPixel(static_cast<int>(r.x + 16), static_cast<int>(r.y + r.h / 2));
        // The sum must exceed 735 of 765, so a clearly tinted or dark pixel fails.
        EXPECT_GT(face.r + face.g + face.b, 3 * 245);
        const engine::Rgba8 edge =
            sys.renderer().ReadPixel(static_cast<int>(r.x + 2), static_cast<int>(r.y + r.h / 2));
        EXPECT_LT(edge.r, 0x50);
        EXPECT_LT(edge.b, 0x90);
        // Ink letters somewhere along the middle line of a one-line caption, or either line of two.
        int inked = 0;
        // Starting 40 pixels in from either end keeps the outline at the plate's ends out of the
        // count.
        for (float x = r.x + 40; x < r.x + r.w - 40; x += 1) {
            for (float y : {r.y + r.h / 2, r.y + r.h * 0.3f, r.y + r.h * 0.7f}) {
                const engine::Rgba8 p = sys.renderer().ReadPixel(static_cast<int>(x), static_cast<int>(y));
                // Ink is low in red but keeps some blue, so neither the white face nor pure black
                // counts. The total covers all three rows.
                inked += p.r < 0x70 && p.b > 0x50 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 20);
    }
    // The pixel checks look only at the caption, so a picture absent elsewhere in a scene would
    // show up only here.
    EXPECT_TRUE(sys.renderer().missingTextures().empty());
}

}  // namespace
