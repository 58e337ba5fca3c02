/*
 * Leads the player from the level list into a level and out again. A choice goes through
 * ChooseLevel and AfterChoice, then the tips panel if it is due, the versus animation and the
 * ready-go, whose end creates the level and starts the clock; the tutorial skips both animations
 * and the clock. When the time runs out Update reports a win to the manager, and SetNextUI and
 * SetAgainUI bring up the win and lose panels. The store holds a state for each level: 2 is newly
 * opened, 3 is open and already celebrated.
 */
#include "game/minigames/ninja/NinjaUI.h"

#include <fmt/format.h>

#include <utility>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/minigames/ninja/NinjaManager.h"
#include "game/minigames/ninja/NinjaScrollRect.h"
#include "game/minigames/ninja/NinjaTips.h"
#include "game/services/UI_ShowAd.h"
#include "game/shell/SceneMgr.h"

namespace {

constexpr const char* kScene = "忍者小游戏";
// Index into Chinese and English of the ready-go object.
constexpr size_t kReadyGoElement = 3;
constexpr float kPunchTime = 0.5f;
constexpr engine::Vec3 kPunch{0, 0, 10};
constexpr float kUnlockSlide = 0.5f;
constexpr float kUnlockParticleLife = 1;
// Ready-go: the words pop in this long after the animation starts, from 1.5 times their size.
constexpr float kReadyGoPopAt = 0.77f;
constexpr float kReadyGoPopScale = 150;
constexpr float kReadyGoScale = 100;
constexpr float kReadyGoPopTime = 0.1f;
constexpr float kShakeTime = 2;
constexpr float kShakeStrength = 0.2f;
constexpr engine::Vec3 kUICameraHome{0, 0, -10};
constexpr float kCameraHomeTime = 0.5f;
constexpr float kPanelSlide = 0.5f;
constexpr float kButtonsShownY = -220;
// As long as the ninja's death spin, so the panel comes when that has played out.
constexpr float kLosePanelDelay = 2;

struct TipsTexts {
    const char* line[3];
};
// Tutorial, then levels 1 and 2; Chinese, then English. The levels' third line stays hidden.
constexpr TipsTexts kTutorialTips[2] = {
    {{"拖动手指移动忍者，避开攻击", "往指定方向滑动进行跳跃", "撑到指定时间就算赢"}},
    {{"Drag to move ninja,avoid attack", "slide to jump", "win when time run out"}},
};
constexpr TipsTexts kLevelTips[2] = {
    {{"拖动手指移动忍者，避开攻击", "撑到指定时间就算赢", ""}},
    {{"Drag to move ninja,avoid attack", "win when time run out", ""}},
};

void SetShown(const engine::Weak<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* g = obj.Get()) {
        g->SetActive(shown);
    }
}

engine::GameObject* ParentOf(engine::GameObject* obj) {
    return obj != nullptr ? obj->parent() : nullptr;
}

engine::Transform* CameraTransform(engine::Engine& e) {
    engine::Camera* camera = engine::Camera::main(e);
    return camera != nullptr ? &camera->transform() : nullptr;
}

}  // namespace

std::string NinjaUI::FormatTime(float seconds) {
    // Zero-padded to five characters: 9.5 shows as 09.50, 10.5 as 10.50 (and 9.999 as 10.00, not 010.00).
    return fmt::format("{:05.2f}", seconds);
}

// Both parts matter: once TipsBool is cleared, button 0 stands for an ordinary level.
bool NinjaUI::TutorialRunning() const {
    return NinjaTips::TipsBool && _index == 0;
}

