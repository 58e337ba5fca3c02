/*
 * Plays a figure's animations by posing a set of child objects that carry sprites. Adopt takes in
 * the figure data and resets playback; once the component has woken, BuildParts makes the children
 * and a PartLink for each. Advance turns frame time into shownTime_, ApplyPose has the poser work
 * out the pose for it, and WriteParts carries the result to the renderers. FireComplete comes last
 * in a frame, because its handlers may replace or destroy the figure. `current_` points into
 * `data_`, so whatever changes the data must also reset it.
 */
#include "engine/anim/SkeletonFigure.h"

#include "engine/anim/FigureSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Completion tolerance, as for timed waits: float frame times summed must not miss a frame.
constexpr double kFigureTimeEpsilon = 1e-6;

std::shared_ptr<const FigureData> FigureFromLibrary(std::string_view resourcePath) {
    if (FigureSystem* system = FigureSystem::Current()) {
        return system->library().Figure(resourcePath);
    }
    Log::Error("figure {}: no FigureSystem in this run, so it stays empty", resourcePath);
    return nullptr;
}

// The index is not checked here and must lie within the part's sprites; BuildParts asks for sprite
// 0, so a part needs at least one.
Sprite PartSprite(const PartSetup& part, int index) {
    Sprite s;
    s.texture = part.sprites[static_cast<std::size_t>(index)];
    s.pivot = part.pivot;
    return s;
}

}  // namespace

SkeletonFigure::SkeletonFigure(std::string resourcePath) : resource_(std::move(resourcePath)) {
    Adopt(FigureFromLibrary(resource_));
}

SkeletonFigure::SkeletonFigure(std::shared_ptr<const FigureData> figure) {
    if (figure) {
        resource_ = figure->resource;
    }
    Adopt(std::move(figure));
}

bool SkeletonFigure::Load(std::string_view resourcePath) {
    resource_ = std::string(resourcePath);
    // Reads the copy in resource_, not the argument, which may be a view of the old resource_
    // text. A failed load also goes on to BuildParts, which then only removes the old parts.
    Adopt(FigureFromLibrary(resource_));
    if (woken_) {
        BuildParts();
    }
    return data_ != nullptr;
}

void SkeletonFigure::SetFigure(std::shared_ptr<const FigureData> figure) {
    resource_ = figure ? figure->resource : std::string();
    Adopt(std::move(figure));
    if (woken_) {
        BuildParts();
    }
}

void SkeletonFigure::Adopt(std::shared_ptr<const FigureData> figure) {
    data_ = std::move(figure);
    // Cleared along with the data it points into, which may have been freed by the assignment
    // above. Listeners, colour, time scale and sorting order are kept for the next figure.
    current_ = nullptr;
    playing_ = false;
    lastName_.clear();
    elapsed_ = 0;
    shownTime_ = 0;
    if (data_) {
        poser_.Reset(*data_);
        // Posed without an animation, so the poser has a pose to write before anything has played.
        poser_.Pose(*data_, nullptr, 0);
    } else {
        poser_ = FigurePoser{};
    }
}

void SkeletonFigure::Awake() {
    woken_ = true;
    BuildParts();
}

void SkeletonFigure::OnEnable() {
    if (FigureSystem* system = FigureSystem::Current()) {
        system->figures_.Add(*this);
    } else {
        Log::Error("figure {} on {}: no FigureSystem in this run, so it will not animate", resource_, name());
    }
}

// Playback state is left alone, so an animation under way goes on from the same point when the
// figure is enabled again.
void SkeletonFigure::OnDisable() {
    if (FigureSystem* system = FigureSystem::Current()) {
        system->figures_.Remove(*this);
    }
}

void SkeletonFigure::OnDestroy() {
    // When only the component goes, its parts go with it; with the object they are gone already.
    DropParts();
}

