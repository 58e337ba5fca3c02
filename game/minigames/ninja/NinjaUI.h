#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SkeletonFigure;
class Text;
}  // namespace engine

class NinjaScrollRect;

/// The ninja scene's UI: the level list and its stored unlocks, the tips panel, the versus and ready-go
/// animations, the timer and the win and lose panels.
class NinjaUI : public engine::Component {
public:
    /// The tips panel is still due for level button 1, 2 (once per run each).
    static inline bool Tips1 = true;
    static inline bool Tips2 = true;

    /// The store key of level `index`'s state (0 or absent: as the scene made it; 2: unlocked, the unlock
    /// not shown yet; 3: unlocked and shown).
    static std::string LevelKey(int index) { return "NinjaLevel" + std::to_string(index); }

    bool IsChinese = false;
    /// Editor-set: objects per language; element 3 of each is that language's ready-go animation. Every
    /// element but the last is shown in its language and hidden in the other.
    std::vector<engine::Weak<engine::GameObject>> Chinese;
    std::vector<engine::Weak<engine::GameObject>> English;
    engine::Weak<engine::SkeletonFigure> _VsDB;
    std::array<engine::Weak<engine::Button>, 9> _levelBtns;
    engine::Weak<engine::Button> _againBtn;
    engine::Weak<engine::Button> _exitBtn;
    engine::Weak<engine::Button> _nextBtn;
    engine::Weak<engine::Button> _exitBtn1;
    engine::Weak<engine::Text> _timeUI;
    engine::Weak<NinjaScrollRect> _scrollRect;
    std::array<engine::Weak<engine::Text>, 3> tipsText;
    std::string _texiao;  // the unlock particle template
    engine::Weak<engine::Button> _tips;
    engine::Weak<engine::GameObject> _mask;

    /// Found before the first frame.
    engine::Weak<engine::SkeletonFigure> _readyGoDB;

    /// Seconds left.
    float _time = 10;
    bool _isStart = false;
    int _index = 0;
    bool _isOnClick = true;

    /// Button `index` was tapped: it punches, then opens the tips panel, the tutorial or the versus
    /// animation. One choice per scene load (until the tutorial's next button).
    void ChooseLevel(int index, float duration);
    void OnTipsButton();
    /// Plays the versus animation `name`; ready-go follows, then the level.
    void PlayVersus(const std::string& name);
    void SetNextUI();
    void SetAgainUI();
    void OnNext();
    void OnAgain();
    void OnExit();

    /// The timer's text for `seconds` left: two decimals, at least two digits before the point.
    static std::string FormatTime(float seconds);
    /// The tutorial is what is running (or just ended).
    bool TutorialRunning() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLanguage();
    void ShowStoredLevels();
    void Unlock(int index);
    void AfterChoice(int index, float duration);
    void FillTips(bool tutorial);
    void ShowTips(bool show);
    void OnVersusComplete();
    void OnReadyGoComplete();
    void ShowLosePanel();
    /// The win or lose panel of a button: the parent of the button's parent.
    static engine::GameObject* PanelOf(const engine::Weak<engine::Button>& button);
    void ShowPanel(const engine::Weak<engine::Button>& button, const char* cover);
    /// Hides the panel and puts its sliding parts back where they rest, so a second showing slides in too.
    void HidePanel(const engine::Weak<engine::Button>& button);

    int _vsListener = 0;
    int _readyGoListener = 0;
    struct Rest {
        engine::Weak<engine::GameObject> panel;
        engine::Weak<engine::GameObject> part;
        engine::Vec3 position;
    };
    std::vector<Rest> _panelRests;
};
