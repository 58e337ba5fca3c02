#pragma once

#include <string>

#include "game/core/Singleton.h"

class MessageEntity;

/// The popup timer: counts play time (scaled, so pauses do not count) for the whole run and, once each
/// per run, spawns the recommendation popup and the rate-us popup when their time has come and the moment
/// suits (the game is paused, or a panel with a UINotifier is open), and the mini-game hint when its time
/// has come on the main scene. Lives across scene loads; the popups belong to the scene they show in.
class LoadMoreOfUs : public Singleton<LoadMoreOfUs> {
public:
    /// Editor-set: the popups' templates ("Prefabs/" + name) and the play times (seconds) they wait for.
    std::string recTemplate = "自动弹出游戏推荐Canvas";
    std::string rateTemplate = "自动弹出评分Canvas";
    std::string miniTemplate = "自动弹出小游戏点击提示Canvas";
    float recTimer = 180;
    float rateTimer = 360;
    float miniTimer = 240;
    /// The scene the mini-game hint shows in. The built-in default names no scene of this app; the scenes
    /// set the entrance.
    std::string mainSceneName = "MainScene";

    /// Play time so far, in seconds of scaled time.
    float _time = 0;
    bool isRecShowed = false;
    bool isRateShowed = false;
    bool isClickMeInvoked = false;
    /// A panel with a UINotifier is open.
    bool isRightTime = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnOpen(const MessageEntity* msg);
    void OnClose(const MessageEntity* msg);
    bool SuitableMoment() const;
    void Spawn(const std::string& templateName);

    bool _listening = false;
};
