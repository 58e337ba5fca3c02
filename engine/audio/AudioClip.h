#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioSystem;

/// A sound that audio sources play: a name (the file name without its extension), a length in seconds
/// and, when a sound device is open, its samples. Clips are shared: the audio system caches each by its
/// resource path for the rest of the run.
class AudioClip {
public:
    /// The clip at `resourcePath` (no extension; ".ogg", ".wav" and ".mp3" are tried in that order) under
    /// the engine's asset folder, through the current audio system. Null when there is no such file, when
    /// it cannot be decoded, when the path reaches outside the asset folder, or when no audio system runs.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    /// Every clip directly inside `folder` (subfolders are not searched), sorted by name; empty when the
    /// folder does not exist or no audio system runs.
    static std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);
    /// A clip with no samples that lasts `lengthSeconds`: it plays silently with the timing of a real one.
    static std::shared_ptr<const AudioClip> CreateSilent(std::string name, double lengthSeconds);

    ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds, as the file's own header or decoder gives them (not rounded to the device's rate).
    double length() const { return length_; }
    /// The resource path it was loaded from ("Audio/Effect/按钮"); empty for a silent clip.
    const std::string& resourcePath() const { return resourcePath_; }

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    /// Only the audio system and CreateSilent make clips.
    class Key {
        friend class AudioClip;
        friend class AudioSystem;
        Key() = default;
    };
    AudioClip(Key, std::string name, double length, std::string resourcePath, ChunkPtr chunk);

private:
    friend class AudioSystem;

    std::string name_;
    double length_ = 0;
    std::string resourcePath_;
    ChunkPtr chunk_;  // null in the silent back end
};

}  // namespace engine
