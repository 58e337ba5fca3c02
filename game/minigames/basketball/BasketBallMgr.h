#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

class PlayerCtrl;

/// The basketball-letters level: reads the stored level, picks the scenery, the ball and the shooter's
/// animations for it, and makes a ball and a basket (with a letter now and then, or moving) for every shot.
/// The fourth letter, or key A, wins the level at once.
class BasketBallMgr : public engine::Component {
public:
    static constexpr const char* kLevelKey = "CurLevel";
    static constexpr int kLevels = 9;
    /// Baskets to score, by level (index level - 1); the tenth value is read by no level.
    static constexpr std::array<int, 10> _levelGoal = {5, 8, 15, 18, 25, 30, 35, 40, 45, 50};
    /// Seconds on the clock after a continue.
    static constexpr int kContinueTime = 30;

    // Editor-set.
    std::array<std::string, 3> _preBalls;  // ball templates for levels 1-3, 4-6, 7-9
    std::string _preBasket;
    std::array<std::string, 4> _letters;  // letter templates
    engine::Weak<PlayerCtrl> _curPlayer;
    engine::Weak<engine::GameObject> _scene1;  // scenery of levels 1-5
    engine::Weak<engine::GameObject> _scene2;  // scenery of levels 6-9
    engine::Weak<engine::GameObject> _psCanvas;

    /// Ends the level as won at once, without the victory panel (the fourth letter, key A).
    void QuickFinishLevel();

    int curLevel() const { return _curLevel; }
    int lettersCollected() const { return _index; }
    bool isFinishCurLevel() const { return _isFinishCurLevel; }
    const std::vector<int>& letterOrder() const { return _indexArr; }
    engine::GameObject* curBall() const { return _curBall.Get(); }
    engine::GameObject* curBasket() const { return _curBasket.Get(); }
    engine::GameObject* curLetter() const { return _curLetter.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNextBall(const MessageEntity* msg);
    void OnGetLetter(const MessageEntity* msg);
    void OnFinishCurLevel(const MessageEntity* msg);
    void OnWVCOntinueBasketball(const MessageEntity* msg);
    void CreateBall(const std::string& tpl);
    void CreateBasket();
    void CreateLetter();
    void SetUIData(int level);

    std::vector<int> _indexArr;
    int _index = 0;
    engine::Weak<engine::GameObject> _curBasket;
    engine::Weak<engine::GameObject> _curLetter;
    engine::Weak<engine::GameObject> _curBall;
    std::string _curBallPref;
    bool _isFinishCurLevel = false;
    int _curLevel = 1;
};