void SkeletonFigure::BuildParts() {
    DropParts();
    if (!data_) {
        return;
    }
    GameObject& owner = gameObject();
    parts_.reserve(data_->parts.size());
    for (std::size_t i = 0; i < data_->parts.size(); ++i) {
        const PartSetup& p = data_->parts[i];
        GameObject& g = owner.CreateChild(p.name);
        // Puts the parts ahead of other children, including old parts from DropParts that linger
        // until the end of the frame.
        g.SetSiblingIndex(static_cast<int>(i));
        g.SetLayer(owner.layer());
        auto& r = g.AddComponent<SpriteRenderer>(PartSprite(p, 0));
        r.sortingOrder = sortingOrder_;
        r.orderInLayer = p.drawOrder;
        r.tint = p.tint;
        if (!p.visible) {
            r.SetEnabled(false);
        }
        // The link starts with exactly what the renderer was just given, so WriteParts can tell
        // what differs. The figure's colour is not in it yet; the write below adds it.
        parts_.push_back({Weak<GameObject>(g), Weak<SpriteRenderer>(r), p.tint, p.visible, 0});
    }
    // Uses current_ and shownTime_ because an animation may have been chosen before the figure
    // woke.
    poser_.Pose(*data_, current_, shownTime_);
    WriteParts(true);
}

void SkeletonFigure::DropParts() {
    for (PartLink& link : parts_) {
        if (GameObject* g = link.object.Get()) {
            g->SetActive(false);  // hidden at once; the object itself goes at the end of the frame
            engine().Destroy(*g);
        }
    }
    parts_.clear();
}

const FigureAnimation* SkeletonFigure::FindOrWarn(std::string_view name, const char* action) const {
    const FigureAnimation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (a == nullptr) {
        Log::Warning("figure {}: cannot {} \"{}\", it has no animation of that name", resource_, action,
                     name);
    }
    return a;
}

bool SkeletonFigure::Play(std::string_view name, int playCount) {
    const FigureAnimation* a = FindOrWarn(name, "play");
    if (a == nullptr) {
        return false;
    }
    current_ = a;
    lastName_ = a->name;
    playCount_ = playCount < 0 ? a->playCount : playCount;
    elapsed_ = 0;
    shownTime_ = 0;
    playing_ = true;
    // Advance skips this frame number, so time spent before the call is not charged to the new
    // animation.
    startFrame_ = engine().time().frameCount;
    ApplyPose();
    return true;
}

void SkeletonFigure::Stop() {
    playing_ = false;
}

bool SkeletonFigure::HasAnimation(std::string_view name) const {
    return data_ != nullptr && data_->FindAnimation(name) != nullptr;
}

bool SkeletonFigure::ShowFrozen(std::string_view name, float progress) {
    const FigureAnimation* a = FindOrWarn(name, "show");
    if (a == nullptr) {
        return false;
    }
    // For a 2 s animation, progress 0.25 poses it at 0.5 s.
    return PoseAt(name, a->duration * Clamp01(progress));
}

bool SkeletonFigure::PoseAt(std::string_view name, float seconds) {
    const FigureAnimation* a = FindOrWarn(name, "pose");
    if (a == nullptr) {
        return false;
    }
    current_ = a;
    lastName_ = a->name;
    playing_ = false;
    // Clamped rather than wrapped, so asking for the full duration shows the end pose, not the
    // first one.
    shownTime_ = std::clamp(seconds, 0.0f, a->duration);
    elapsed_ = shownTime_;
    ApplyPose();
    return true;
}

float SkeletonFigure::Duration(std::string_view name) const {
    const FigureAnimation* a = data_ ? data_->FindAnimation(name) : nullptr;
    return a != nullptr ? a->duration : 0.0f;
}

void SkeletonFigure::SetSortingOrder(int order) {
    sortingOrder_ = order;
    for (PartLink& link : parts_) {
        if (SpriteRenderer* r = link.renderer.Get()) {
            r->sortingOrder = order;
        }
    }
}

int SkeletonFigure::AddCompleteListener(CompleteHandler handler) {
    int id = nextListener_++;
    listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(handler)}));
    return id;
}

void SkeletonFigure::RemoveCompleteListener(int id) {
    for (auto& l : listeners_) {
        if (l->id == id) {
            l->removed = true;
        }
    }
    // During an event the entry is only flagged: erasing it would shift the indices FireComplete
    // is walking by.
    if (dispatching_ == 0) {
        std::erase_if(listeners_, [](const auto& l) { return l->removed; });
    }
}

GameObject* SkeletonFigure::PartObject(std::string_view name) const {
    int i = data_ ? data_->FindPart(name) : -1;
    // Part indices match parts_ because BuildParts fills it in the data's order. The size test
    // covers the time before waking, when parts_ is empty.
    if (i < 0 || static_cast<std::size_t>(i) >= parts_.size()) {
        return nullptr;
    }
    return parts_[static_cast<std::size_t>(i)].object.Get();
}

void SkeletonFigure::SetColor(Color c) {
    color_ = c;
    WriteParts(false);
}

