#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

/// Registers the three popups that the popup timer spawns: "自动弹出游戏推荐Canvas" (promoted apps),
/// "自动弹出评分Canvas" (rate us) and "自动弹出小游戏点击提示Canvas" (the hint at the entrance's shortcuts).
void RegisterMoreGamesPopups(engine::Engine& engine);

/// The popup timer as every scene places it (the first copy of a run serves the whole run), its popups
/// registered; the mini-game hint belongs to the entrance.
void AddMoreGamesTimer(engine::Scene& scene);
