#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class KeyValueStore;

/// The steps of a frame that engine subsystems (physics, tweens, animation, drawing) hook into.
enum class FramePhase {
    BeforeFixedUpdate,  // once per physics step, before FixedUpdate calls
    AfterFixedUpdate,   // once per physics step, after FixedUpdate calls (the physics world steps here)
    AfterUpdate,        // after Update calls, before routines
    AfterRoutines,      // tweens advance here
    AfterLateUpdate,    // skeletal animations advance here
    Render,             // draw
    EndOfFrame,         // after destroys and scene changes
};

struct EngineConfig {
    std::uint64_t seed = 1;
    /// Seconds since the Unix epoch at which a driven wall clock starts (headless runs).
    double virtualWallClockStart = 1'767'225'600.0;  // 2026-01-01 00:00 UTC
    bool virtualWallClock = true;
    std::filesystem::path assetDir;
    /// The language the run asks for ("zh", "en"; the `--lang` flag); empty lets the game choose.
    std::string language;
};

/// The engine: loaded scenes, time, input, routines, the store and the frame loop. One engine exists at a
/// time; `Engine::Current()` reaches it from code that has no object at hand (singleton bases).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // --- frame loop -------------------------------------------------------------------------------
    /// Runs one frame that lasted `unscaledSeconds` (clamped to `maximumDeltaTime`).
    void Step(double unscaledSeconds);
    /// Runs `frames` frames of 1/60 s.
    void StepFrames(int frames, double seconds = 1.0 / 60.0);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    /// Wall-clock seconds since the epoch; driven by unscaled time in runs with a virtual clock.
    double WallClock() const;
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Random& random() { return random_; }
    /// A stream of its own for visual effects (particles), seeded from the same seed, so that how many
    /// particles a run happens to spawn never changes what the game's own draws give.
    Random& effectsRandom() { return effectsRandom_; }
    RoutineRunner& routines() { return routines_; }
    KeyValueStore& store();
    void SetStore(std::unique_ptr<KeyValueStore> store);
    const std::filesystem::path& assetDir() const { return config_.assetDir; }
    /// The language the run asks for ("zh", "en"); empty lets the game choose.
    const std::string& language() const { return config_.language; }

    // --- services ---------------------------------------------------------------------------------
    /// The engine's one `T`: state that a layer above the core keeps per engine (the screen-space
    /// passes that the renderer draws and the UI adds, ...). Made, default-constructed, on first use;
    /// destroyed with the engine, after its scenes.
    template <class T>
    T& Service() {
        if (void* found = FindService(typeid(T))) {
            return *static_cast<T*>(found);
        }
        T* made = new T();
        services_.emplace_back(typeid(T), OwnedService(made, [](void* p) { delete static_cast<T*>(p); }));
        return *made;
    }

    // --- scenes -----------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    /// Replaces every loaded scene (objects kept across loads excepted) at the end of this frame.
    /// Returns false, with a log line, for a scene nobody registered.
    bool LoadScene(std::string_view name);
    /// Loads in the background; see AsyncLoad. nullptr for an unknown scene.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    void ReloadActiveScene() { LoadScene(activeSceneName()); }
    /// The scene the first pending background load brings in; empty when none is pending.
    std::string_view backgroundLoadScene() const;
    /// Builds a scene right now (tests and the first scene of a run).
    void LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    const std::string& activeSceneName() const;
    Scene& persistentScene() { return *persistent_; }
    /// Keeps the object (its root, in fact) alive across scene loads.
    void DontDestroyOnLoad(GameObject& obj);
    /// Makes a root object in the active scene (the persistent one if none is loaded).
    GameObject& CreateObject(std::string name);

    // --- prefabs ----------------------------------------------------------------------------------
    using PrefabBuilder = std::function<void(GameObject& root)>;
    /// Registers a template; "Prefabs/Name" and "Name" both reach it.
    void RegisterPrefab(std::string name, PrefabBuilder builder);
    bool HasPrefab(std::string_view name) const;
    /// Builds a fresh copy named "<name>(Clone)" under `parent` (a root of the active scene if null).
    /// nullptr, with a log line, for an unknown prefab.
    GameObject* Instantiate(std::string_view prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view prefab, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    /// A copy of a live object, rebuilt from the prefab it was made from.
    GameObject* InstantiateCopy(const GameObject& original, GameObject* parent = nullptr);

    // --- finding ----------------------------------------------------------------------------------
    /// An active object by name anywhere in the loaded scenes, or by path "root/child".
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    /// First enabled component of type T on an active object (also while its scene is still waking).
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (c != nullptr && c->enabled_ && c->owner_->activeInHierarchy() && !c->IsDestroying()) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Calls `fn(T*)` for each component FindObjectsOfType would list, in the same order, until `fn`
    /// returns true; allocates nothing, so per-frame lookups can use it.
    template <class T, class Fn>
    T* FirstObjectOfType(Fn&& fn) const {
        for (Component* c : components_) {
            if (c != nullptr && c->enabled_ && c->owner_->activeInHierarchy() && !c->IsDestroying()) {
                if (auto* t = dynamic_cast<T*>(c); t != nullptr && fn(t)) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c != nullptr && c->enabled_ && c->owner_->activeInHierarchy() && !c->IsDestroying()) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    /// Sends a method name to the active object of that name (the host's callbacks).
    bool SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument = {});

    // --- destruction ------------------------------------------------------------------------------
    /// Destroys at the end of the frame (children first). Safe from inside any callback.
    void Destroy(GameObject& obj);
    void Destroy(Component& c);
    /// Destroys after `seconds` of scaled game time: at the end of the first frame that begins once that
    /// much has passed (0 or less: at the end of this frame). The timer belongs to the doomed object: it
    /// runs on while the object is inactive or whoever asked is gone, and it goes with the object, so a
    /// scene load that removes the object removes the timer too. Asking again keeps the earlier time.
    void Destroy(GameObject& obj, double seconds);
    void Destroy(Component& c, double seconds);
    /// Destroys now; never from inside a callback of the object being destroyed.
    void DestroyImmediate(GameObject& obj);

    /// Groups object creation so components wake (Awake, OnEnable) only once the whole tree is built.
    class BuildBatch {
    public:
        explicit BuildBatch(Engine& e);
        ~BuildBatch();
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    using OwnedService = std::unique_ptr<void, void (*)(void*)>;
    void* FindService(std::type_index type) const;

    void RunPhase(FramePhase phase);
    void CallStarts();
    /// One frame call (Update, ...) to every started component, under the rule of CallEachListener.
    void CallFrameHook(void (Component::*hook)(), bool Component::*wants, const char* name);
    template <class Fn>
    void Invoke(Component& c, const char* hook, Fn&& fn);
    void FinishFrame();
    void ActivateScene(const std::string& name);
    void UnloadScenes();
    void DestroyTree(GameObject& obj);
    void RemoveObject(GameObject& obj);
    void DestroyWhenDue();

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void OnObjectCreated(GameObject& obj);
    void WakeTree(GameObject& obj);
    void WakeComponent(Component& c);
    void SetLive(Component& c, bool live);
    bool building() const { return buildDepth_ > 0; }
    void EndBatch();

    EngineConfig config_;
    Time time_;
    Input input_;
    Screen screen_;
    Random random_;
    Random effectsRandom_;
    RoutineRunner routines_;
    std::unique_ptr<KeyValueStore> store_;
    std::vector<std::pair<std::type_index, OwnedService>> services_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
    std::string pendingScene_;
    bool sceneChangePending_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

    std::vector<Component*> components_;  // every attached component; null once destroyed
    bool componentsHoles_ = false;
    std::vector<Weak<GameObject>> destroyObjects_;
    std::vector<Weak<Component>> destroyComponents_;
    struct TimedDestroy {
        Weak<Object> target;
        GameObject* object;  // the target when it is an object, else null
        Component* component;
        double due;  // scaled time
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Weak<GameObject>> pendingWake_;
    int buildDepth_ = 0;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed;
    };
    std::vector<Hook> hooks_;
    std::vector<Hook> addedHooks_;
    int phaseDepth_ = 0;
    int nextHook_ = 1;
};

}  // namespace engine