void NinjaUI::Start() {
    // Must come first, since it picks the ready-go figure that gets its listener below.
    ShowLanguage();
    engine::Weak<NinjaUI> self(this);
    if (engine::SkeletonFigure* vs = _VsDB.Get()) {
        _vsListener = vs->AddCompleteListener([self](engine::SkeletonFigure&, const std::string&) {
            if (NinjaUI* ui = self.Get()) {
                ui->OnVersusComplete();
            }
        });
    }
    if (engine::SkeletonFigure* readyGo = _readyGoDB.Get()) {
        _readyGoListener = readyGo->AddCompleteListener([self](engine::SkeletonFigure&, const std::string&) {
            if (NinjaUI* ui = self.Get()) {
                ui->OnReadyGoComplete();
            }
        });
    }
    for (size_t i = 0; i < _levelBtns.size(); ++i) {
        if (engine::Button* button = _levelBtns[i].Get()) {
            const int index = static_cast<int>(i);
            button->onClick.Add([self, index] {
                if (NinjaUI* ui = self.Get()) {
                    // The duration is looked up by button number, so there must be at least as
                    // many entries in kLevels as level buttons.
                    ui->ChooseLevel(index, NinjaManager::kLevels[static_cast<size_t>(index)].duration);
                }
            });
        }
    }
    const auto bind = [self](const engine::Weak<engine::Button>& button, void (NinjaUI::*action)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.Add([self, action] {
                if (NinjaUI* ui = self.Get()) {
                    (ui->*action)();
                }
            });
        }
    };
    bind(_againBtn, &NinjaUI::OnAgain);
    bind(_exitBtn, &NinjaUI::OnExit);
    bind(_exitBtn1, &NinjaUI::OnExit);
    bind(_nextBtn, &NinjaUI::OnNext);
    bind(_tips, &NinjaUI::OnTipsButton);
    // Notes where the cover and the button group of both panels rest before ShowPanel first slides
    // them; HidePanel puts them back there.
    for (const auto& [button, cover] :
         {std::pair{&_nextBtn, "过关遮罩"}, std::pair{&_againBtn, "失败遮罩"}}) {
        engine::GameObject* panel = PanelOf(*button);
        if (panel == nullptr) {
            continue;
        }
        for (engine::GameObject* part : {panel->FindChild(cover), (*button)->gameObject().parent()}) {
            if (part != nullptr) {
                _panelRests.push_back({panel, part, part->transform().localPosition()});
            }
        }
    }
    ShowStoredLevels();
}

void NinjaUI::OnDestroy() {
    if (engine::SkeletonFigure* vs = _VsDB.Get()) {
        vs->RemoveCompleteListener(_vsListener);
    }
    if (engine::SkeletonFigure* readyGo = _readyGoDB.Get()) {
        readyGo->RemoveCompleteListener(_readyGoListener);
    }
}

void NinjaUI::ShowLanguage() {
    IsChinese = LanguageLocalization::IsChinese;
    // Every element but the last: the last of each (the ready-go animation) is shown when it plays.
    for (size_t k = 0; k + 1 < Chinese.size(); ++k) {
        SetShown(Chinese[k], IsChinese);
        if (k < English.size()) {
            SetShown(English[k], !IsChinese);
        }
    }
    // Each language has its own ready-go figure, and the rest of the code uses just the one chosen
    // here.
    const auto& mine = IsChinese ? Chinese : English;
    if (kReadyGoElement < mine.size()) {
        if (engine::GameObject* readyGo = mine[kReadyGoElement].Get()) {
            _readyGoDB = readyGo->GetComponent<engine::SkeletonFigure>();
        }
    }
}

// State 2 plays the unlocking once and becomes 3; state 3 just enables the button. With another
// value the button stays as the scene set it.
void NinjaUI::ShowStoredLevels() {
    engine::KeyValueStore& store = engine().store();
    for (size_t d = 0; d < _levelBtns.size(); ++d) {
        const int index = static_cast<int>(d);
        const int state = store.GetInt(LevelKey(index), 0);
        if (state == 2) {
            Unlock(index);
        } else if (state == 3) {
            if (engine::Button* button = _levelBtns[d].Get()) {
                button->SetInteractable(true);
            }
        }
    }
}

