#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/hints/Tips_Touch.h"

/// The click hints of the tooth-brushing level's tools: a pulsing mark "提示" that belongs to the tool.
namespace brushhint {

/// Height of the marks above the tools' origins, world units.
inline constexpr float kHeight = 2.0f;

inline void Show(engine::GameObject& tool) {
    Tips_Touch::Instance().ShowChildObjectClick(tool, kHeight);
}

/// Removes the tool's mark, if it has one.
inline void Remove(engine::GameObject& tool) {
    if (engine::GameObject* mark = tool.FindChild("提示")) {
        tool.engine().Destroy(*mark);
    }
}

}  // namespace brushhint
