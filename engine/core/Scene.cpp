/*
 * Keeps a scene's root objects in order and owns them through unique_ptr. CreateObject builds a
 * root and reports it to the engine, FindPath looks objects up by name, and AdoptRoot and
 * ReleaseRoot pass ownership in and out.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool persistent)
    : engine_(engine), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() {
    // Last roots first, each tree children first (the destructors do the rest).
    while (!roots_.empty()) {
        roots_.pop_back();
    }
}

GameObject& Scene::CreateObject(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.activeInHierarchy_ = true;
    roots_.push_back(std::move(obj));
    // Reported only once the object is in roots_, so the engine sees it in place.
    engine_.OnObjectCreated(ref);
    return ref;
}

GameObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() == first && !r->IsDestroying()) {
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // Root names may repeat: for "UI/Panel/Ok", a "UI" root without "Panel/Ok" is passed
            // over and the next "UI" is tried.
            if (GameObject* g = r->FindChild(path.substr(slash + 1))) {
                return g;
            }
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj, int index) {
    obj->scene_ = this;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || static_cast<size_t>(index) >= roots_.size()) {
        roots_.push_back(std::move(obj));
    } else {
        roots_.insert(roots_.begin() + index, std::move(obj));
    }
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& obj) {
    // From the back: unloading releases the last roots first.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](const auto& p) { return p.get() == &obj; });
    if (it == roots_.rend()) {
        return nullptr;
    }
    auto out = std::move(*it);
    // A reverse iterator's base() lies one element further on, hence the next(): for the last of
    // three roots this erases index 2.
    roots_.erase(std::next(it).base());
    return out;
}

}  // namespace engine