void NinjaUI::Unlock(int index) {
    engine::Log::Info("第一次解锁关卡{}", index + 1);
    // Stored before the effect starts, so the unlocking does not play again even if the scene is
    // left halfway.
    engine().store().SetInt(LevelKey(index), 3);
    NinjaScrollRect* list = _scrollRect.Get();
    if (list != nullptr) {
        list->SetPos(index);
    }
    engine::Button* button = _levelBtns[static_cast<size_t>(index)].Get();
    engine::Button* first = _levelBtns[0].Get();
    // With no list to slide or no first button to aim at, the effect is dropped but the level
    // still has to become playable.
    if (button == nullptr || first == nullptr || list == nullptr) {
        if (button != nullptr) {
            button->SetInteractable(true);
        }
        return;
    }
    engine::Weak<engine::ParticleSystem> particle;
    if (engine::GameObject* copy = engine().Instantiate(_texiao, &button->gameObject())) {
        copy->transform().SetLocalPosition({0, 0, 0});
        particle = copy->GetComponent<engine::ParticleSystem>();
    }
    engine::Weak<engine::Button> weakButton(button);
    // The list slides for 0.5 s to the x that button 0 has now, and the new button becomes
    // clickable only on arrival. The handles are weak because button and particles may be gone by
    // then.
    engine::Tweens::MoveX(list->transform(), first->transform().position().x, kUnlockSlide)
        .OnComplete([weakButton, particle] {
            AudioManager::Instance().PlayEffect("解锁瞬间");
            if (engine::Button* b = weakButton.Get()) {
                engine::Tweens::PunchRotation(b->transform(), kPunch, kPunchTime, 10, 1);
                b->SetInteractable(true);
            }
            if (engine::ParticleSystem* ps = particle.Get()) {
                ps->Play();
                // Destroyed a second later, to leave the burst time to show.
                ps->engine().Destroy(ps->gameObject(), kUnlockParticleLife);
            }
        });
}

// Takes one choice at a time: _isOnClick is cleared at once, so a second click during the
// half-second punch does nothing. OnNext sets it again after the tutorial.
void NinjaUI::ChooseLevel(int index, float duration) {
    if (!_isOnClick || index < 0 || index >= static_cast<int>(_levelBtns.size())) {
        return;
    }
    _isOnClick = false;
    AudioManager::Instance().PlayEffect("按钮2");
    engine::Button* button = _levelBtns[static_cast<size_t>(index)].Get();
    if (button == nullptr) {
        // Without a button there is no punch to wait for, so the choice takes effect directly.
        AfterChoice(index, duration);
        return;
    }
    engine::Weak<NinjaUI> self(this);
    engine::Tweens::PunchRotation(button->transform(), kPunch, kPunchTime, 10, 1)
        .OnComplete([self, index, duration] {
            if (NinjaUI* ui = self.Get()) {
                ui->AfterChoice(index, duration);
            }
        });
}

// Shows the full time but does not start the clock, which waits for _isStart. Where tips are due
// it returns early and OnTipsButton carries on; otherwise the versus animation follows directly.
void NinjaUI::AfterChoice(int index, float duration) {
    _time = duration;
    if (engine::Text* label = _timeUI.Get()) {
        label->text = FormatTime(_time);
        if (engine::GameObject* clock = label->gameObject().parent()) {
            clock->SetActive(true);
        }
    }
    // The level list: three levels above button 0 (button, page, list, panel).
    if (engine::Button* first = _levelBtns[0].Get()) {
        if (engine::GameObject* panel = ParentOf(ParentOf(ParentOf(&first->gameObject())))) {
            panel->SetActive(false);
        }
    }
    // Set before the tips open, as OnTipsButton, OnReadyGoComplete and SetNextUI go by it.
    _index = index;
    const char* versus = NinjaManager::kLevels[static_cast<size_t>(index)].versus;
    switch (index) {
        case 0:
            if (NinjaTips::TipsBool) {
                // The mask is otherwise removed at the end of the ready-go, which the tutorial
                // does not play.
                SetShown(_mask, false);
                FillTips(true);
                ShowTips(true);
                return;
            }
            break;
        case 1:
            if (Tips1) {
                FillTips(false);
                ShowTips(true);
                // Cleared as the tips open, so the next choice of this level goes straight to the
                // versus animation. TipsBool above is left set instead, until OnNext follows a won
                // tutorial.
                Tips1 = false;
                return;
            }
            break;
        case 2:
            if (Tips2) {
                FillTips(false);
                ShowTips(true);
                Tips2 = false;
                return;
            }
            break;
        default:
            break;
    }
    PlayVersus(versus);
}

// Copies one line to each label, so there may be no more than the three labels a TipsTexts has
// lines for. The third label is switched on for the tutorial and off for a level.
void NinjaUI::FillTips(bool tutorial) {
    const TipsTexts& texts = (tutorial ? kTutorialTips : kLevelTips)[IsChinese ? 0 : 1];
    for (size_t i = 0; i < tipsText.size(); ++i) {
        if (engine::Text* label = tipsText[i].Get()) {
            label->text = texts.line[i];
            if (i == 2) {
                label->gameObject().SetActive(tutorial);
            }
        }
    }
}

