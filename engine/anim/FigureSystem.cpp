/*
 * Drives the clip animators and skeleton figures of a run from two hooks in the engine's frame:
 * clips after the routines, figures after the late update. Components find the system through
 * Current and add or remove themselves as they are enabled or disabled.
 */
#include "engine/anim/FigureSystem.h"

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"

#include <cassert>

namespace engine {

namespace {
FigureSystem* g_current = nullptr;
}  // namespace

FigureSystem::FigureSystem(Engine& engine) : engine_(engine), library_(engine.assetDir()) {
    assert(g_current == nullptr && "one figure system at a time");
    g_current = this;
    // The hooks capture this, so the system must stay at its address until the destructor removes
    // them.
    clipHook_ = engine_.AddPhaseHook(FramePhase::AfterRoutines, [this] { TickClips(); });
    figureHook_ = engine_.AddPhaseHook(FramePhase::AfterLateUpdate, [this] { TickFigures(); });
}

FigureSystem::~FigureSystem() {
    if (Engine::Current() == &engine_) {
        engine_.RemovePhaseHook(clipHook_);
        engine_.RemovePhaseHook(figureHook_);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

FigureSystem* FigureSystem::Current() {
    return g_current;
}

void FigureSystem::TickClips() {
    const float dt = engine_.time().deltaTime;
    const long long frame = engine_.time().frameCount;
    clips_.ForEach([dt, frame](ClipAnimator& c) {
        // A completion callback run earlier in this pass may have marked this animator for
        // destruction.
        if (!c.IsDestroying()) {
            c.Advance(dt, frame);
        }
    });
}

void FigureSystem::TickFigures() {
    const float dt = engine_.time().deltaTime;
    const long long frame = engine_.time().frameCount;
    figures_.ForEach([dt, frame](SkeletonFigure& f) {
        if (!f.IsDestroying()) {
            f.Advance(dt, frame);
        }
    });
}

}  // namespace engine
