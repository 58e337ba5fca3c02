#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// A loaded scene: its name and root objects. The scene owns its roots, each root its children.
class Scene {
public:
    Scene(Engine& engine, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// The scene of objects kept across scene loads; never unloaded.
    bool persistent() const { return persistent_; }
    Engine& engine() const { return engine_; }

    /// Makes a root object. Inside a scene build or prefab spawn, its components wake when the build ends;
    /// otherwise as they are added.
    GameObject& CreateObject(std::string name);
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    /// A root by name, or a path "root/child/...".
    GameObject* FindPath(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<GameObject> obj, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& obj);

    Engine& engine_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Background load of a scene. Progress runs to 0.9 and holds there while activation is held back;
/// once allowed the scene activates at the end of that frame and the load reports done.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
