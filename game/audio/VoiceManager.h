#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Plays the recorded voice lines, every clip of "Audio/Voices" loaded once and keyed by its name, on the one
/// audio source of its object: a new line replaces the one playing. A list plays back to back, each next
/// line starting once the previous one has had its full length of game time (a list waits between lines
/// while the time scale is 0). The first copy serves as `Instance` and keeps itself across scene loads;
/// later copies remove themselves. The scene that carries it must be loaded before the first line is asked
/// for.
class VoiceManager : public engine::Component {
public:
    /// The copy that serves; empty before the first one wakes.
    static inline engine::Weak<VoiceManager> Instance;

    /// True once a list has played to its end; cleared each time a list line starts.
    bool IsFinishEffect = false;

    /// Plays the list from the shared position (0 when idle). A line with no clip ends the list there,
    /// leaving the position and IsFinishEffect as they are. A list started while another is in progress
    /// goes on from the current position, and the other list's pending step still fires: call
    /// StopDelayCallVoices first for a clean start.
    void PlayVoices(std::vector<std::string> voiceNames);
    void PlayVoices(std::initializer_list<std::string> voiceNames) {
        PlayVoices(std::vector<std::string>(voiceNames));
    }
    /// Plays one line at once, leaving the list state alone (a pending list step still replaces it).
    /// Null when there is no clip of that name.
    std::shared_ptr<const engine::AudioClip> PlayVoices(const std::string& voiceName);
    /// Stops the line playing and abandons the list: back to idle, no step pending.
    void StopDelayCallVoices();
    /// Stops the line playing; a pending list step still fires.
    void StopVoice();
    /// Mutes (true) or unmutes the voice source until changed again; the audio manager's voice switch does
    /// not act on it.
    void ChangeVoiceMuteState(bool state);

    /// The settings' "English voices" switch, stored under kEnglishVoicesKey (off unless set): while on, an
    /// English run plays the English reading of each line (Audio/VoicesEnglish, same names) instead of
    /// leaving the voice muted. Setting it brings the voice's mute in line with the current language.
    static constexpr const char* kEnglishVoicesKey = "EnglishVoices";
    static bool EnglishVoicesOn();
    static void SetEnglishVoices(bool on);
    /// Whether the voice is muted in the current language: English, unless the English voices are on.
    static bool MutedInLanguage();

    /// Called with the voice name each time a line starts (both forms), after it started. For captions:
    /// an observer that throws is logged and skipped, and the player goes on as if it were not there.
    using VoiceObserver = std::function<void(const std::string& voiceName)>;
    int AddVoiceObserver(VoiceObserver observer);
    void RemoveVoiceObserver(int id);
    /// Called each time the source is stopped (StopVoice, StopDelayCallVoices, a list that ends), after it
    /// stopped; the same rules as for voice observers.
    using StopObserver = std::function<void()>;
    int AddStopObserver(StopObserver observer);
    void RemoveStopObserver(int id);

    /// The loaded clip of that name, or null; looks only.
    const engine::AudioClip* FindVoice(std::string_view voiceName) const;

    /// The position in the list being played; 1000 while idle.
    std::int32_t index() const { return _index; }

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr std::int32_t kIdle = 1000;

    engine::Routine NextVoice(std::vector<std::string> voiceNames, double seconds);
    void NotifyVoiceStarted(const std::string& voiceName);
    void StopSource();
    void NotifyStopped();

    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _voiceDictionary;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _englishDictionary;
    /// The clip to play for a line: its English reading in an English run with the English voices on (when
    /// it has one), the Mandarin line otherwise; nullptr for an unknown name.
    std::shared_ptr<const engine::AudioClip> ClipFor(const std::string& name) const;
    engine::Weak<engine::AudioSource> _voiceSource;
    std::int32_t _index = 0;
    std::vector<std::pair<int, VoiceObserver>> observers_;
    std::vector<std::pair<int, StopObserver>> stopObservers_;
    int nextObserver_ = 1;
};
