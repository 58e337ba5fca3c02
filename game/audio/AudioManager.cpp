/*
 * Plays named clips on one music source and on two growing pools, where an inactive object marks a
 * free source. One-shot sounds free their source through a timed routine; looping effects carry
 * the id of a marker object in the active scene, whose destruction stops them. Mute state lives
 * twice, in a switch and in the stored volume, and Mute and Recover keep the two in step. Playback
 * reads its volume from the store, so sounds started while muted run silently.
 */
#include "game/audio/AudioManager.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

namespace {

// The folders end in a slash because GetClip appends the bare name directly.
constexpr std::string_view kBGMFolder = "Audio/BGM/";
constexpr std::string_view kEffectFolder = "Audio/Effect/";
constexpr std::string_view kVoiceFolder = "Audio/Voice/";
constexpr const char* kSceneLoopsName = "SceneLoopingEffects";

}  // namespace

// Turns the end of a scene into a call to StopSceneLoops. It carries an id instead of relying on
// the scene's name, so two loads of the same scene keep their loops apart.
class AudioManager::SceneLoops : public engine::Component {
public:
    SceneLoops(AudioManager& manager, int id) : manager_(&manager), id_(id) {}

protected:
    void OnDestroy() override {
        // At shutdown the manager may be gone before the scene; then there is nothing left to
        // stop.
        if (AudioManager* manager = manager_.Get()) {
            manager->StopSceneLoops(id_, gameObject().scene().name());
        }
    }

private:
    engine::Weak<AudioManager> manager_;
    int id_;
};

void AudioManager::Awake() {
    // A surplus copy stops here, before it touches the store.
    if (!KeepOneAcrossScenes()) {
        return;
    }
    engine::KeyValueStore& store = engine().store();
    for (Channel channel : {Channel::BGM, Channel::Effect, Channel::Voice}) {
        const char* key = VolumeKey(channel);
        // The first run writes the defaults, so the keys exist from then on.
        if (!store.HasKey(key)) {
            store.SetFloat(key, DefaultVolume(channel));
        }
        // Anything but the default means muted; muting then stores 0.
        if (store.GetFloat(key, DefaultVolume(channel)) != DefaultVolume(channel)) {
            // The exact float comparison relies on the store returning a float unchanged. It also
            // means that after a default is edited, a volume saved under the former default reads
            // as muted. Mute then sets the switch and normalises the stored value to 0.
            Mute(channel);
        }
    }
    // Comes after the loop so that it overrides whatever the store said about voice.
    if (muteVoiceForever) {
        MuteVoice();
    }
}

engine::AudioSource* AudioManager::PlayBGM(const std::string& bgmName) {
    std::shared_ptr<const engine::AudioClip> clip = GetClip(kBGMFolder, bgmName);
    // Leaves before touching the music object, so a missing clip does not interrupt the music
    // already playing.
    if (!clip) {
        return nullptr;
    }
    engine::GameObject* obj = objBGM.Get();
    // The handle is empty before the first call and again if the object has been destroyed; either
    // way a new one is made.
    if (obj == nullptr) {
        obj = &engine().CreateObject(bgmName);
        obj->AddComponent<engine::AudioSource>();
        objBGM = obj;
    }
    obj->SetName(bgmName);
    auto* source = obj->GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = &obj->AddComponent<engine::AudioSource>();
    }
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    // Muted music still plays, at volume 0, so RecoverBGM brings it back mid-track without a
    // restart.
    source->SetVolume(StoredVolume(Channel::BGM));
    source->Play();
    engine().DontDestroyOnLoad(*obj);
    engine::Log::Info("{}", clip->name());
    return source;
}

engine::AudioSource* AudioManager::PlayEffect(const std::string& effectName, bool loop) {
    return PlayOnPool(listEffectPool, kEffectFolder, effectName, Channel::Effect, loop);
}

engine::AudioSource* AudioManager::PlayVoice(const std::string& voiceName) {
    return PlayOnPool(listVoicePool, kVoiceFolder, voiceName, Channel::Voice, false);
}

// Compares with the object's name, which PlayOnPool sets from clip->name(), so `effectName` has to
// match that.
bool AudioManager::StopEffect(const std::string& effectName) {
    for (AudioData& entry : listEffectPool) {
        engine::GameObject* obj = entry.obj.Get();
        if (obj != nullptr && obj->name() == effectName) {
            if (engine::AudioSource* audio = entry.audio.Get()) {
                audio->Stop();
            }
            obj->SetActive(false);
            // Drops the scene id as well, so the end of that scene no longer concerns this source.
            entry.loopScene = 0;
            return true;
        }
    }
    return false;
}

