#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

/// Behaviour attached to a scene object. The engine calls the virtual hooks below when they apply:
///   Awake        on creation (when its object is first active in the hierarchy)
///   OnEnable     each time it becomes active and enabled
///   Start        once, just before the first frame it takes part in
///   Update       every frame; FixedUpdate every physics step; LateUpdate after every frame
///   OnPostRender after the camera has drawn
///   OnDisable    each time it stops being active and enabled (also before OnDestroy)
///   OnDestroy    when it is destroyed
/// Any hook may create or destroy objects and components, this one included: destruction is carried out
/// at the end of the frame. Frame calls follow the rule of CallEachListener (engine/core/CallListeners.h):
/// a component that an earlier call disabled, deactivated or destroyed gets no more of them.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const std::string& name() const { return owner_->name(); }

    bool enabled() const { return enabled_; }
    /// Enabling an active component calls OnEnable; disabling calls OnDisable.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool IsDestroying() const { return destroying_ || owner_->IsDestroying(); }

    /// Starts a timed routine owned by this component; its first step runs before this returns.
    /// Routines stop when the component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    /// Stops every routine this component runs.
    void StopAllRoutines();
    int routineCount() const { return routineCount_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default frame hooks tell the engine, on their first call, that this class does not use them.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnPostRender() { wantsPostRender_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Makes `method` callable by name (host callbacks, `GameObject::SendMessage`).
    void RegisterMethod(std::string method, std::function<void(std::string_view)> fn);
    void RegisterMethod(std::string method, std::function<void()> fn);

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineRunner;

    bool CallMethod(std::string_view method, std::string_view argument);
    // Lifecycle plumbing, driven by the engine.
    void DoAwake();
    void RefreshLive();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called, OnDisable not yet
    bool destroying_ = false;
    bool destroyedHookRan_ = false;
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsPostRender_ = true;
    int routineCount_ = 0;
    std::vector<std::pair<std::string, std::function<void(std::string_view)>>> methods_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
}
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive() && !IsComponentDying(*c)) {
            return t;
        }
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDying(*c)) {
            out.push_back(t);
        }
    }
    return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& ch : children_) {
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (const auto& ch : children_) {
        ch->GetComponentsInChildren<T>(out, includeInactive);
    }
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g != nullptr; g = g->parent_) {
        if (T* t = g->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
