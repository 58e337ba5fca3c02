/*
 * Turns the JSON text of a clip resource into a shared, read-only ClipSet. ParseClips is the way
 * in: it parses the text and hands the root to ReadClips, which checks and fills one clip at a
 * time and gives up on the whole set at the first hard error. Errors travel as exceptions up to
 * ParseClips, which turns them into text, while lesser complaints gather in a warnings list passed
 * down by reference.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/JsonRead.h"

#include <fmt/format.h>

namespace engine {

using anim_json::Child;
using anim_json::Fail;
using anim_json::Json;

// Scans in file order. The pointer leads into the clips vector, so it lasts only as long as the
// set and until the vector changes.
const AnimationClip* ClipSet::Find(std::string_view name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

namespace {

ClipSet ReadClips(const Json& root, std::vector<std::string>& warnings) {
    anim_json::RequireObject(root, "");
    anim_json::WarnUnknown(root, {"clips"}, "", warnings);
    ClipSet set;
    auto list = root.find("clips");
    if (list == root.end()) {
        // Fail must not return: the code after it dereferences list.
        Fail("", "\"clips\" is missing");
    }
    anim_json::RequireArray(*list, "clips");
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = anim_json::Index("clips", i);
        const Json& c = (*list)[i];
        anim_json::RequireObject(c, at);
        anim_json::WarnUnknown(
            c, {"name", "duration", "loop", "relative", "position", "rotation", "scale", "alpha"}, at,
            warnings);
        AnimationClip clip;
        clip.name = anim_json::Text(c, "name", "", at);
        // A missing name was read as "" above, so it is refused here together with one written as
        // empty.
        if (clip.name.empty()) {
            Fail(at, "\"name\" is missing");
        }
        // Find stops at the first match, so a second clip of the same name could never be reached.
        if (set.Find(clip.name) != nullptr) {
            Fail(at, fmt::format("a second clip named \"{}\"", clip.name));
        }
        clip.duration = anim_json::RequiredNumber(c, "duration", at);
        // Zero passes, so users of a clip must not divide by its duration unchecked.
        if (clip.duration < 0) {
            Fail(Child(at, "duration"), "cannot be negative");
        }
        clip.loop = anim_json::Boolean(c, "loop", false, at);
        clip.relative = anim_json::Boolean(c, "relative", false, at);
        if (auto it = c.find("position"); it != c.end()) {
            clip.position = anim_json::Vec2Keys(*it, {0, 0}, Child(at, "position"), warnings);
        }
        if (auto it = c.find("rotation"); it != c.end()) {
            clip.rotation = anim_json::FloatKeys(*it, Child(at, "rotation"), warnings);
        }
        if (auto it = c.find("scale"); it != c.end()) {
            // Passes {1, 1} where position passes {0, 0}: one changes nothing when multiplied,
            // zero nothing when added.
            clip.scale = anim_json::Vec2Keys(*it, {1, 1}, Child(at, "scale"), warnings);
        }
        if (auto it = c.find("alpha"); it != c.end()) {
            clip.alpha = anim_json::FloatKeys(*it, Child(at, "alpha"), warnings);
            // Values outside the range are pulled in rather than refused: a key of 1.3 is kept as
            // 1.
            for (FloatKey& k : clip.alpha) {
                k.value = Clamp01(k.value);
            }
        }
        set.clips.push_back(std::move(clip));
    }
    return set;
}

}  // namespace

ClipParseResult ParseClips(std::string_view json, std::string_view resourcePath) {
    ClipParseResult result;
    try {
        Json root = anim_json::ParseText(json);
        auto set = std::make_shared<ClipSet>(ReadClips(root, result.warnings));
        set->resource = std::string(resourcePath);
        // Assigned last, so an exception from any step before leaves clips null.
        result.clips = std::move(set);
    } catch (const std::exception& e) {
        result.error = fmt::format("clips {}: {}", resourcePath, e.what());
        // A rejected text reports its error alone, without warnings gathered before the failure.
        result.warnings.clear();
        return result;
    }
    for (std::string& w : result.warnings) {
        w = fmt::format("clips {}: {}", resourcePath, w);
    }
    return result;
}

}  // namespace engine
