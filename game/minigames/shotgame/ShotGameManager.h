#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/host/Host.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

struct MessageEntity;

/// The basket-shooting game (scene "ShotGame"): score and record, the baskets that come in from alternate
/// sides, the special-shot streak and its banners, pause, game over with one video continue and the fail
/// panel, and a car that drives across the background.
///
/// A plain basket scores 1 and ends the streak; each special shot in a row scores one more than the last,
/// from 2 on. The best score is stored as "HighestRecord".
class ShotGameManager : public engine::Component {
public:
    /// The game of the current scene, set on creation.
    static inline engine::Weak<ShotGameManager> Instance;

    static constexpr const char* kRecordKey = "HighestRecord";
    static constexpr const char* kSceneName = "ShotGame";
    /// Where a basket comes in from and stops, world x times the side; the range of its y.
    static constexpr float kBasketStartX = 10;
    static constexpr float kBasketRestX = 5;
    static constexpr float kBasketMinY = -1;
    static constexpr float kBasketMaxY = 2.5f;

    // Editor-set.
    std::string _basket;  // the basket's prefab: root / "篮板 2" / "篮筐"
    std::array<engine::Weak<engine::Button>, 3> _suspendbtn;  // pause and resume; restart; return
    engine::Weak<engine::GameObject> _suspendUI;  // the pause panel; its parent shows while paused
    engine::Weak<engine::Button> _againbtn;       // play again; its parent is the game-over group
    engine::Weak<engine::Button> _continuebtn;    // continue after an ad
    engine::Weak<engine::Button> _returnbtn;      // back to the entrance
    std::array<engine::Weak<engine::GameObject>, 3> _ballUI;  // banners: clean, backboard, buzzer-beater
    engine::Weak<engine::Text> _marktext;                     // the score
    engine::Weak<engine::Text> _TexiaoMarkUI;                 // the streak points; its parent is the badge
    std::array<engine::Weak<engine::Text>, 2> _record;        // [1] the best score on the fail panel
    engine::Weak<engine::GameObject> _failUI;                 // the fail panel
    engine::Weak<engine::ParticleSystem> _texiao;             // the new-record celebration
    engine::Weak<engine::GameObject> _car;                    // drives across the background
    bool _watchVideoContinue = false;                         // the first game over offers the video continue
    std::shared_ptr<engine::HostObject> ajc;

    /// Scores `mark` points: the drain of the bar, the record and its celebration, the score's punch; a
    /// plain basket (1) ends the streak.
    void AddMark(int mark);
    /// A special shot with banner `index`: one more point than the last special shot in a row.
    void CreateBallUI(int index);
    /// The next basket, from the side `X` times `a` (1 right, -1 left).
    void CreateBasket(int a);
    /// Game over (`b` true: the fail panel) or a continue (false).
    void SetAgainBtn(bool b);
    /// Makes the pause button usable or not.
    void SetSuspendbtn(bool b);

    int mark() const { return _mark; }
    int side() const { return X; }
    int texiaoMark() const { return _TexiaoMark; }
    int highestrecord() const { return _highestrecord; }
    /// Not paused (a pause holds from its tap until its resume).
    bool issuspend() const { return _issuspend; }
    engine::GameObject* currentBasket() const { return _Basket.Get(); }
    float cartime() const { return _cartime; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnExit(const MessageEntity*);
    void OnSuspend();
    void OnRestart();
    void OnReturn();
    void OnContinue();
    void MoveCar();
    void ShowBanner(engine::GameObject& banner);

    bool _issuspend = true;
    bool _ISsuspend = true;
    int _mark = 0;
    int X = 1;
    int _TexiaoMark = 0;
    int _highestrecord = 0;
    bool _againbool = false;
    float _cartime = 0;
    engine::Weak<engine::GameObject> _Basket;
    int _watchvideocontinue = 0;
};