// Leaves the music alone. Entries whose object or source is gone are passed over, but they stay in
// the pool.
void AudioManager::StopAllEffectAndVoice() {
    for (std::vector<AudioData>* pool : {&listEffectPool, &listVoicePool}) {
        for (AudioData& entry : *pool) {
            if (engine::AudioSource* audio = entry.audio.Get()) {
                audio->Stop();
            }
            if (engine::GameObject* obj = entry.obj.Get()) {
                obj->SetActive(false);
            }
            entry.loopScene = 0;
        }
    }
}

void AudioManager::OnClickBGM() {
    if (muteBGM) {
        RecoverBGM();
    } else {
        MuteBGM();
    }
}

void AudioManager::OnClickEffect() {
    if (muteEffect) {
        RecoverEffect();
    } else {
        MuteEffect();
    }
}

void AudioManager::OnClickVoice() {
    if (muteVoice) {
        RecoverVoice();
    } else {
        MuteVoice();
    }
    // The toggle may just have recovered the channel and stored its default. Muting again restores
    // silence and the stored 0; if the channel is already muted this does nothing.
    if (muteVoiceForever) {
        MuteVoice();
    }
}

void AudioManager::MuteBGM() {
    Mute(Channel::BGM);
}
void AudioManager::RecoverBGM() {
    Recover(Channel::BGM);
}
void AudioManager::MuteEffect() {
    Mute(Channel::Effect);
}
void AudioManager::RecoverEffect() {
    Recover(Channel::Effect);
}
void AudioManager::MuteVoice() {
    Mute(Channel::Voice);
}
void AudioManager::RecoverVoice() {
    Recover(Channel::Voice);
}

// Only successful loads are cached: a missing file is looked up, and warned about, on each call.
std::shared_ptr<const engine::AudioClip> AudioManager::GetClip(std::string_view folder,
                                                               const std::string& name) {
    if (auto it = dicAudio.find(name); it != dicAudio.end()) {
        return it->second;
    }
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Load(std::string(folder) + name);
    if (!clip) {
        engine::Log::Warning("找不到音频文件{}", name);
        return nullptr;
    }
    dicAudio.emplace(name, clip);
    return clip;
}

// Reuses the first free entry or adds one, then sets clip, volume and loop flag afresh, so nothing
// of the earlier sound carries over.
engine::AudioSource* AudioManager::PlayOnPool(std::vector<AudioData>& pool, std::string_view folder,
                                              const std::string& name, Channel channel, bool loop) {
    std::shared_ptr<const engine::AudioClip> clip = GetClip(folder, name);
    if (!clip) {
        return nullptr;
    }
    engine::Log::Info("{}", clip->name());
    // 0 marks a sound that no scene end will stop: a one-shot, or a loop started with no scene
    // loaded.
    const int loopScene = loop ? ActiveSceneLoops() : 0;
    engine::GameObject* obj = nullptr;
    engine::AudioSource* source = nullptr;
    for (AudioData& entry : pool) {
        engine::GameObject* o = entry.obj.Get();
        // An entry is free only if its object and its source both still exist and the object
        // itself is switched off. Dead entries fail the test and are never reused.
        if (o != nullptr && !o->activeSelf() && entry.audio) {
            obj = o;
            source = entry.audio.Get();
            // Written on each reuse, so a one-shot does not inherit the scene id of an earlier
            // loop.
            entry.loopScene = loopScene;
            break;
        }
    }
    if (obj != nullptr) {
        obj->SetActive(true);
        obj->SetName(clip->name());
    } else {
        obj = &engine().CreateObject(clip->name());
        source = &obj->AddComponent<engine::AudioSource>();
        pool.push_back(AudioData{obj, source, loopScene});
        // Needed once per object, at creation; without it the next scene load would take the
        // source away from the pool.
        engine().DontDestroyOnLoad(*obj);
    }
    source->SetClip(clip);
    source->SetPlayOnAwake(false);
    source->SetVolume(StoredVolume(channel));
    source->SetLoop(loop);
    source->Play();
    // A loop has no end to wait for; it is freed by StopEffect, StopAllEffectAndVoice or
    // StopSceneLoops.
    if (!loop) {
        // Not cancelled by a stop or a reuse: it frees the object whatever the object then plays.
        StartRoutine(Recycle(obj, clip->length()));
    }
    return source;
}