void NinjaUI::ShowTips(bool show) {
    if (engine::Button* button = _tips.Get()) {
        if (engine::GameObject* panel = button->gameObject().parent()) {
            panel->SetActive(show);
        }
    }
}

// Continues where AfterChoice stopped. Button 0 gets here only for the tutorial, which is created
// at once; as _isStart stays false, no time limit runs in it.
void NinjaUI::OnTipsButton() {
    ShowTips(false);
    AudioManager::Instance().PlayEffect("按钮2");
    switch (_index) {
        case 0:
            if (NinjaManager* manager = NinjaManager::Instance.Get()) {
                manager->CreateLevel(0);
            }
            break;
        case 1:
            PlayVersus("NinjiaVsCatBomb");
            break;
        case 2:
            PlayVersus("NinjiaVsCannon");
            break;
        default:
            break;
    }
}

// The listener added in Start calls OnVersusComplete when the animation ends.
void NinjaUI::PlayVersus(const std::string& name) {
    AudioManager::Instance().PlayEffect("vs");
    if (engine::SkeletonFigure* vs = _VsDB.Get()) {
        vs->gameObject().SetActive(true);
        vs->Play(name, 1);
    }
}

void NinjaUI::OnVersusComplete() {
    if (engine::SkeletonFigure* vs = _VsDB.Get()) {
        vs->gameObject().SetActive(false);
    }
    engine::SkeletonFigure* readyGo = _readyGoDB.Get();
    if (readyGo == nullptr) {
        // A missing ready-go figure must not hold up the level, so its end is acted on right away.
        OnReadyGoComplete();
        return;
    }
    readyGo->gameObject().SetActive(true);
    readyGo->Play("ReadyGo", 1);
    engine::Weak<engine::SkeletonFigure> words(readyGo);
    // Runs beside the animation: at 0.77 s the words jump to 150 and shrink to 100 within 0.1 s,
    // and then the camera shakes.
    WaitToDoSomething::Instance().WaitForTimeToDo(kReadyGoPopAt, *this, [this, words] {
        engine::SkeletonFigure* figure = words.Get();
        if (figure == nullptr) {
            return;
        }
        figure->transform().SetLocalScale({kReadyGoPopScale, kReadyGoPopScale, kReadyGoPopScale});
        // The tween's callback takes the engine instead of this object, so it does not depend on
        // this component still existing.
        engine::Engine* e = &engine();
        engine::Tweens::Scale(figure->transform(), kReadyGoScale, kReadyGoPopTime).OnComplete([e] {
            AudioManager::Instance().PlayEffect("解锁瞬间");
            if (engine::Transform* camera = CameraTransform(*e)) {
                engine::Weak<engine::GameObject> cameraObj(&camera->gameObject());
                engine::Tweens::ShakePosition(*camera, kShakeTime, kShakeStrength, 10, 90, true)
                    .OnComplete([cameraObj] {
                        if (engine::GameObject* c = cameraObj.Get()) {
                            // The move goes to a fixed position, so nothing the shake left behind
                            // remains.
                            engine::Tweens::Move(c->transform(), kUICameraHome, kCameraHomeTime);
                        }
                    });
            }
        });
    });
}

// Creates the level and uncovers it; setting _isStart lets Update count down from here.
void NinjaUI::OnReadyGoComplete() {
    if (NinjaManager* manager = NinjaManager::Instance.Get()) {
        manager->CreateLevel(_index);
    }
    SetShown(_mask, false);
    if (engine::SkeletonFigure* readyGo = _readyGoDB.Get()) {
        readyGo->gameObject().SetActive(false);
    }
    _isStart = true;
}

void NinjaUI::Update() {
    if (!_isStart) {
        return;
    }
    _time -= engine().time().deltaTime;
    engine::Text* label = _timeUI.Get();
    if (_time <= 0) {
        // Cleared before the win is reported, so it is reported once. With 0.01 s left and a frame
        // of 0.016 s, _time falls to -0.006, and the label gets a fixed text rather than a
        // negative time.
        _isStart = false;
        if (label != nullptr) {
            label->text = "0.0";
        }
        if (NinjaManager* manager = NinjaManager::Instance.Get()) {
            manager->SetNext();
        }
        engine::Log::Info("时间到了");
        return;
    }
    if (label != nullptr) {
        label->text = FormatTime(_time);
    }
}

