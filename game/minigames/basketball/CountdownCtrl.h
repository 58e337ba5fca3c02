#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

namespace engine {
class Text;
}  // namespace engine

/// The countdown on the backboard: follows the basket, counts the seconds down once the start button is
/// tapped, and at 0 ends play. The first time-out in a scene may offer the continue dialog
/// (`IsWatchVedio`); any other ends in defeat. Clean shots add 2, 4 or 8 s while the clock still runs.
class CountdownCtrl : public engine::Component {
public:
    static constexpr const char* kObjectName = "CountDown";

    int TotalTime = 60;         // seconds left
    bool IsWatchVedio = false;  // editor-set: a time-out may offer the continue dialog

    int watchVedioCount() const { return _watchVedioCount; }
    bool isStartCountdown() const { return _isStartCountdown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCountdown(const MessageEntity* msg);
    void OnCleanShot(const MessageEntity* msg);
    void OnWVExitBasketball(const MessageEntity* msg);
    void TimeOut();
    void GameFail();
    void ShowTime();

    engine::Weak<engine::GameObject> _backBoard;
    engine::Weak<engine::Text> _txtTime;
    float _timer = 1;
    bool _isStartCountdown = false;
    int _watchVedioCount = 0;
};