void SkeletonFigure::Advance(float deltaTime, long long frame) {
    if (!playing_ || current_ == nullptr || frame == startFrame_) {
        return;
    }
    const double step = static_cast<double>(deltaTime) * timeScale_;
    if (step <= 0) {
        return;
    }
    elapsed_ += step;
    const double duration = current_->duration;
    // The tolerance is needed as summed frame times can end just short of the total. An animation
    // of zero length with a finite count completes on its first step.
    if (playCount_ > 0 && elapsed_ + kFigureTimeEpsilon >= duration * playCount_) {
        // Cleared before the handlers run, so a handler that calls Play is not undone. The end
        // pose is set directly, since the wrap below would turn the full duration into 0.
        playing_ = false;
        shownTime_ = current_->duration;
        ApplyPose();
        FireComplete();
        return;
    }
    if (duration > 0) {
        if (playCount_ == 0 && elapsed_ >= duration) {
            elapsed_ = std::fmod(elapsed_, duration);  // keeps precision over long loops
        }
        // With a finite count elapsed_ keeps the whole sum, which the end test above needs: at 1.2
        // s of three 0.5 s plays, the pose shown is at 0.2 s.
        shownTime_ = static_cast<float>(std::fmod(elapsed_, duration));
    } else {
        shownTime_ = 0;
    }
    ApplyPose();
}

void SkeletonFigure::ApplyPose() {
    if (!data_) {
        return;
    }
    poser_.Pose(*data_, current_, shownTime_);
    WriteParts(true);
}

void SkeletonFigure::WriteParts(bool transforms) {
    if (!data_) {
        return;
    }
    std::span<const PartPose> poses = poser_.parts();
    const std::size_t n = std::min(parts_.size(), poses.size());
    for (std::size_t i = 0; i < n; ++i) {
        PartLink& link = parts_[i];
        SpriteRenderer* r = link.renderer.Get();
        if (r == nullptr) {
            continue;
        }
        const PartPose& p = poses[i];
        const PartSetup& setup = data_->parts[i];
        if (transforms) {
            Transform& t = r->transform();
            // Only x and y come from the pose; the part's own z is kept.
            t.SetLocalPosition({p.position.x, p.position.y, t.localPosition().z});
            t.SetLocalRotation(Quat::AngleAxis(p.rotation, {0, 0, 1}));
            t.SetLocalScale({p.scale.x, p.scale.y, 1});
        }
        // Red, green and blue start from the part's setup tint, but alpha comes from the pose: a
        // part red of 0.5 under a figure red of 0.5 shows 0.25.
        Color tint{setup.tint.r * color_.r, setup.tint.g * color_.g, setup.tint.b * color_.b,
                   p.alpha * color_.a};
        if (tint != link.shownTint) {
            r->tint = tint;
            link.shownTint = tint;
        }
        if (p.visible != link.shownVisible) {
            r->SetEnabled(p.visible);
            link.shownVisible = p.visible;
        }
        if (p.sprite != link.shownSprite) {
            r->sprite.texture = setup.sprites[static_cast<std::size_t>(p.sprite)];
            link.shownSprite = p.sprite;
        }
    }
}

void SkeletonFigure::FireComplete() {
    // Handlers may load another figure, play, or destroy this one: hold what the event refers to.
    std::shared_ptr<const FigureData> keep = data_;
    // A reference into the data held by `keep`; without that hold, a handler that loads another
    // figure could leave it dangling.
    const std::string& name = current_->name;
    Weak<SkeletonFigure> self(this);
    ++dispatching_;
    const std::size_t n = listeners_.size();  // handlers added during the event wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index because a handler may add listeners and reallocate the vector. It
        // cannot shrink while dispatching_ is above zero, so indices below n stay valid.
        std::shared_ptr<Listener> l = listeners_[i];
        if (l->removed) {
            continue;
        }
        try {
            l->handler(*this, name);
        } catch (const std::exception& e) {
            Log::Error("figure {}: a handler of the end of \"{}\" failed: {}", keep->resource, name,
                       e.what());
        } catch (...) {
            Log::Error("figure {}: a handler of the end of \"{}\" failed", keep->resource, name);
        }
        if (!self) {
            return;  // destroyed at once by the handler; nothing of it may be touched
        }
    }
    if (--dispatching_ == 0) {
        std::erase_if(listeners_, [](const auto& l) { return l->removed; });
    }
}

}  // namespace engine
