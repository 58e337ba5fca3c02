#pragma once

namespace engine {
class GameObject;
}

/// What the dentist tools share: the click hint above a tool or a spot at their height, the held-collider
/// switch, the progress bar, looping sounds and the one message that counts finished work.
namespace dentaltools {

/// Height of the click hints above the origin of what they mark, world units.
inline constexpr float kClickHintHeight = 1.5f;

/// A pulsing click mark 1.5 above `obj` (ToolClickHint).
void ShowClickHint(engine::GameObject& obj);
/// Removes the click mark of `obj`, if it has one.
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
