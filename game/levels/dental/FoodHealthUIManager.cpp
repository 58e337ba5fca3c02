/*
 * Runs the choice between hot and cold food. Start shows the mouth, loops the sad tooth and slides
 * both buttons into place, then ties each button to its branch. A branch plays one tooth animation
 * once and hides the panel straight away; the rest of the branch waits in a completion listener on
 * the tooth. Both branches share the single listener_ id, so StopListening has to run before a new
 * listener is stored.
 */
#include "game/levels/dental/FoodHealthUIManager.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/WaitToDoSomething.h"

#include <string>
#include <vector>

namespace {

// A clean start, as the finale's: a line started while another list's step is pending would otherwise be
// cut short (sound and caption) when that step ends the other list.
void PlayPanelVoice(const char* line) {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->StopDelayCallVoices();
        voices->PlayVoices(std::vector<std::string>{line});
    }
}

engine::Button* FindButton(engine::GameObject& panel, const char* name) {
    engine::GameObject* obj = panel.FindDescendant(name);
    return obj != nullptr ? obj->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void FoodHealthUIManager::Start() {
    if (engine::GameObject* m = mouth.Get()) {
        m->SetActive(true);
    }
    if (engine::SkeletonFigure* tooth = toothDB.Get()) {
        tooth->Play("Sarrow", 0);
    }
    heat = FindButton(gameObject(), "热食品");
    cold = FindButton(gameObject(), "冷食品");
    if (engine::Button* b = heat.Get()) {
        SlideToWorldX(*b);
        b->onClick.Add([this] { OnHeat(); });
    }
    if (engine::Button* b = cold.Get()) {
        SlideToWorldX(*b);
        b->onClick.Add([this] { OnCold(); });
    }
}

// The buttons live on a screen-space canvas: the world x is taken to the screen through the main camera
// and from there into the button's parent rect.
void FoodHealthUIManager::SlideToWorldX(engine::Button& button) {
    // A button with no parent rect, or whose point can't be converted, stays where it was laid
    // out.
    engine::GameObject* parent = button.gameObject().parent();
    auto* parentRect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        return;
    }
    const engine::Vec2 screen = engine::WorldToScreen(engine(), {kButtonsWorldX, 0, 0});
    engine::Vec2 local;
    if (!parentRect->ScreenToLocal(screen, local)) {
        return;
    }
    // Only the x of the converted point is used, so each button keeps its own height.
    engine::Tweens::LocalMoveX(button.transform(), local.x, kButtonsSlideTime);
}

void FoodHealthUIManager::OnHeat() {
    engine::Log::Info("擦汗动作+语音");
    AudioManager::Instance().PlayEffect("火", true);
    WaitToDoSomething::Instance().WaitForTimeToDo(kHotVoiceDelay, *this,
                                                  [] { PlayPanelVoice("牙齿上火了，让我们帮忙降降温吧"); });
    if (engine::GameObject* hot = heatmouth.Get()) {
        hot->SetActive(true);
    }
    engine::SkeletonFigure* tooth = toothDB.Get();
    if (tooth != nullptr) {
        tooth->Play("Sweat", 1);
        // Drops what an earlier choice may have left waiting. Overwriting its id would leave that
        // listener on the tooth with no means of removing it.
        StopListening();
        listener_ = tooth->AddCompleteListener([this](engine::SkeletonFigure& f, const std::string&) {
            StopListening();
            // The first "Sweat" plays once so that its end can reveal the extinguisher; from here
            // on it loops.
            f.Play("Sweat", 0);
            if (engine::GameObject* tool = extinguisher.Get()) {
                tool->SetActive(true);
            }
        });
    }
    gameObject().SetActive(false);
}

void FoodHealthUIManager::OnCold() {
    engine::Log::Info("冷的食品会让牙齿感冒，让我们找到合适工具帮牙齿取暖吧");
    PlayPanelVoice("牙齿着凉了，让我们帮忙找到取暖的工具吧");
    engine::SkeletonFigure* tooth = toothDB.Get();
    if (tooth != nullptr) {
        tooth->Play("Trembling", 1);
        StopListening();
        // Unlike the hot branch, which shows its background at once, this one waits for
        // "Trembling" to end and then replaces the tooth with the cold mouth.
        listener_ = tooth->AddCompleteListener([this](engine::SkeletonFigure& f, const std::string&) {
            StopListening();
            f.gameObject().SetActive(false);
            if (engine::GameObject* c = coldmouth.Get()) {
                c->SetActive(true);
            }
        });
    }
    gameObject().SetActive(false);
}

// An id of 0 means nothing is registered, so repeated calls do nothing. If the tooth is already
// gone, only the id is cleared.
void FoodHealthUIManager::StopListening() {
    if (listener_ == 0) {
        return;
    }
    if (engine::SkeletonFigure* tooth = toothDB.Get()) {
        tooth->RemoveCompleteListener(listener_);
    }
    listener_ = 0;
}