// A panel is two levels above its button: button, group, panel. It gives null when the button or a
// level is missing.
engine::GameObject* NinjaUI::PanelOf(const engine::Weak<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b != nullptr ? ParentOf(ParentOf(&b->gameObject())) : nullptr;
}

// Activates the panel, then slides the cover in sideways to x 0 and the button group vertically to
// its shown height, both in half a second.
void NinjaUI::ShowPanel(const engine::Weak<engine::Button>& button, const char* cover) {
    engine::GameObject* panel = PanelOf(button);
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    if (engine::GameObject* c = panel->FindChild(cover)) {
        engine::Tweens::LocalMoveX(c->transform(), 0, kPanelSlide);
    }
    // The button can be used unchecked here: PanelOf found a panel, so it exists.
    if (engine::GameObject* group = button->gameObject().parent()) {
        engine::Tweens::LocalMoveY(group->transform(), kButtonsShownY, kPanelSlide);
    }
}

// Puts the parts back at rest so that the next ShowPanel can slide them in again. The win panel
// needs this, as it closes after the tutorial without the scene being reloaded.
void NinjaUI::HidePanel(const engine::Weak<engine::Button>& button) {
    engine::GameObject* panel = PanelOf(button);
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(false);
    for (const Rest& rest : _panelRests) {
        engine::GameObject* part = rest.part.Get();
        if (part != nullptr && rest.panel.Get() == panel) {
            // A slide still running would pull the part away from its resting place again.
            engine::Tweens::Kill(part->transform());
            part->transform().SetLocalPosition(rest.position);
        }
    }
}

// A won tutorial opens nothing. A won level opens the button three further on: button 0 opens
// button 3, logged as level 4.
void NinjaUI::SetNextUI() {
    if (TutorialRunning()) {
        engine::Log::Info("完成教程");
    } else {
        const int target = _index + 3;
        engine::KeyValueStore& store = engine().store();
        // An open level keeps its 3; writing 2 again would replay its unlocking at the next start.
        if (store.GetInt(LevelKey(target), 0) != 3) {
            store.SetInt(LevelKey(target), 2);
        }
        engine::Log::Info("解锁NinjaLevel{}", _index + 4);
    }
    ShowPanel(_nextBtn, "过关遮罩");
    UI_ShowAd::Instance().LoadNShow(false);
}

void NinjaUI::SetAgainUI() {
    UI_ShowAd::Instance().LoadNShow(false);
    // Stops the clock at once, because it could otherwise run out during the 2 s wait and turn the
    // loss into a win.
    _isStart = false;
    WaitToDoSomething::Instance().WaitForTimeToDo(kLosePanelDelay, *this, [this] { ShowLosePanel(); });
}

void NinjaUI::ShowLosePanel() {
    AudioManager::Instance().PlayEffect("失败");
    ShowPanel(_againBtn, "失败遮罩");
}

void NinjaUI::OnNext() {
    AudioManager::Instance().PlayEffect("按钮1");
    if (TutorialRunning()) {
        // Cleared before ChooseLevel, so that button 0 now leads to the real first level instead
        // of the tutorial.
        NinjaTips::TipsBool = false;
        // Still false from choosing the tutorial; without this, ChooseLevel would return at once.
        _isOnClick = true;
        HidePanel(_nextBtn);
        ChooseLevel(0, NinjaManager::kLevels[0].duration);
        return;
    }
    // Reloading runs Start again, and ShowStoredLevels then plays the unlocking of the level just
    // opened.
    engine().LoadSceneAsync(kScene);
}

// A retry goes through the reloaded scene as well, so the player picks the level from the list
// again.
void NinjaUI::OnAgain() {
    AudioManager::Instance().PlayEffect("按钮1");
    engine().LoadSceneAsync(kScene);
}

void NinjaUI::OnExit() {
    AudioManager::Instance().PlayEffect("按钮1");
    SceneMgr::Instance().LoadNextScene("游戏入口");
}
