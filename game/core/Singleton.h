#pragma once

#include <atomic>
#include <cassert>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

/// The unqualified name of class `T` as the compiler spells it ("AudioManager"; a class in a namespace or
/// nested in another class loses its qualification, template arguments are kept).
template <class T>
constexpr std::string_view ClassNameOf() {
    // The function's own signature names T: GCC "[with T = X; ...]", Clang "[T = X]". (Clang before 15 has
    // no std::source_location, so the compilers' common spelling is used.)
    const std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    const size_t at = signature.find(marker);
    if (at == std::string_view::npos) {
        return signature;  // an unknown compiler: still a name, if an ugly one
    }
    const size_t begin = at + marker.size();
    size_t end = begin;
    size_t lastScope = begin;
    int depth = 0;
    for (; end < signature.size(); ++end) {
        const char c = signature[end];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && (c == ';' || c == ']')) {
            break;
        } else if (depth == 0 && c == ':' && end + 1 < signature.size() && signature[end + 1] == ':') {
            lastScope = end + 2;
            ++end;
        }
    }
    return signature.substr(lastScope, end - lastScope);
}

/// The name of the scene object a component singleton makes for itself: `T::kName` when the class
/// declares one, otherwise the class's own name.
template <class T>
constexpr std::string_view SingletonName() {
    if constexpr (requires { std::string_view(T::kName); }) {
        return std::string_view(T::kName);
    } else {
        return ClassNameOf<T>();
    }
}

/// Base of a component service that lives in a scene: `Instance` returns the first live `T` in the loaded
/// scenes, or makes a scene object named after the class with a new `T` on it. The instance dies with its
/// scene unless the class keeps itself (KeepOneAcrossScenes); the next access then finds or makes another.
/// Main thread only. Usage: `class AudioManager : public Singleton<AudioManager> { ... };`
template <class T>
class Singleton : public engine::Component {
public:
    /// The instance, found or made on demand. Needs a running engine.
    static T& Instance() {
        if (T* held = instance.Get()) {
            return *held;
        }
        engine::Engine* e = engine::Engine::Current();
        assert(e != nullptr && "Singleton<T>::Instance needs a running engine");
        if (T* found = FindInScenes(*e)) {
            instance = found;
            return *found;
        }
        // Held before it wakes, so that its own Awake (KeepOneAcrossScenes) reads it back.
        engine::Engine::BuildBatch batch(*e);
        T& made = e->CreateObject(std::string(SingletonName<T>())).AddComponent<T>();
        instance = &made;
        return made;
    }

    /// True while an instance is held and its object has not been destroyed.
    static bool exists() { return instance.Get() != nullptr; }

protected:
    /// Destroys the held instance (at the end of the frame) and forgets it at once.
    void RemoveInstance() {
        if (T* held = instance.Get()) {
            held->engine().Destroy(static_cast<engine::Component&>(*held));
        }
        instance.Reset();
    }

    /// For services placed in a scene that must outlive it: call first thing in Awake. If another copy
    /// already serves, this copy's object is destroyed (at the end of the frame) and false is returned: the
    /// caller skips its own set-up. Otherwise this object is kept across scene loads and true is returned.
    bool KeepOneAcrossScenes() {
        T& serving = Instance();
        if (&serving.gameObject() != &gameObject()) {
            engine().Destroy(gameObject());
            return false;
        }
        engine().DontDestroyOnLoad(gameObject());
        return true;
    }

    static inline engine::Weak<T> instance;

private:
    // The engine's search also sees a copy placed in a scene that is still waking (its own Awake or an
    // earlier one asking), so a blank duplicate is never made in its place.
    static T* FindInScenes(engine::Engine& e) { return e.FindObjectOfType<T>(); }
};

/// Base of a component service made on first use and kept for the whole run: a new scene object named after
/// the class, kept across scene loads, with a new `T`; the scenes are never searched. Made again if it was
/// destroyed. Main thread only.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T& Instance() {
        if (T* held = _instance.Get()) {
            return *held;
        }
        engine::Engine* e = engine::Engine::Current();
        assert(e != nullptr && "SingletonMono<T>::Instance needs a running engine");
        engine::Engine::BuildBatch batch(*e);
        engine::GameObject& obj = e->CreateObject(std::string(SingletonName<T>()));
        e->DontDestroyOnLoad(obj);
        T& made = obj.AddComponent<T>();
        _instance = &made;
        return made;
    }

protected:
    static inline engine::Weak<T> _instance;
};

/// Base of a plain service object outside any scene, made with `T`'s default constructor on first use and
/// kept to the end of the run. Making it is guarded by a lock (double-checked), so a first use from two
/// threads still makes one. `T`'s constructor must not ask for `Instance` itself.
template <class T>
class SingletonNormal {
public:
    static T& Instance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (p == nullptr) {
            std::lock_guard lock(locker);
            p = _instance.load(std::memory_order_relaxed);
            if (p == nullptr) {
                owned_ = std::make_unique<T>();
                p = owned_.get();
                _instance.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

protected:
    SingletonNormal() = default;
    ~SingletonNormal() = default;

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex locker;

private:
    static inline std::unique_ptr<T> owned_;
};
