/*
 * Answers a tap on the mascot with a voice and a matching animation, then puts him back to "Idle".
 * Start takes the figure from the first child; without it, or without a main camera, a tap does
 * nothing.
 */
#include "game/shell/LeveManagerPlayer.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "game/audio/VoiceManager.h"

void LeveManagerPlayer::Start() {
    if (gameObject().childCount() > 0) {
        _playerDB = gameObject().child(0)->GetComponent<engine::SkeletonFigure>();
    }
}

void LeveManagerPlayer::OnMouseDown() {
    engine::SkeletonFigure* figure = _playerDB.Get();
    engine::Camera* camera = engine::Camera::main(engine());
    if (figure == nullptr || camera == nullptr) {
        return;
    }
    const engine::Vec2 screen = engine().input().mousePosition();
    const float y = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).y;
    // A world y of -2.5 or -2.0 greets, -3.0 laughs.
    const bool head = y >= kHeadY;
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices(std::string(head ? "入口_大家好我是豆丁" : "豆丁笑声"));
    }
    figure->Play(head ? "Greet" : "Laugh", 1);
    // Zero means no listener is pending, so repeated taps before a completion share one.
    if (_completeListener == 0) {
        _completeListener =
            figure->AddCompleteListener([this](engine::SkeletonFigure& f, const std::string&) {
                f.RemoveCompleteListener(_completeListener);
                _completeListener = 0;
                f.Play("Idle", 0);
            });
    }
}