// The handle is taken by value because the routine outlives the call that starts it; it is
// resolved after the wait, when the object may be gone.
engine::Routine AudioManager::Recycle(engine::Weak<engine::GameObject> obj, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(false);
    }
}

// Gives loops an id tied to a marker object in the active scene. Ids start at 1, so none equals
// the 0 that means "no scene".
int AudioManager::ActiveSceneLoops() {
    engine::Scene* scene = engine().activeScene();
    if (scene == nullptr) {
        return 0;
    }
    engine::GameObject* marker = sceneLoops_.Get();
    // A marker in another scene does not count. Example: a loop in scene A gets id 1, one started
    // while B is active gets 2, and back in a still loaded A the next gets 3. A's first marker
    // keeps id 1 and still stops its own loops.
    if (marker == nullptr || &marker->scene() != scene || marker->IsDestroying()) {
        marker = &scene->CreateObject(kSceneLoopsName);
        sceneLoopsId_ = nextSceneLoopsId_++;
        marker->AddComponent<SceneLoops>(*this, sceneLoopsId_);
        sceneLoops_ = marker;
    }
    return sceneLoopsId_;
}

// Searches only the effect pool, because voices never loop.
void AudioManager::StopSceneLoops(int scene, const std::string& sceneName) {
    for (AudioData& entry : listEffectPool) {
        if (entry.loopScene != scene) {
            continue;
        }
        // Cleared before the activity test, so entries that are already silent lose the outdated
        // id too.
        entry.loopScene = 0;
        engine::GameObject* obj = entry.obj.Get();
        if (obj == nullptr || !obj->activeSelf()) {
            continue;  // stopped or recycled meanwhile
        }
        engine::Log::Info("场景{}结束，停止循环音效{}", sceneName, obj->name());
        if (engine::AudioSource* audio = entry.audio.Get()) {
            audio->Stop();
        }
        obj->SetActive(false);
    }
}

// Setting the sources silences what plays now; storing 0 silences what starts later and carries
// the mute into the next run.
void AudioManager::Mute(Channel channel) {
    bool& muted = Switch(channel);
    if (muted) {
        return;
    }
    muted = true;
    SetChannelVolume(channel, 0.0f);
    engine().store().SetFloat(VolumeKey(channel), 0.0f);
}

// Has no early return, unlike Mute: recovering an unmuted channel also resets its sources and its
// stored value to the default.
void AudioManager::Recover(Channel channel) {
    Switch(channel) = false;
    SetChannelVolume(channel, DefaultVolume(channel));
    engine().store().SetFloat(VolumeKey(channel), DefaultVolume(channel));
}

void AudioManager::SetChannelVolume(Channel channel, float volume) {
    if (channel == Channel::BGM) {
        if (engine::GameObject* obj = objBGM.Get()) {
            if (auto* source = obj->GetComponent<engine::AudioSource>()) {
                source->SetVolume(volume);
            }
        }
        return;
    }
    // Both choices are lvalues of one type, so this walks the pool itself, not a copy. Inactive
    // sources are set too.
    for (AudioData& entry : channel == Channel::Effect ? listEffectPool : listVoicePool) {
        if (engine::AudioSource* audio = entry.audio.Get()) {
            audio->SetVolume(volume);
        }
    }
}

// The fallback covers a key that was never written.
float AudioManager::StoredVolume(Channel channel) const {
    return engine().store().GetFloat(VolumeKey(channel), DefaultVolume(channel));
}

// Returns a reference so that Mute and Recover can write the switch. Voice leaves through the
// final return, which gives the function a result on every path.
bool& AudioManager::Switch(Channel channel) {
    switch (channel) {
        case Channel::BGM:
            return muteBGM;
        case Channel::Effect:
            return muteEffect;
        case Channel::Voice:
            break;
    }
    return muteVoice;
}

// These strings are the saved format: renaming one loses the player's setting, and the channel
// starts again at its default.
const char* AudioManager::VolumeKey(Channel channel) {
    switch (channel) {
        case Channel::BGM:
            return "BGMVolume";
        case Channel::Effect:
            return "EffectVolume";
        case Channel::Voice:
            break;
    }
    return "VoiceVolume";
}

// Serves both as the volume that Recover restores and as the value that Awake reads as "not
// muted".
float AudioManager::DefaultVolume(Channel channel) const {
    switch (channel) {
        case Channel::BGM:
            return defaultBGMVolume;
        case Channel::Effect:
            return defaultEffectVolume;
        case Channel::Voice:
            break;
    }
    return defaultVoiceVolume;
}
