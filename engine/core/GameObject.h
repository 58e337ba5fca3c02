#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;

/// A node of a scene: name, tag, layer, active flag, transform, ordered children and components.
/// Objects are made through their scene or parent (`Scene::CreateObject`, `CreateChild`), owned by
/// their parent (or the scene for roots), and destroyed through `Destroy`.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// The prefab this object was spawned from ("" when built by a scene).
    const std::string& prefabName() const { return prefab_; }
    void SetPrefabName(std::string name) { prefab_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and through all its ancestors.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating calls "when disabled" below and stops their routines; activating calls "when
    /// enabled" (and "on creation" for components never woken).
    void SetActive(bool active);
    /// True once `Destroy` was asked for this object or an ancestor; it dies at the end of the frame.
    bool IsDestroying() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    /// A child by name; "a/b" walks deeper. Finds inactive children too.
    GameObject* FindChild(std::string_view path) const;
    /// First descendant (depth first, this object excluded) of the given name.
    GameObject* FindDescendant(std::string_view name) const;

    GameObject& CreateChild(std::string name);
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its world position
    /// unless `worldPositionStays` is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Defined in Component.h, where Component is complete.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// First live component of type T on this object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First component of type T on this object or below (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the method registered under `method` on every component of this object; a name nobody
    /// registered is ignored. Returns whether anything was called.
    bool SendMessage(std::string_view method, std::string_view argument = {});

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    static bool IsComponentDying(const Component& c);
    void UpdateActiveInHierarchy(bool parentActive);
    void DetachChild(GameObject& child, std::unique_ptr<GameObject>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string prefab_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
