/*
 * Drives the frame loop and the life of scenes, objects and components. Step advances the clocks,
 * then runs starts, fixed steps, updates, routines, late updates and rendering before FinishFrame
 * carries out queued destroys and scene changes. Components sit in one flat list walked by index:
 * removal leaves a null in it, and FinishFrame closes the holes once no round is walking it. Scene
 * and prefab builders run inside a BuildBatch, which holds back Awake and OnEnable until the
 * outermost batch ends, so that whole trees wake together, parents first.
 */
#include "engine/core/Engine.h"

#include "engine/core/CallListeners.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <unordered_set>

namespace engine {
namespace {
// Set by the constructor and cleared last by the destructor, so destroy hooks that run during
// shutdown can still reach the engine.
Engine* g_current = nullptr;

// Applies `setter` to `obj` and everything below it, inactive children included.
void SetSceneTree(GameObject& obj, Scene& scene, auto setter) {
    setter(obj, scene);
    for (size_t i = 0; i < obj.childCount(); ++i) {
        SetSceneTree(*obj.child(i), scene, setter);
    }
}
}  // namespace

// The seeds are read from config_, not from the parameter, which has been moved from by then;
// config_ must therefore be initialised before them. The second generator gets its own seed
// derived from the same number, so draws from it do not shift the sequence of the first, and one
// config seed still fixes both.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      effectsRandom_(config_.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull),
      routines_(time_) {
    assert(g_current == nullptr && "one engine at a time");
    g_current = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", true);
    store_ = KeyValueStore::OpenInMemory();
}

Engine::~Engine() {
    // Run the destroy hooks of everything still alive, scenes first, then the kept objects.
    UnloadScenes();
    active_.reset();
    // Copied first, because each DestroyTree takes its root out of the scene's list.
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < persistent_->rootCount(); ++i) {
        roots.push_back(persistent_->root(i));
    }
    for (GameObject* r : roots) {
        DestroyTree(*r);
    }
    persistent_.reset();
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

KeyValueStore& Engine::store() {
    return *store_;
}
// A null store is ignored, so store(), which starts out with an in-memory one, has something to
// return at any time.
void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    if (store) {
        store_ = std::move(store);
    }
}

// Matches the exact type only; a service registered under a derived type is not found by its base.
void* Engine::FindService(std::type_index type) const {
    for (const auto& [t, service] : services_) {
        if (t == type) {
            return service.get();
        }
    }
    return nullptr;
}

double Engine::WallClock() const {
    if (config_.virtualWallClock) {
        return config_.virtualWallClockStart + time_.unscaledTime;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHook_++;
    // Hooks added while a phase runs join after it, so the list being walked never reallocates.
    (phaseDepth_ > 0 ? addedHooks_ : hooks_).push_back({id, phase, std::move(hook), false});
    return id;
}

// While a phase runs, the list is being walked by index, so the hook is only marked and RunPhase
// drops it later; a marked hook is not called again. One that is still waiting in addedHooks_ can
// go at once.
void Engine::RemovePhaseHook(int id) {
    if (phaseDepth_ > 0) {
        for (Hook& h : hooks_) {
            h.removed = h.removed || h.id == id;
        }
        std::erase_if(addedHooks_, [id](const Hook& h) { return h.id == id; });
        return;
    }
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunPhase(FramePhase phase) {
    // A depth, not a flag: a hook may itself cause another phase to run, and only the outermost
    // call may change hooks_.
    ++phaseDepth_;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];
        if (h.phase == phase && !h.removed) {
            try {
                h.fn();
            } catch (const std::exception& ex) {
                Log::Error("frame hook failed: {}", ex.what());
            }
        }
    }
    if (--phaseDepth_ == 0) {
        std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
        if (!addedHooks_.empty()) {
            for (Hook& h : addedHooks_) {
                hooks_.push_back(std::move(h));
            }
            addedHooks_.clear();
        }
    }
}

// Runs one lifecycle hook under CallGuarded, so that a throwing hook is logged and the walk around
// it goes on to the next component. The name is looked up only after a failure.
template <class Fn>
void Engine::Invoke(Component& c, const char* hook, Fn&& fn) {
    CallGuarded(
        hook, [&c] { return c.IsAlive() ? std::string_view(c.name()) : std::string_view("?"); },
        std::forward<Fn>(fn));
}

// --- frame ---------------------------------------------------------------------------------------

