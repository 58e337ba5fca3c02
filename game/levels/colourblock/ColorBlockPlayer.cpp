/*
 * Steers the block between lanes and turns its physics contacts into fading, scoring and level
 * messages. Update passes the pointer's world x to OnMove, which picks a marker with TargetX and
 * starts the slides listed by SlideDurations. The collision callbacks compare the block's own tag
 * with the germ's colour tag, and ChangeColour rewrites that tag, so one string decides which
 * germs can be faded. Results go out through MessageCenter: speed factors to the column, a row's
 * height to the germs, and a win or loss to the level.
 */
#include "game/levels/colourblock/ColorBlockPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/levels/colourblock/ColorBlockTarget.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The factor must travel as an int, because the column reads it with Get<int>. Senders here use 0
// to stop, 1 for normal pace and 10 in the lower wall.
void SetSpeed(int factor) {
    const MessageEntity msg(std::nullopt, {factor});
    MessageCenter::DispatchMessage(MsgKeys::OnSetSpeedTarNum, msg);
}

void SendLevel(bool won) {
    const MessageEntity msg(std::nullopt, {won});
    MessageCenter::DispatchMessage(MsgKeys::OnLevelManager, msg);
}

/// The germ's colour holder (the first child of the contacted object), if it has one.
engine::GameObject* ColourOf(const engine::GameObject* other) {
    return other != nullptr && other->childCount() > 0 ? other->child(0) : nullptr;
}

/// The picture of the germ that fades: the first child of its colour holder.
engine::SpriteRenderer* FadingPicture(const engine::GameObject& holder) {
    engine::GameObject* part = holder.childCount() > 0 ? holder.child(0) : nullptr;
    return part != nullptr ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Tests each marker against all the others with a strict comparison. With markers at x -2, 0 and 2
// on the block's height, px 0.6 gives distances 2.6, 0.6 and 1.4, so 0 is returned; px 1 is
// equally far from 0 and 2, so no marker wins and 1 comes back. An empty span also returns px, and
// a single marker always wins.
float ColorBlockPlayer::TargetX(float px, float y, std::span<const engine::Vec3> markers) {
    const engine::Vec3 reference{px, y, 0};
    for (size_t i = 0; i < markers.size(); ++i) {
        const float d = engine::Vec3::Distance(reference, markers[i]);
        bool nearest = true;
        for (size_t j = 0; j < markers.size() && nearest; ++j) {
            // A marker is not compared with itself, since d < d is false and would rule out every
            // marker.
            nearest = j == i || d < engine::Vec3::Distance(reference, markers[j]);
        }
        if (nearest) {
            return markers[i].x;
        }
    }
    return px;
}

// At most one extra slide comes before the 0.15 s one: a = 1.5 gives {0.01, 0.15}, a = 0.3 gives
// {0.3, 0.15}, and a = 0.7 gives {0.15} alone.
std::vector<float> ColorBlockPlayer::SlideDurations(float a) {
    std::vector<float> durations;
    if (a > 1) {
        durations.push_back(0.01f);
    }
    if (a < 0.5f) {
        durations.push_back(0.3f);
    }
    durations.push_back(0.15f);
    return durations;
}

void ColorBlockPlayer::Start() {
    // Recorded before the listener is added, so that a message cannot send the block to a position
    // not yet set.
    self = transform().position();
    MessageCenter::AddMsgListener(MsgKeys::OnSetPlayerActive,
                                  DelMessageDelivery::Bind<&ColorBlockPlayer::OnSetPlayerActive>(this));
    listening_ = true;
}

void ColorBlockPlayer::OnDestroy() {
    // The flag pairs removal with the registration in Start; a block destroyed before Start has
    // nothing to remove.
    if (listening_) {
        listening_ = false;
        MessageCenter::RemoveMsgListener(
            MsgKeys::OnSetPlayerActive, DelMessageDelivery::Bind<&ColorBlockPlayer::OnSetPlayerActive>(this));
    }
}

void ColorBlockPlayer::Update() {
    engine::Input& input = engine().input();
    if (input.GetMouseButton() && !input.IsPointerOverUI()) {
        OnMove(engine::ScreenToWorld(engine(), input.mousePosition()).x);
    }
}

void ColorBlockPlayer::OnMove(float px) {
    std::array<engine::Vec3, kLanes> markers{};
    size_t count = 0;
    for (const auto& marker : point) {
        // Markers that are gone are skipped and the rest packed to the front. The span below
        // covers just these, otherwise the zeroed entries would count as markers at the origin.
        if (const engine::GameObject* m = marker.Get()) {
            markers[count++] = m->transform().position();
        }
    }
    const float y = transform().position().y;
    const float targetX = TargetX(px, y, std::span<const engine::Vec3>(markers.data(), count));
    const float a = std::abs(px - targetX);
    for (float seconds : SlideDurations(a)) {
        // Overwritten on each pass, so the handle ends on the 0.15 s slide. Stopping all the
        // slides therefore needs a kill by transform, as in OnSetPlayerActive.
        tweener = engine::Tweens::MoveX(transform(), targetX, seconds);
    }
}

// The listener stays registered while the block is inactive, which is how a replay can bring back
// a block that OnTriggerStay2D has hidden. A message without a bool changes nothing.
void ColorBlockPlayer::OnSetPlayerActive(const MessageEntity* msg) {
    const bool* show = msg != nullptr ? msg->Get<bool>(0) : nullptr;
    if (show == nullptr) {
        return;
    }
    // Slides still under way would carry the block away from its start.
    engine::Tweens::Kill(transform());
    transform().SetPosition(self);
    // Velocity left in the body would carry the block off its start again once it is shown.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({});
    }
    gameObject().SetActive(*show);
}

void ColorBlockPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(TagsManager::TAG_VICTORY)) {
        return;
    }
    engine::Log::Info("消灭敌人");
    // The voice is optional: without a VoiceManager the effect and the win message still go out.
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices(std::vector<std::string>{"消灭牙斑菌"});
    }
    AudioManager::Instance().PlayEffect("闪亮2", false);
    SendLevel(true);
}

void ColorBlockPlayer::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(TagsManager::TAG_VICTORY)) {
        SetSpeed(0);
    }
    engine::GameObject* colour = ColourOf(other);
    if (colour == nullptr || colour->tag() != gameObject().tag()) {
        return;
    }
    // One score per germ: a germ that began to break is out of play, even in a second step of this frame.
    if (const auto* target = other->GetComponent<ColorBlockTarget>();
        target != nullptr && target->breaking()) {
        return;
    }
    engine::SpriteRenderer* picture = FadingPicture(*colour);
    if (picture == nullptr) {
        return;
    }
    mesh = picture;
    color = picture->tint;
    // Uses the physics step's time because this callback runs once per step. With a step of 0.02 s
    // a germ loses 0.14 each time, so a full one has 0.02 left after seven steps and is gone on
    // the eighth.
    color.a -= kFadePerSecond * engine().time().fixedDeltaTime;
    picture->tint = color;
    if (color.a > 0) {
        return;
    }
    engine::Log::Info("消除");
    AudioManager::Instance().PlayEffect("消灭", false);
    MessageCenter::DispatchMessage(MsgKeys::OnAddFractionManager, nullptr);
    // ColorBlockTarget compares this value with its own world y for exact equality, so it must be
    // sent as a float and unrounded.
    const MessageEntity row(std::nullopt, {other->transform().position().y});
    MessageCenter::DispatchMessage(MsgKeys::OnDBPlayTar, row);
    blockcount += 1;
    if (blockcount == kRowsPerColour) {
        blockcount = 0;
        ChangeColour();
    }
}

// The look and the tag must come from the same draw: r = 2 wears targetsDB[2] and the tag
// "Block3". The draw does not exclude the current colour, so the block may keep it.
void ColorBlockPlayer::ChangeColour() {
    if (engine::GameObject* look = gameObject().child(0)) {
        engine().Destroy(*look);
    }
    const int r = engine().random().Range(0, 4);
    if (static_cast<size_t>(r) < targetsDB.size()) {
        if (engine::GameObject* look =
                engine().Instantiate(targetsDB[static_cast<size_t>(r)], &gameObject())) {
            look->transform().SetLocalPosition({0, 0, 0});
        }
    }
    gameObject().SetTag("Block" + std::to_string(r + 1));
    engine::Log::Info("色块换色 {}", gameObject().tag());
}

// Because the alpha is restored here, short touches do not add up: a germ must be faded out within
// one unbroken contact.
void ColorBlockPlayer::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::GameObject* colour = ColourOf(collision.gameObject);
    if (colour == nullptr || colour->tag() != gameObject().tag()) {
        return;
    }
    // The germ left regains its full colour (not whichever germ faded last).
    if (engine::SpriteRenderer* picture = FadingPicture(*colour)) {
        picture->tint.a = 1;
    }
}

void ColorBlockPlayer::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_OVER)) {
        gameObject().SetActive(false);
        SetSpeed(0);
        SendLevel(false);
    } else if (other.gameObject().CompareTag(TagsManager::TAG_LOWERWALL)) {
        SetSpeed(10);
    }
}

void ColorBlockPlayer::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_LOWERWALL)) {
        SetSpeed(1);
    }
}
