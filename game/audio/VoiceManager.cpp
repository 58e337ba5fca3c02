/*
 * Loads two sets of clips on waking, one per reading of the lines, and plays them through a single
 * audio source. A list advances by a loop between PlayVoices and NextVoice: the first plays the
 * line at _index and starts a routine, the second waits out the clip, moves _index on and calls
 * back. The static switch functions read the stored setting and the language, and the same two
 * conditions decide in ClipFor which reading is used. Observers hear of starts and stops after the
 * source has been told. Awake must have run before lines can be found.
 */
#include "game/audio/VoiceManager.h"

#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/localisation/LanguageLocalization.h"

namespace {
constexpr const char* kVoicesFolder = "Audio/Voices";
constexpr const char* kEnglishVoicesFolder = "Audio/VoicesEnglish";
}  // namespace

void VoiceManager::Awake() {
    if (Instance) {
        if (Instance.Get() != this) {
            engine().Destroy(gameObject());
        }
        // Also reached when Instance is already this copy, so a repeated wake does not load the
        // clips again.
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = &gameObject().AddComponent<engine::AudioSource>();
    }
    _voiceSource = source;
    for (std::shared_ptr<const engine::AudioClip>& clip : engine::AudioClip::LoadAll(kVoicesFolder)) {
        // The name is copied first because the clip pointer is moved into the dictionary, while
        // the warning below still needs the name.
        const std::string name = clip->name();
        if (!_voiceDictionary.emplace(name, std::move(clip)).second) {
            engine::Log::Warning("语音{}重名，只用第一个", name);
        }
    }
    for (std::shared_ptr<const engine::AudioClip>& clip : engine::AudioClip::LoadAll(kEnglishVoicesFolder)) {
        const std::string name = clip->name();
        // On a duplicate name emplace keeps the first clip here too, but without a warning.
        _englishDictionary.emplace(name, std::move(clip));
    }
}

bool VoiceManager::EnglishVoicesOn() {
    engine::Engine* e = engine::Engine::Current();
    // Without a running engine the switch reads as off.
    return e != nullptr && e->store().GetInt(kEnglishVoicesKey, 0) != 0;
}

void VoiceManager::SetEnglishVoices(bool on) {
    if (engine::Engine* e = engine::Engine::Current()) {
        // Stored before the mute is worked out, because MutedInLanguage reads the value back from
        // the store.
        e->store().SetInt(kEnglishVoicesKey, on ? 1 : 0);
    }
    if (VoiceManager* voices = Instance.Get()) {
        voices->ChangeVoiceMuteState(MutedInLanguage());
    }
}

bool VoiceManager::MutedInLanguage() {
    return !LanguageLocalization::IsChinese && !EnglishVoicesOn();
}

std::shared_ptr<const engine::AudioClip> VoiceManager::ClipFor(const std::string& name) const {
    if (!LanguageLocalization::IsChinese && EnglishVoicesOn()) {
        if (auto it = _englishDictionary.find(name); it != _englishDictionary.end()) {
            return it->second;
        }
    }
    auto it = _voiceDictionary.find(name);
    return it != _voiceDictionary.end() ? it->second : nullptr;
}

void VoiceManager::Start() {
    // A later copy that still gets this far never set up its source in Awake, so it has nothing to
    // configure.
    if (Instance.Get() != this) {
        return;
    }
    if (engine::AudioSource* source = _voiceSource.Get()) {
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
    }
}

void VoiceManager::PlayVoices(std::vector<std::string> voiceNames) {
    if (voiceNames.empty()) {
        return;
    }
    if (_index == kIdle) {
        _index = 0;
    }
    if (_index < 0 || static_cast<std::size_t>(_index) >= voiceNames.size()) {
        // Set before the stop, so that stop observers already see the list as finished.
        IsFinishEffect = true;
        StopDelayCallVoices();
        return;
    }
    // A copy, because the vector is moved into the routine before the observers are told the name.
    const std::string started = voiceNames[static_cast<std::size_t>(_index)];
    const std::shared_ptr<const engine::AudioClip> clip = ClipFor(started);
    if (clip == nullptr) {
        return;
    }
    if (engine::AudioSource* source = _voiceSource.Get()) {
        source->SetClip(clip);
        source->Play();
    }
    IsFinishEffect = false;
    // The next step is scheduled before the observers run, so an observer that calls
    // StopDelayCallVoices cancels this step as well.
    StartRoutine(NextVoice(std::move(voiceNames), clip->length()));
    NotifyVoiceStarted(started);
}