void Engine::CallFrameHook(void (Component::*hook)(), bool Component::*wants, const char* name) {
    // Components attached during the round wait for the next (they have not started yet anyway).
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Besides the rule for listeners, this skips the holes left by removed components, those
        // whose Start is still to come, and those whose class turned out not to override the hook:
        // the default version clears the `wants` flag on its first call.
        if (c != nullptr && c->started_ && c->*wants && TakesCalls(*c)) {
            Invoke(*c, name, [c, hook] { (c->*hook)(); });
        }
    }
}

void Engine::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        Step(seconds);
    }
}

// The size is read again on each turn, so a component attached by a Start hook is started in this
// same pass. A component that is not live keeps started_ false and gets its Start in the first
// later frame that finds it live.
void Engine::CallStarts() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->live_ && !c->started_ && !c->IsDestroying()) {
            // Set before the call, so a Start that throws is not tried again next frame.
            c->started_ = true;
            Invoke(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Engine::Step(double unscaledSeconds) {
    // A long stall counts as maximumDeltaTime at most, which also bounds the number of physics
    // steps below; a negative time counts as 0.
    float dt =
        static_cast<float>(std::clamp(unscaledSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime)));
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Two clocks run side by side: with a time scale of 0.5, a frame of 0.04 s adds 0.04 to
    // unscaledTime and 0.02 to time.
    float scaled = dt * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    input_.BeginFrame();
    CallStarts();

    // Physics steps every fixed step of scaled time; none while the time scale is 0.
    if (time_.fixedDeltaTime > 0) {
        // Catches up with scaled time and leaves the remainder for the next frame. With a step of
        // 0.02 and time going from 0 to 0.05, two steps run, fixedTime ends at 0.04 and 0.01 is
        // carried over. The small tolerance keeps a step that is due from slipping a frame through
        // rounding.
        while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            // Code inside a fixed step reads the step length from deltaTime; the frame's own value
            // is put back after each step, before Update needs it.
            time_.deltaTime = time_.fixedDeltaTime;
            RunPhase(FramePhase::BeforeFixedUpdate);
            CallFrameHook(&Component::FixedUpdate, &Component::wantsFixedUpdate_, "FixedUpdate");
            RunPhase(FramePhase::AfterFixedUpdate);
            time_.inFixedStep = false;
            time_.deltaTime = scaled;
        }
    }

    CallFrameHook(&Component::Update, &Component::wantsUpdate_, "Update");
    RunPhase(FramePhase::AfterUpdate);
    routines_.Tick();
    RunPhase(FramePhase::AfterRoutines);
    CallFrameHook(&Component::LateUpdate, &Component::wantsLateUpdate_, "LateUpdate");
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);
    CallFrameHook(&Component::OnPostRender, &Component::wantsPostRender_, "OnPostRender");
    // Comes after rendering, so objects destroyed during the frame still exist, marked as doomed,
    // up to here.
    FinishFrame();
    // These hooks run after the destroys and a scene change, so they already find the new scene.
    RunPhase(FramePhase::EndOfFrame);
    // Values kept in memory while another process held the store's file go in as soon as it is free.
    store_->RetryPending();
}

void Engine::FinishFrame() {
    // Timers go first: a target that is due joins the queues below and is gone in this same frame.
    DestroyWhenDue();
    // Destroys asked for during the frame, including those asked for by destroy hooks themselves.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queues are moved out, because destroy hooks may ask for more destroys while these
        // are walked; those land in the emptied members and the outer loop takes them in its next
        // round.
        auto objects = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (auto& w : comps) {
            // The queue holds weak handles: the component may have gone with its object since it
            // was asked for.
            if (Component* c = w.Get()) {
                // OnDisable comes before OnDestroy. A component that never woke gets neither,
                // since it is not live and awake_ is still false.
                SetLive(*c, false);
                if (c->awake_ && !c->destroyedHookRan_) {
                    c->destroyedHookRan_ = true;
                    Invoke(*c, "OnDestroy", [c] { c->OnDestroy(); });
                }
                routines_.StopAll(*c);
                GameObject& owner = c->gameObject();
                auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                       [c](const auto& p) { return p.get() == c; });
                if (it != owner.components_.end()) {
                    // Held here until the end of the block, so that the owner's list and the frame
                    // list have both let go of the component before its destructor runs.
                    std::unique_ptr<Component> dead = std::move(*it);
                    owner.components_.erase(it);
                    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
                    componentsHoles_ = true;
                }
            }
        }
        for (auto& w : objects) {
            if (GameObject* g = w.Get()) {
                DestroyTree(*g);
            }
        }
    }

    // Background loads: ready at once (the builders run on activation); activate once allowed.
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto load = asyncLoads_[i];
        if (load->cancelled_) {
            continue;
        }
        if (load->progress_ < 0.9f) {
            load->progress_ = 0.9f;
        }
        if (load->allowSceneActivation) {
            pendingScene_ = load->scene_;
            sceneChangePending_ = true;
            load->progress_ = 1.0f;
            load->done_ = true;
            // Here the flag only marks the entry as finished, for the erase below.
            load->cancelled_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& l) { return l->cancelled_; });

    if (sceneChangePending_) {
        // The request is cleared before the scene is built, so a LoadScene made by a builder or an
        // Awake hook stands as a new request for the next FinishFrame.
        sceneChangePending_ = false;
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        ActivateScene(name);
    }

    // Closed last, because unloading a scene above leaves holes too.
    if (componentsHoles_) {
        std::erase(components_, nullptr);
        componentsHoles_ = false;
    }
}

