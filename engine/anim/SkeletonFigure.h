#pragma once

#include "engine/anim/FigureData.h"
#include "engine/anim/FigurePose.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;

/// A skeletal figure (the game's "skeletal animation"): shows a figure resource as one child object per
/// part, each with a SpriteRenderer (sorting order of the figure, the part's draw order as order in
/// layer), and plays its named animations. Bones are computed internally; every posed frame sets the part
/// objects' local transforms. The parts are the object's first children, in file order.
///
/// Animations advance once per frame after the LateUpdate calls, by scaled time times `timeScale()`, and
/// only while the figure is active and enabled. An animation started during a frame shows its first pose
/// at once and counts time from the next frame: one of 0.5 s played once completes on the 30th frame of
/// 1/60 s after the one it was started in.
///
/// The figure is also Colorable: its colour multiplies every part's tint, so fades reach the whole figure.
/// Tint, visibility and sprite of a part are written only when the animation changes them, so a tween
/// on one part's renderer keeps its effect until the animation touches that value.
class SkeletonFigure : public Component, public Colorable {
public:
    /// Called once when an animation has finished its last play, with the animation's name. A handler may
    /// play another animation (this one included), add or remove handlers (itself too), or destroy the
    /// figure. Handlers added during the event first hear the next one; handlers removed during it are
    /// not called again, even later in the same event. Exceptions are logged and end that handler only.
    using CompleteHandler = std::function<void(SkeletonFigure& figure, const std::string& animation)>;

    SkeletonFigure() = default;
    /// Shows the figure resource `resourcePath` ("Figures/Mascot"), read from the run's AnimationLibrary.
    explicit SkeletonFigure(std::string resourcePath);
    /// Shows a figure built in code.
    explicit SkeletonFigure(std::shared_ptr<const FigureData> figure);

    /// Shows another figure resource; the parts are rebuilt and nothing plays. False, with the figure
    /// left empty, when it cannot be loaded.
    bool Load(std::string_view resourcePath);
    void SetFigure(std::shared_ptr<const FigureData> figure);
    /// The shown figure; null when none could be loaded.
    const FigureData* figure() const { return data_.get(); }
    const std::string& resourcePath() const { return resource_; }

    /// Plays `name` from its start. `playCount`: 0 loops forever, n > 0 plays n times, -1 (or any
    /// negative) uses the animation's own count. Replaces whatever played; its completion is not reported.
    /// False, with a warning, for an animation the figure does not have (then nothing changes).
    bool Play(std::string_view name, int playCount = -1);
    /// Holds the current pose; no completion is reported.
    void Stop();
    bool HasAnimation(std::string_view name) const;
    /// The animation last played or shown; "" before any.
    const std::string& LastAnimationName() const { return lastName_; }
    bool IsPlaying() const { return playing_; }
    /// Shows `name` frozen at `progress` (0..1, clamped) of one play; stops playing.
    bool ShowFrozen(std::string_view name, float progress);
    /// Shows `name` frozen at `seconds` into one play (clamped to its duration); stops playing.
    bool PoseAt(std::string_view name, float seconds);
    /// Seconds of one play of `name`; 0 for an unknown name.
    float Duration(std::string_view name) const;
    /// Seconds into one play that the current pose shows.
    float CurrentTime() const { return shownTime_; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    /// Speed of this figure's animations on top of the engine's time scale; 0 holds them.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Returns an id for RemoveCompleteListener.
    int AddCompleteListener(CompleteHandler handler);
    void RemoveCompleteListener(int id);

    /// The child object that shows part `name`; null before the figure first wakes or for an unknown part.
    GameObject* PartObject(std::string_view name) const;

    Color color() const override { return color_; }
    void SetColor(Color c) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FigureSystem;

    struct PartLink {
        Weak<GameObject> object;
        Weak<SpriteRenderer> renderer;
        Color shownTint;  // last values written, so changes made by others survive until ours change
        bool shownVisible = true;
        int shownSprite = 0;
    };
    struct Listener {
        int id;
        CompleteHandler handler;
        bool removed = false;
    };

    void Advance(float deltaTime, long long frame);
    const FigureAnimation* FindOrWarn(std::string_view name, const char* action) const;
    void Adopt(std::shared_ptr<const FigureData> figure);
    void BuildParts();
    void DropParts();
    void ApplyPose();
    void WriteParts(bool transforms);
    void FireComplete();

    std::string resource_;
    std::shared_ptr<const FigureData> data_;  // shared with every figure of the same resource
    FigurePoser poser_;
    std::vector<PartLink> parts_;
    bool woken_ = false;

    const FigureAnimation* current_ = nullptr;  // points into data_
    std::string lastName_;
    double elapsed_ = 0;  // scaled seconds since the current animation started (wrapped while looping)
    float shownTime_ = 0;
    int playCount_ = 1;  // 0: forever
    bool playing_ = false;
    long long startFrame_ = -1;
    float timeScale_ = 1;
    int sortingOrder_ = 0;
    Color color_ = Color::White();

    // Shared so a handler stays alive while it runs, even if the figure goes during the call.
    std::vector<std::shared_ptr<Listener>> listeners_;
    int nextListener_ = 1;
    int dispatching_ = 0;
};

}  // namespace engine
