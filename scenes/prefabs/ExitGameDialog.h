#pragma once

#include "engine/core/Scene.h"

/// The exit dialog as every scene places it: the object "UI_ExitGame", a canvas above the game with the
/// dialog "退出游戏界面" hidden until the back key opens it. The first copy of a run serves the whole run;
/// later scenes' copies remove themselves.
void AddExitGameDialog(engine::Scene& scene);