// --- scenes --------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return sceneBuilders_.find(name) != sceneBuilders_.end();
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : sceneBuilders_) {
        out.push_back(name);
    }
    return out;
}

// Only notes the request; FinishFrame carries it out after the frame's destroys. A second call in
// the same frame replaces the first. An unknown name returns false and leaves an earlier request
// standing.
bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene not found: {}", name);
        return false;
    }
    pendingScene_ = std::string(name);
    sceneChangePending_ = true;
    return true;
}

// The load stays at 0.9 until allowSceneActivation is set; the next FinishFrame then sets it to 1,
// marks it done and activates the scene. An unknown name gives nullptr.
std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene not found: {}", name);
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->scene_ = std::string(name);
    load->progress_ = 0.9f;  // builders run on activation, so every load is ready at once
    asyncLoads_.push_back(load);
    return load;
}

// The view points into the load's own string, so it must not be kept beyond that load.
std::string_view Engine::backgroundLoadScene() const {
    for (const auto& load : asyncLoads_) {
        if (!load->cancelled_) {
            return load->scene_;
        }
    }
    return {};
}

// Unlike LoadScene, this destroys the current scene's objects before it returns, so a hook of one
// of them must not touch its object afterwards.
void Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene not found: {}", name);
        return;
    }
    ActivateScene(std::string(name));
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

// Destroys the active scene's objects, last root first, but leaves the emptied Scene in active_
// for the caller to replace or reset.
void Engine::UnloadScenes() {
    if (!active_) {
        return;
    }
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < active_->rootCount(); ++i) {
        roots.push_back(active_->root(i));
    }
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        DestroyTree(**it);
    }
}

void Engine::ActivateScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        return;
    }
    // The old scene is still the active one while its destroy hooks run.
    UnloadScenes();
    active_ = std::make_unique<Scene>(*this, name, false);
    Log::Info("scene {} loaded", name);
    SceneBuilder builder = it->second;  // a builder may register scenes itself
    // Nothing built below wakes until this goes out of scope, unless an outer batch is open. A
    // builder that throws leaves what it had made so far, and that still wakes.
    BuildBatch batch(*this);
    try {
        builder(*active_);
    } catch (const std::exception& ex) {
        Log::Error("building scene {} failed: {}", name, ex.what());
    }
}

// Only roots can change scenes, so the whole tree that holds `obj` is kept, not just `obj`. A tree
// that is already kept is left alone.
void Engine::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root->scene_ == persistent_.get()) {
        return;
    }
    std::unique_ptr<GameObject> owned = root->scene_->ReleaseRoot(*root);
    if (!owned) {
        return;
    }
    SetSceneTree(*root, *persistent_, [](GameObject& g, Scene& s) { g.scene_ = &s; });
    persistent_->AdoptRoot(std::move(owned));
}

// Without an active scene the object goes among the kept ones.
GameObject& Engine::CreateObject(std::string name) {
    Scene& s = active_ ? *active_ : *persistent_;
    return s.CreateObject(std::move(name));
}

// --- prefabs -------------------------------------------------------------------------------------

namespace {
// Makes "Prefabs/Enemy" and "Enemy" the same key. Registering, testing and instantiating must all
// go through it or they would miss each other's entries. The result is a view into the argument.
std::string_view StripPrefabs(std::string_view name) {
    constexpr std::string_view kPrefix = "Prefabs/";
    if (name.starts_with(kPrefix)) {
        name.remove_prefix(kPrefix.size());
    }
    return name;
}
}  // namespace

