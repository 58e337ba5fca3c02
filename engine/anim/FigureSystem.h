#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <vector>

namespace engine {

class ClipAnimator;
class Engine;
class SkeletonFigure;

/// Advances skeletal figures and keyframe clips, and owns the library of parsed figures and clips.
/// The run makes one right after its engine (before any scene) and drops it before the engine; while it
/// exists `FigureSystem::Current()` reaches it. Clips advance after the timed routines, figures after the
/// LateUpdate calls; both on scaled time and only while active and enabled.
class FigureSystem {
public:
    explicit FigureSystem(Engine& engine);
    ~FigureSystem();
    FigureSystem(const FigureSystem&) = delete;
    FigureSystem& operator=(const FigureSystem&) = delete;

    static FigureSystem* Current();

    AnimationLibrary& library() { return library_; }
    Engine& engine() const { return engine_; }

private:
    friend class SkeletonFigure;
    friend class ClipAnimator;

    // Live members, visited in the order they were enabled. Members enabled during a visit wait for the
    // next one; members removed during a visit are skipped from then on.
    template <class T>
    class ActiveSet {
    public:
        void Add(T& item) {
            for (const Weak<T>& w : items_) {
                if (w == &item) {
                    return;
                }
            }
            items_.emplace_back(&item);
        }
        void Remove(T& item) {
            for (Weak<T>& w : items_) {
                if (w == &item) {
                    w.Reset();
                    holes_ = true;
                }
            }
        }
        template <class Fn>
        void ForEach(Fn&& fn) {
            const std::size_t n = items_.size();
            for (std::size_t i = 0; i < n; ++i) {
                if (T* t = items_[i].Get()) {
                    fn(*t);
                }
            }
            if (holes_) {
                std::erase_if(items_, [](const Weak<T>& w) { return !w; });
                holes_ = false;
            }
        }

    private:
        std::vector<Weak<T>> items_;
        bool holes_ = false;
    };

    void TickClips();
    void TickFigures();

    Engine& engine_;
    AnimationLibrary library_;
    ActiveSet<SkeletonFigure> figures_;
    ActiveSet<ClipAnimator> clips_;
    int clipHook_ = 0;
    int figureHook_ = 0;
};

}  // namespace engine