std::shared_ptr<const engine::AudioClip> VoiceManager::PlayVoices(const std::string& voiceName) {
    const std::shared_ptr<const engine::AudioClip> clip = ClipFor(voiceName);
    if (clip == nullptr) {
        return nullptr;
    }
    if (engine::AudioSource* source = _voiceSource.Get()) {
        source->SetClip(clip);
        source->Play();
    }
    // Replacing a line does not go through StopSource, so stop observers hear nothing of it. The
    // start is announced even when the source is gone, since only the clip is required.
    NotifyVoiceStarted(voiceName);
    return clip;
}

void VoiceManager::StopDelayCallVoices() {
    StopSource();
    _index = kIdle;
    // Drops the pending NextVoice step, which would otherwise move _index on from idle.
    StopAllRoutines();
    NotifyStopped();  // once idle, so an observer sees the player as it now is
}

void VoiceManager::StopVoice() {
    StopSource();
    NotifyStopped();
}

void VoiceManager::StopSource() {
    if (engine::AudioSource* source = _voiceSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
}

void VoiceManager::ChangeVoiceMuteState(bool state) {
    if (engine::AudioSource* source = _voiceSource.Get()) {
        source->SetMute(state);
    }
}

int VoiceManager::AddVoiceObserver(VoiceObserver observer) {
    if (!observer) {
        // Real ids start at 1, so 0 can stand for "not added", and removing it does nothing.
        return 0;
    }
    const int id = nextObserver_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void VoiceManager::RemoveVoiceObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

int VoiceManager::AddStopObserver(StopObserver observer) {
    if (!observer) {
        return 0;
    }
    // Both observer lists draw from one counter, so an id is not shared between a voice observer
    // and a stop observer.
    const int id = nextObserver_++;
    stopObservers_.emplace_back(id, std::move(observer));
    return id;
}

void VoiceManager::RemoveStopObserver(int id) {
    std::erase_if(stopObservers_, [id](const auto& entry) { return entry.first == id; });
}

const engine::AudioClip* VoiceManager::FindVoice(std::string_view voiceName) const {
    // Searches the Audio/Voices set only, whatever the language. The dictionary keeps ownership of
    // the clip.
    auto it = _voiceDictionary.find(voiceName);
    return it != _voiceDictionary.end() ? it->second.get() : nullptr;
}

// The list is taken by value so that it lives in the routine across the wait, after the caller's
// own copy is gone.
engine::Routine VoiceManager::NextVoice(std::vector<std::string> voiceNames, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    ++_index;
    PlayVoices(std::move(voiceNames));
}

void VoiceManager::NotifyVoiceStarted(const std::string& voiceName) {
    if (observers_.empty()) {
        return;
    }
    // A copy, so that observers may add or remove observers while they are told.
    const std::vector<std::pair<int, VoiceObserver>> observers = observers_;
    for (const auto& [id, observer] : observers) {
        // Caught per observer, so that one that throws does not keep the rest from being told.
        try {
            observer(voiceName);
        } catch (const std::exception& ex) {
            engine::Log::Error("语音观察者出错（{}）：{}", voiceName, ex.what());
        } catch (...) {
            engine::Log::Error("语音观察者出错（{}）", voiceName);
        }
    }
}

void VoiceManager::NotifyStopped() {
    if (stopObservers_.empty()) {
        return;
    }
    // Walks a copy for the same reason as in NotifyVoiceStarted; an observer removed during the
    // walk is still called this once.
    const std::vector<std::pair<int, StopObserver>> observers = stopObservers_;
    for (const auto& [id, observer] : observers) {
        try {
            observer();
        } catch (const std::exception& ex) {
            engine::Log::Error("语音观察者出错（停止）：{}", ex.what());
        } catch (...) {
            engine::Log::Error("语音观察者出错（停止）");
        }
    }
}