void Engine::RegisterPrefab(std::string name, PrefabBuilder builder) {
    prefabs_[std::string(StripPrefabs(name))] = std::move(builder);
}

bool Engine::HasPrefab(std::string_view name) const {
    return prefabs_.find(StripPrefabs(name)) != prefabs_.end();
}

GameObject* Engine::Instantiate(std::string_view prefab, GameObject* parent) {
    std::string_view key = StripPrefabs(prefab);
    auto it = prefabs_.find(key);
    if (it == prefabs_.end()) {
        Log::Error("prefab not found: {}", prefab);
        return nullptr;
    }
    // Copied, so that a builder which registers its own name again does not replace the function
    // that is running.
    PrefabBuilder builder = it->second;
    BuildBatch batch(*this);
    GameObject& root =
        parent != nullptr ? parent->CreateChild(std::string(key)) : CreateObject(std::string(key));
    root.SetPrefabName(std::string(key));
    try {
        builder(root);
    } catch (const std::exception& ex) {
        Log::Error("building prefab {} failed: {}", key, ex.what());
    }
    // The suffix is added after the builder but inside the batch: the builder sees the plain name,
    // Awake the final one.
    root.SetName(std::string(key) + "(Clone)");
    return &root;
}

GameObject* Engine::Instantiate(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* g = nullptr;
    {
        // Placed before it wakes, so Awake sees its position.
        BuildBatch batch(*this);
        g = Instantiate(prefab, parent);
        if (g != nullptr) {
            g->transform().SetPosition(position);
            g->transform().SetRotation(rotation);
        }
    }
    return g;
}

// Runs the prefab's builder afresh and takes over only the local transform; changes made to the
// original's components or children since then are not copied.
GameObject* Engine::InstantiateCopy(const GameObject& original, GameObject* parent) {
    if (original.prefabName().empty()) {
        Log::Error("cannot copy {}: it was not made from a prefab", original.name());
        return nullptr;
    }
    BuildBatch batch(*this);
    GameObject* g = Instantiate(original.prefabName(), parent);
    if (g != nullptr) {
        g->transform().SetLocalPosition(original.transform().localPosition());
        g->transform().SetLocalRotation(original.transform().localRotation());
        g->transform().SetLocalScale(original.transform().localScale());
    }
    return g;
}

// --- finding -------------------------------------------------------------------------------------

namespace {
// Depth first, a parent before its children. An inactive or doomed object hides everything below
// it, whatever the children's own state.
GameObject* FindActiveByName(GameObject& g, std::string_view name) {
    if (!g.activeInHierarchy() || g.IsDestroying()) {
        return nullptr;
    }
    if (g.name() == name) {
        return &g;
    }
    for (size_t i = 0; i < g.childCount(); ++i) {
        if (GameObject* f = FindActiveByName(*g.child(i), name)) {
            return f;
        }
    }
    return nullptr;
}

GameObject* FindByTag(GameObject& g, std::string_view tag) {
    if (!g.activeInHierarchy() || g.IsDestroying()) {
        return nullptr;
    }
    if (g.CompareTag(tag)) {
        return &g;
    }
    for (size_t i = 0; i < g.childCount(); ++i) {
        if (GameObject* f = FindByTag(*g.child(i), tag)) {
            return f;
        }
    }
    return nullptr;
}
}  // namespace

namespace {
// The first active object at `path` below `node` (path segments name children; siblings may share a name).
GameObject* FindActivePath(GameObject& node, std::string_view path) {
    if (!node.activeInHierarchy() || node.IsDestroying()) {
        return nullptr;
    }
    if (path.empty()) {
        return &node;
    }
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (size_t i = 0; i < node.childCount(); ++i) {
        GameObject* ch = node.child(i);
        if (ch->name() == part) {
            // A match that leads nowhere does not end the search; the next sibling of the same
            // name is tried.
            if (GameObject* g = FindActivePath(*ch, rest)) {
                return g;
            }
        }
    }
    return nullptr;
}
}  // namespace

