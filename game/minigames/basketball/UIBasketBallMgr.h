#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "game/core/MessageEntity.h"

namespace engine {
class Text;
}  // namespace engine

/// The basketball-letters UI: score and level labels, the letter slots, the clean-shot and time-bonus
/// badges, the victory and defeat panels, and the level change that reloads the scene.
///
/// Once play has ended ("FinishCurLevel": the goal or the time-out) no ball scores, brings a clean shot or a
/// letter until a continue ("WVContinueBasketball"): a ball still in the air cannot turn a loss into a win.
/// One level change per visit: `LoadLevel` acts once and nothing scores after it, so a letter and the goal
/// on one ball, or key A twice, raise "CurLevel" once.
class UIBasketBallMgr : public engine::Component {
public:
    static constexpr const char* kObjectName = "UIBasketBallCanvas";
    static constexpr const char* kLevelKey = "CurLevel";
    /// Seconds the mask takes to cover the screen before the reload.
    static constexpr float kMaskFade = 1;

    // Editor-set.
    std::array<engine::Weak<engine::GameObject>, 4> _letters;  // slots, hidden until their letter comes
    engine::Weak<engine::GameObject> _goCleanShot;             // with an image
    engine::Weak<engine::GameObject> _goAddTime;               // with an image
    std::array<engine::Sprite, 3> _addTimeSprite;              // badge pictures for bonus index 0, 1, 2
    engine::Weak<engine::Text> _txtCurScore;
    engine::Weak<engine::Text> _txtCurLevel;
    engine::Weak<engine::GameObject> _mask;  // with an image: covers the screen before the reload
    engine::Weak<engine::GameObject> _victoryUI;
    engine::Weak<engine::GameObject> _defeatUI;
    engine::Weak<engine::GameObject> _goTips;  // the goal announcement, with UITipsCtrl

    /// Ends the visit: the next level (stored, with the victory panel unless the fourth letter won it) or a
    /// retry (the defeat panel); after `delay` seconds the mask fades in and the scene loads again.
    void LoadLevel(bool isNextLevel, float delay, bool isGetFourLetters);

    int curScore() const { return _curScore; }
    int targetScore() const { return _targetScore; }
    int curLevel() const { return _curLevel; }
    bool levelLoading() const { return _isLoadingLevel; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSetUIData(const MessageEntity* msg);
    void OnScore(const MessageEntity* msg);
    void OnCleanShot(const MessageEntity* msg);
    void OnGetLetter(const MessageEntity* msg);
    void OnFinishCurLevel(const MessageEntity* msg);
    void OnContinue(const MessageEntity* msg);
    void Score();
    void ShowAddTime(int i);
    void ShowUIObj(engine::GameObject& go);
    void FadeMaskAndReload();

    int _curScore = 0;
    int _curLevel = 1;
    int _targetScore = 0;
    bool _isPlayOver = false;      // "FinishCurLevel" came, and no continue since
    bool _isLoadingLevel = false;  // LoadLevel ran: this visit is over
};
