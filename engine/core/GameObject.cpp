/*
 * Keeps the scene tree consistent as objects are created, reparented, reordered, switched on or
 * off and torn down. Each object is owned by exactly one list, its parent's children or its
 * scene's roots, so moves hand the owning pointer from one list to the other. Activity is cached
 * per object and pushed down the tree by UpdateActiveInHierarchy, which also wakes or silences
 * components through the engine. SetActive and SetParent both end in that call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Left to member order, components_ would be destroyed before children_, as it is declared
    // last; the explicit clears reverse that.
    MarkDead();
    // Children and components go first, so their destructors never see a half-gone parent.
    children_.clear();
    components_.clear();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::IsDestroying() const {
    // Only the object asked for carries the flag, so a descendant learns of its fate by walking
    // up.
    for (const GameObject* g = this; g != nullptr; g = g->parent_) {
        if (g->destroying_) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    // For "a/b", the first pass finds child "a" and leaves "b"; the second searches under "a". An
    // empty path returns this object.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_) {
            if (ch->name_ == part && !ch->IsDestroying()) {
                next = ch.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& ch : children_) {
        if (ch->name_ == name && !ch->IsDestroying()) {
            return ch.get();
        }
        // A match deep under an earlier child wins over a later direct child.
        if (GameObject* g = ch->FindDescendant(name)) {
            return g;
        }
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto obj = std::make_unique<GameObject>(*scene_, std::move(name));
    GameObject& ref = *obj;
    ref.parent_ = this;
    // A new child has activeSelf_ true and no components to wake, so its parent's state can be
    // copied directly.
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(obj));
    engine().OnObjectCreated(ref);
    return ref;
}

void GameObject::DetachChild(GameObject& child, std::unique_ptr<GameObject>& out) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    assert(it != children_.end());
    // Takes ownership before the erase, which would otherwise destroy the child. The caller must
    // then set parent_.
    out = std::move(*it);
    children_.erase(it);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // A cycle would cut the subtree off from its scene and make every upward walk endless.
    for (const GameObject* g = newParent; g != nullptr; g = g->parent_) {
        if (g == this) {
            Log::Warning("cannot parent {} under its own descendant", name_);
            return;
        }
    }
    // The world pose must be read while the old parent is still linked.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        parent_->DetachChild(*this, self);
    } else {
        self = scene_->ReleaseRoot(*this);
    }
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        if (newParent->scene_ != scene_) {
            // Moving between scenes carries the whole subtree.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->scene_ = newParent->scene_;
                for (auto& ch : g->children_) {
                    stack.push_back(ch.get());
                }
            }
        }
    } else {
        parent_ = nullptr;
        scene_->AdoptRoot(std::move(self));
    }
    transform_.MarkWorldDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = parent_ != nullptr ? parent_->transform_.lossyScale() : Vec3::One();
        // Turns world scale into local scale per axis: world 6 under a parent scale of 2 gives 3.
        // A zero parent axis keeps the world value, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Runs last, so components that wake or go quiet do so with the new parent, scene and pose in
    // place.
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) {
        return;
    }
    // The index refers to the list after removal: moving A in [A, B, C] to 2 leaves [B, C], then
    // inserts at the end, giving [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this value, so if it is unchanged the whole subtree can be skipped.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    Engine& e = engine();
    if (now) {
        // Parents wake before children; each component gets Awake (first time) then OnEnable.
        if (e.building()) {
            // During a batch the wake is only queued; children still get their flags below and
            // queue after their parent.
            e.pendingWake_.emplace_back(this);
        } else {
            // Indexing, unlike iterators, survives a callback that adds a component and
            // reallocates the vector.
            for (size_t i = 0; i < components_.size(); ++i) {
                e.WakeComponent(*components_[i]);
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            e.SetLive(*c, false);
            if (c->routineCount_ > 0) {
                c->StopAllRoutines();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->UpdateActiveInHierarchy(now);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner is set before the engine hears of the component, since engine code reads activity
    // through owner_.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    engine().OnComponentAttached(ref);
}

bool GameObject::IsComponentDying(const Component& c) {
    return c.destroying_;
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Does not stop at the first taker: every component not marked for destruction gets the
        // call.
        if (!c->destroying_ && c->CallMethod(method, argument)) {
            any = true;
        }
    }
    return any;
}

}  // namespace engine