// A text with a slash is a path from a root; without one it is a name looked for at any depth.
// "/UI/Panel/Title" splits into the root "UI" and the rest "Panel/Title", while "/UI" leaves an
// empty rest and so matches roots only. The active scene is searched before the kept objects.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    const Scene* scenes[] = {active_.get(), persistent_.get()};
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    std::string_view path = nameOrPath.starts_with('/') ? nameOrPath.substr(1) : nameOrPath;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Scene* s : scenes) {
        if (s == nullptr) {
            continue;
        }
        for (size_t i = 0; i < s->rootCount(); ++i) {
            GameObject* root = s->root(i);
            GameObject* g = nullptr;
            if (isPath) {
                g = root->name() == first ? FindActivePath(*root, rest) : nullptr;
            } else {
                g = FindActiveByName(*root, nameOrPath);
            }
            if (g != nullptr) {
                return g;
            }
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    const Scene* scenes[] = {active_.get(), persistent_.get()};
    for (const Scene* s : scenes) {
        if (s == nullptr) {
            continue;
        }
        for (size_t i = 0; i < s->rootCount(); ++i) {
            if (GameObject* g = FindByTag(*s->root(i), tag)) {
                return g;
            }
        }
    }
    return nullptr;
}

// An inactive object counts as missing here, since Find passes over it.
bool Engine::SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument) {
    GameObject* g = Find(objectName);
    if (g == nullptr) {
        Log::Warning("message {} for missing object {}", method, objectName);
        return false;
    }
    return g->SendMessage(method, argument);
}

// --- destruction ---------------------------------------------------------------------------------

void Engine::Destroy(GameObject& obj) {
    if (obj.destroying_) {
        return;
    }
    // The mark takes effect at once, so finders and frame calls skip the object from now on, while
    // the object itself lives until FinishFrame. It also keeps a second request from queueing it
    // twice.
    obj.destroying_ = true;
    destroyObjects_.emplace_back(&obj);
}

void Engine::Destroy(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    destroyComponents_.emplace_back(&c);
}

namespace {
// Frame times add up in float steps: a timer of 1 s must not wait a frame longer for a rounding error.
constexpr double kDueSlack = 1e-6;
}  // namespace

// Counts in scaled time, so a time scale of 0 holds the timer. A target has one timer and the
// earliest due time wins: at time 10, a call with 5 s and then one with 2 s leave it due at 12.
void Engine::Destroy(GameObject& obj, double seconds) {
    if (seconds <= 0) {
        Destroy(obj);
        return;
    }
    for (TimedDestroy& t : timedDestroys_) {
        if (t.target.Get() == &obj) {
            t.due = std::min(t.due, time_.time + seconds);
            return;
        }
    }
    timedDestroys_.push_back({Weak<Object>(&obj), &obj, nullptr, time_.time + seconds});
}

void Engine::Destroy(Component& c, double seconds) {
    if (seconds <= 0) {
        Destroy(c);
        return;
    }
    for (TimedDestroy& t : timedDestroys_) {
        if (t.target.Get() == &c) {
            t.due = std::min(t.due, time_.time + seconds);
            return;
        }
    }
    timedDestroys_.push_back({Weak<Object>(&c), nullptr, &c, time_.time + seconds});
}

void Engine::DestroyWhenDue() {
    if (timedDestroys_.empty()) {
        return;
    }
    // Targets destroyed since (a scene load among them) take their timers with them.
    auto due = std::move(timedDestroys_);
    timedDestroys_.clear();
    for (TimedDestroy& t : due) {
        // The plain pointers beside the handle may be used only while the handle still finds its
        // target.
        if (!t.target) {
            continue;
        }
        // Timers that are not due go back into the emptied list and keep their due time.
        if (time_.time + kDueSlack < t.due) {
            timedDestroys_.push_back(std::move(t));
        } else if (t.object != nullptr) {
            Destroy(*t.object);
        } else {
            Destroy(*t.component);
        }
    }
}

void Engine::DestroyImmediate(GameObject& obj) {
    DestroyTree(obj);
}

// Takes the tree down at once, children before their parent. Being marked first, the object
// already reads as doomed to the hooks that run below.
void Engine::DestroyTree(GameObject& obj) {
    Weak<GameObject> self(obj);
    obj.destroying_ = true;
    // Children first, last child first.
    for (size_t i = obj.children_.size(); i-- > 0;) {
        // Asked again because a destroy hook may have taken further children out of the list.
        if (i < obj.children_.size()) {
            DestroyTree(*obj.children_[i]);
        }
    }
    if (!self) {
        return;
    }
    // A separate pass, so that the components are all disabled before the first OnDestroy runs; a
    // hook that looks at a sibling finds it already off.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        SetLive(*c, false);
    }
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        // Only a component that had its Awake gets OnDestroy, and the flag keeps it to one call
        // whichever way the destruction came.
        if (c->awake_ && !c->destroyedHookRan_) {
            c->destroyedHookRan_ = true;
            Invoke(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        if (c->routineCount_ > 0) {
            routines_.StopAll(*c);
        }
    }
    if (!self) {
        return;
    }
    RemoveObject(obj);
}

