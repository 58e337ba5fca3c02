#pragma once

namespace engine {
class GameObject;
}

/// What the dentist tools share: the click hint above a tool or a spot, the held-collider switch and the
/// one message that counts finished work.
namespace dentaltools {

/// Height of the click hints above the origin of what they mark, world units.
inline constexpr float kClickHintHeight = 1.5f;

/// A pulsing click mark above `obj`: its new child "提示".
void ShowClickHint(engine::GameObject& obj);
/// Removes the click mark of `obj` (its first child "提示" that is not already going), if it has one.
void DestroyClickHint(engine::GameObject& obj);
/// Held: box collider off, circle collider (the working end) on; idle: the other way round.
void SwitchHeldColliders(engine::GameObject& tool, bool held);
/// Shows progress `v` on the level's progress bar.
void MaskMove(float v);
/// One piece of work is done: "OnAddToothFill", no payload.
void SendToothFill();
/// Plays, or stops, a looping effect.
void PlayLoop(const char* effect);
void StopLoop(const char* effect);

}  // namespace dentaltools
