#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

/// A pooled source: busy while its object is active, free while it is inactive.
struct AudioData {
    engine::Weak<engine::GameObject> obj;
    engine::Weak<engine::AudioSource> audio;
    /// The scene whose looping effect it plays (see AudioManager::PlayEffect); 0 for none.
    int loopScene = 0;
};

/// Plays music, effects and single voice clips by name, from "Audio/BGM/", "Audio/Effect/" and
/// "Audio/Voice/". Clips load on first use and stay cached by the bare name, whichever folder they came
/// from. Effect and voice sources are pooled and kept across scene loads; the pools grow to the most sounds
/// that ever played at once and never shrink. The three mute switches persist as the stored volumes
/// "BGMVolume", "EffectVolume" and "VoiceVolume" (0 while muted, the default otherwise).
/// Reach it through `AudioManager::Instance()`; a copy placed in a scene keeps itself across loads and later
/// copies remove themselves.
class AudioManager : public Singleton<AudioManager> {
public:
    /// Plays the music `bgmName` on the one music object, looping, from the start (also when it already
    /// plays). Null, with a log line, when there is no such clip.
    engine::AudioSource* PlayBGM(const std::string& bgmName);
    /// Plays an effect on the first free pooled source (or a new one). A non-looping effect frees its source
    /// after the clip's length of game time; a looping one holds it until StopEffect names it, or until the
    /// scene that was active when it started goes (a replay, a return, any scene load), since the pooled
    /// sources themselves outlive every scene. A loop started while no scene is loaded plays for the run.
    engine::AudioSource* PlayEffect(const std::string& effectName, bool loop = false);
    /// Stops the first pooled effect whose object carries that name, playing or not.
    bool StopEffect(const std::string& effectName);
    /// As PlayEffect, never looping, on the voice pool.
    engine::AudioSource* PlayVoice(const std::string& voiceName);
    void StopAllEffectAndVoice();

    void OnClickBGM();
    void OnClickEffect();
    /// Toggles voice; with muteVoiceForever set it always ends muted.
    void OnClickVoice();
    bool IsMuteBGM() const { return muteBGM; }
    bool IsMuteEffect() const { return muteEffect; }
    bool IsMuteVoice() const { return muteVoice; }
    /// Mute: silences the channel's sources and stores 0; nothing when already muted.
    /// Recover: the default volume, on the sources and in the store, always.
    void MuteBGM();
    void RecoverBGM();
    void MuteEffect();
    void RecoverEffect();
    void MuteVoice();
    void RecoverVoice();

    /// Editor-set: keeps the voice channel muted whatever its switch says.
    bool muteVoiceForever = false;

protected:
    void Awake() override;

private:
    enum class Channel { BGM, Effect, Voice };
    /// Placed in the active scene by the first loop it starts; goes down with the scene and stops them.
    class SceneLoops;

    std::shared_ptr<const engine::AudioClip> GetClip(std::string_view folder, const std::string& name);
    engine::AudioSource* PlayOnPool(std::vector<AudioData>& pool, std::string_view folder,
                                    const std::string& name, Channel channel, bool loop);
    engine::Routine Recycle(engine::Weak<engine::GameObject> obj, double seconds);
    /// The id of the active scene's loops, made on first use; 0 while no scene is loaded.
    int ActiveSceneLoops();
    /// Stops the looping effects of a scene that is going.
    void StopSceneLoops(int scene, const std::string& sceneName);
    void Mute(Channel channel);
    void Recover(Channel channel);
    void SetChannelVolume(Channel channel, float volume);
    float StoredVolume(Channel channel) const;
    bool& Switch(Channel channel);
    float DefaultVolume(Channel channel) const;
    static const char* VolumeKey(Channel channel);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> dicAudio;
    engine::Weak<engine::GameObject> objBGM;
    std::vector<AudioData> listEffectPool;
    std::vector<AudioData> listVoicePool;
    bool muteBGM = false;
    bool muteEffect = false;
    bool muteVoice = false;
    float defaultBGMVolume = 0.4f;
    float defaultEffectVolume = 1.0f;
    float defaultVoiceVolume = 1.0f;
    // The object placed in the active scene that stops that scene's loops when it goes down with it.
    engine::Weak<engine::GameObject> sceneLoops_;
    int sceneLoopsId_ = 0;
    int nextSceneLoopsId_ = 1;
};