// The slots are set to null instead of erased, because a frame round may be walking the list by
// index and erasing would make it skip a component.
void Engine::RemoveObject(GameObject& obj) {
    // Forget its components (and its children's, already gone) in the frame lists.
    for (const auto& c : obj.components_) {
        auto it = std::find(components_.begin(), components_.end(), c.get());
        if (it != components_.end()) {
            *it = nullptr;
            componentsHoles_ = true;
        }
    }
    // Ownership is taken from the parent or the scene first; the reset then frees the object after
    // it has left their list.
    std::unique_ptr<GameObject> owned;
    if (obj.parent_ != nullptr) {
        obj.parent_->DetachChild(obj, owned);
    } else {
        owned = obj.scene_->ReleaseRoot(obj);
    }
    owned.reset();
}

// --- lifecycle plumbing --------------------------------------------------------------------------

void Engine::OnObjectCreated(GameObject& obj) {
    if (building()) {
        pendingWake_.emplace_back(&obj);
    }
}

// Listed at once even during a build, but woken only when the batch ends or, outside a batch, if
// the object is active. On an inactive object it stays asleep for now.
void Engine::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    if (building()) {
        pendingWake_.emplace_back(&c.gameObject());
    } else if (c.gameObject().activeInHierarchy()) {
        WakeComponent(c);
    }
}

// May be called again for the same component: Awake runs once only, and SetLive ignores a state
// that is already set.
void Engine::WakeComponent(Component& c) {
    if (c.destroying_ || !c.gameObject().activeInHierarchy()) {
        return;
    }
    if (!c.awake_) {
        c.awake_ = true;
        Invoke(c, "Awake", [&c] { c.Awake(); });
    }
    // Asked afresh, because Awake may have disabled the component, deactivated its object or
    // marked it for destruction, and then OnEnable must not follow.
    if (c.enabled_ && c.IsAlive() && c.gameObject().activeInHierarchy() && !c.destroying_) {
        SetLive(c, true);
    }
}

void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live) {
        return;
    }
    // Changed before the hook runs, so a nested call for the same state returns at once and
    // OnEnable and OnDisable keep alternating.
    c.live_ = live;
    if (live) {
        Invoke(c, "OnEnable", [&c] { c.OnEnable(); });
    } else {
        Invoke(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// Wakes the object's own components before those of its children, so a child's Awake finds its
// parent's already run.
void Engine::WakeTree(GameObject& obj) {
    if (!obj.activeInHierarchy() || obj.IsDestroying()) {
        return;
    }
    Weak<GameObject> self(obj);
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        WakeComponent(*obj.components_[i]);
        // A wake hook may destroy the object at once, and then its lists must not be read again.
        if (!self) {
            return;
        }
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        WakeTree(*obj.children_[i]);
    }
}

// Batches nest; only the end of the outermost one wakes what was built.
Engine::BuildBatch::BuildBatch(Engine& e) : engine_(e) {
    ++engine_.buildDepth_;
}

Engine::BuildBatch::~BuildBatch() {
    if (--engine_.buildDepth_ == 0) {
        engine_.EndBatch();
    }
}

void Engine::EndBatch() {
    // Wake each new tree from its top, depth first; objects below another pending object wake with it.
    while (!pendingWake_.empty()) {
        // Moved out, because a wake hook may open a batch of its own, whose end comes back into
        // this function with its own list.
        auto pending = std::move(pendingWake_);
        pendingWake_.clear();
        std::unordered_set<const GameObject*> set;
        for (auto& w : pending) {
            if (GameObject* g = w.Get()) {
                set.insert(g);
            }
        }
        std::unordered_set<const GameObject*> done;
        for (auto& w : pending) {
            GameObject* g = w.Get();
            // An object appears once for its creation and again for each component attached during
            // the batch; `done` wakes it a single time.
            if (g == nullptr || done.count(g) != 0) {
                continue;
            }
            // With a new root and its new child both pending, only the root is woken here and the
            // child is reached through it. If that ancestor is inactive the child is inactive too,
            // so skipping it loses nothing.
            bool covered = false;
            for (const GameObject* p = g->parent(); p != nullptr; p = p->parent()) {
                if (set.count(p) != 0) {
                    covered = true;
                    break;
                }
            }
            if (!covered) {
                done.insert(g);
                WakeTree(*g);
            }
        }
    }
}

}  // namespace engine
