/*
 * Turns the JSON text of a figure into a FigureData in which names have become indices, and
 * answers name lookups on the result. ParseFigure parses the text and runs a FigureReader over it,
 * which reads bones, then parts, then animations, because the later sections refer to the earlier
 * ones by name. Errors leave the reader as exceptions and end up in the result's error text, while
 * milder problems collect in a shared warnings list and let the figure load.
 */
#include "engine/anim/FigureData.h"

#include "engine/anim/JsonRead.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

using anim_json::Child;
using anim_json::Fail;
using anim_json::Index;
using anim_json::Json;

// Searches spriteKeys, whose positions match those in sprites. Entry 0 is the empty key, so \"\"
// finds the part's own sprite without a special case.
int PartSetup::SpriteIndex(std::string_view key) const {
    for (std::size_t i = 0; i < spriteKeys.size(); ++i) {
        if (spriteKeys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const FigureAnimation* FigureData::FindAnimation(std::string_view name) const {
    for (const FigureAnimation& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// A linear search that also serves while the file is being read: it sees just the bones stored so
// far, which ReadBones uses to check for duplicates and for the order of parents.
int FigureData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Like FindBone, this runs on a partly filled list during ReadParts, where a result of 0 or more
// means the name is already taken.
int FigureData::FindPart(std::string_view name) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Checks and converts one JSON document. Problems that would leave a broken index go through Fail,
// which does not return, so the code after each check can use the index as valid.
class FigureReader {
public:
    // Keeps a reference, so the warnings list must outlive the reader; ParseFigure passes the one
    // inside its result.
    explicit FigureReader(std::vector<std::string>& warnings) : warnings_(warnings) {}

    FigureData Read(const Json& root) {
        anim_json::RequireObject(root, "");
        anim_json::WarnUnknown(root, {"name", "bones", "parts", "animations"}, "", warnings_);
        FigureData fig;
        // The order matters: parts look up bones, and animation tracks look up both. Each section
        // is optional, so a figure without animations still has its setup pose.
        if (auto it = root.find("bones"); it != root.end()) {
            ReadBones(*it, fig);
        }
        if (auto it = root.find("parts"); it != root.end()) {
            ReadParts(*it, fig);
        }
        if (auto it = root.find("animations"); it != root.end()) {
            ReadAnimations(*it, fig);
        }
        return fig;
    }

private:
    std::string RequiredName(const Json& obj, const std::string& where) {
        // The default is the empty string, so a missing name and an empty one are rejected alike.
        std::string name = anim_json::Text(obj, "name", "", where);
        if (name.empty()) {
            Fail(where, "\"name\" is missing");
        }
        return name;
    }

    void ReadBones(const Json& list, FigureData& fig) {
        anim_json::RequireArray(list, "bones");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = Index("bones", i);
            const Json& b = list[i];
            anim_json::RequireObject(b, at);
            anim_json::WarnUnknown(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}, at,
                                   warnings_);
            BoneSetup bone;
            bone.name = RequiredName(b, at);
            // Parents, parts and tracks find a bone by name alone, so a second bone of the same
            // name could never be reached.
            if (fig.FindBone(bone.name) >= 0) {
                Fail(at, fmt::format("a second bone named \"{}\"", bone.name));
            }
            std::string parent = anim_json::Text(b, "parent", "", at);
            // The new bone is not in the list yet, so one that names itself or a later bone as
            // parent fails here. Each stored parent index is therefore smaller than the bone's
            // own, which rules out cycles and lets FigurePoser::Pose chain the bones in one
            // forward pass.
            if (!parent.empty()) {
                bone.parent = fig.FindBone(parent);
                if (bone.parent < 0) {
                    Fail(Child(at, "parent"),
                         fmt::format("no bone named \"{}\" is listed before \"{}\" (parents come first)",
                                     parent, bone.name));
                }
            }
            bone.position = {anim_json::Number(b, "x", 0, at), anim_json::Number(b, "y", 0, at)};
            bone.rotation = anim_json::Number(b, "rotation", 0, at);
            bone.scale = {anim_json::Number(b, "scaleX", 1, at), anim_json::Number(b, "scaleY", 1, at)};
            fig.bones.push_back(std::move(bone));
        }
    }

    // An empty path passes through without a warning, as it is a valid way to show nothing. An
    // unsafe one is replaced by an empty path, so the entry keeps its place and indices into
    // sprites still hold.
    std::string SpritePath(const Json& obj, const char* key, const std::string& where) {
        std::string path = anim_json::Text(obj, key, "", where);
        if (!path.empty() && !IsSafeResourcePath(path)) {
            warnings_.push_back(
                fmt::format("{}: sprite \"{}\" leaves the asset folder; the part shows nothing",
                            Child(where, key), path));
            return {};
        }
        return path;
    }

    void ReadParts(const Json& list, FigureData& fig) {
        anim_json::RequireArray(list, "parts");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = Index("parts", i);
            const Json& p = list[i];
            anim_json::RequireObject(p, at);
            anim_json::WarnUnknown(p,
                                   {"name", "bone", "sprite", "sprites", "order", "x", "y", "rotation",
                                    "scaleX", "scaleY", "pivot", "tint", "alpha", "visible"},
                                   at, warnings_);
            PartSetup part;
            part.name = RequiredName(p, at);
            if (fig.FindPart(part.name) >= 0) {
                Fail(at, fmt::format("a second part named \"{}\"", part.name));
            }
            std::string bone = anim_json::Text(p, "bone", "", at);
            // Without a bone name the index stays at -1, which places the part relative to the
            // figure's origin.
            if (!bone.empty()) {
                part.bone = fig.FindBone(bone);
                if (part.bone < 0) {
                    Fail(Child(at, "bone"), fmt::format("no bone named \"{}\"", bone));
                }
            }
            // Entry 0 exists from the start in PartSetup, so the own sprite is assigned here while
            // alternatives are appended. A part without \"sprite\" keeps an empty path at index 0.
            part.sprites[0] = SpritePath(p, "sprite", at);
            if (auto it = p.find("sprites"); it != p.end() && !it->is_null()) {
                std::string sat = Child(at, "sprites");
                anim_json::RequireObject(*it, sat);
                for (const auto& [key, value] : it->items()) {
                    // The empty key is reserved for the own sprite at index 0; SpriteIndex would
                    // never get to a second one.
                    if (key.empty()) {
                        Fail(sat, "an alternative sprite needs a key name");
                    }
                    // Both lists grow together, starting from one entry each, so the first
                    // alternative gets index 1 in both. Adding to just one of them would make keys
                    // select the wrong sprite.
                    part.spriteKeys.push_back(key);
                    part.sprites.push_back(SpritePath(*it, key.c_str(), sat));
                }
            }
            // Without an \"order\" the position in the file decides: the third part gets 2 and
            // draws above the first two if they have none either.
            part.drawOrder = anim_json::Integer(p, "order", static_cast<int>(i), at);
            part.position = {anim_json::Number(p, "x", 0, at), anim_json::Number(p, "y", 0, at)};
            part.rotation = anim_json::Number(p, "rotation", 0, at);
            part.scale = {anim_json::Number(p, "scaleX", 1, at), anim_json::Number(p, "scaleY", 1, at)};
            part.pivot = anim_json::Pair(p, "pivot", {0.5f, 0.5f}, at);
            part.tint = anim_json::ColorValue(p, "tint", Color::White(), at);
            // The two alphas multiply: a tint alpha of 0.5 with \"alpha\" 0.5 gives 0.25. Clamping
            // afterwards keeps the stored value in 0..1 even for an \"alpha\" of 3.
            part.tint.a = Clamp01(part.tint.a * anim_json::Number(p, "alpha", 1, at));
            part.visible = anim_json::Boolean(p, "visible", true, at);
            fig.parts.push_back(std::move(part));
        }
    }

    void ReadAnimations(const Json& table, FigureData& fig) {
        anim_json::RequireObject(table, "animations");
        for (const auto& [name, a] : table.items()) {
            std::string at = Child("animations", name);
            if (name.empty()) {
                Fail("animations", "an animation needs a name");
            }
            anim_json::RequireObject(a, at);
            anim_json::WarnUnknown(a, {"duration", "playCount", "bones", "parts"}, at, warnings_);
            FigureAnimation anim;
            anim.name = name;
            anim.duration = anim_json::RequiredNumber(a, "duration", at);
            // Zero is accepted, so code that plays an animation has to cope with a duration of 0.
            if (anim.duration < 0) {
                Fail(Child(at, "duration"), "cannot be negative");
            }
            anim.playCount = anim_json::Integer(a, "playCount", 1, at);
            if (anim.playCount < 0) {
                Fail(Child(at, "playCount"),
                     "0 loops forever, n plays n times; negative counts mean nothing");
            }
            // A null table counts as absent here and for the parts below, leaving the animation
            // without such tracks.
            if (auto it = a.find("bones"); it != a.end() && !it->is_null()) {
                ReadBoneTracks(*it, fig, Child(at, "bones"), anim);
            }
            if (auto it = a.find("parts"); it != a.end() && !it->is_null()) {
                ReadPartTracks(*it, fig, Child(at, "parts"), anim);
            }
            fig.animations.push_back(std::move(anim));
        }
    }

    // Resolves each bone name to its index once, so posing needs no name lookups. An unknown name
    // rejects the whole figure, because FigurePoser::Pose indexes with track.bone unchecked.
    void ReadBoneTracks(const Json& table, const FigureData& fig, const std::string& where,
                        FigureAnimation& anim) {
        anim_json::RequireObject(table, where);
        for (const auto& [boneName, t] : table.items()) {
            std::string at = Child(where, boneName);
            BoneTrack track;
            track.bone = fig.FindBone(boneName);
            if (track.bone < 0) {
                Fail(at, fmt::format("no bone named \"{}\"", boneName));
            }
            anim_json::RequireObject(t, at);
            anim_json::WarnUnknown(t, {"translate", "rotate", "scale"}, at, warnings_);
            // The value passed along is the neutral one for each kind of key: an offset of 0
            // leaves the setup position as it is, and further down a scale of 1 leaves the setup
            // scale.
            if (auto it = t.find("translate"); it != t.end()) {
                track.translate = anim_json::Vec2Keys(*it, {0, 0}, Child(at, "translate"), warnings_);
            }
            if (auto it = t.find("rotate"); it != t.end()) {
                track.rotate = anim_json::FloatKeys(*it, Child(at, "rotate"), warnings_);
            }
            if (auto it = t.find("scale"); it != t.end()) {
                track.scale = anim_json::Vec2Keys(*it, {1, 1}, Child(at, "scale"), warnings_);
            }
            anim.bones.push_back(std::move(track));
        }
    }

    // Keys whose value is a choice: visibility (true/false) or a sprite key ("" or null: the own sprite).
    template <class ValueOf>
    std::vector<IntKey> ChoiceKeys(const Json& list, const std::string& where, ValueOf valueOf) {
        // Reads a list of time and value pairs; valueOf maps each JSON value to an int or calls
        // Fail with the path it is given, so visibility and sprite tracks share the checks on time
        // and order.
        anim_json::RequireArray(list, where);
        std::vector<IntKey> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = Index(where, i);
            const Json& k = list[i];
            anim_json::RequireObject(k, at);
            anim_json::WarnUnknown(k, {"t", "value"}, at, warnings_);
            float t = anim_json::RequiredNumber(k, "t", at);
            if (t < 0) {
                Fail(Child(at, "t"), "key times are seconds from the start and cannot be negative");
            }
            // A missing value is an error, but an explicit null goes on to valueOf: the sprite
            // track reads it as the own sprite, the visibility track rejects it.
            auto v = k.find("value");
            if (v == k.end()) {
                Fail(at, "\"value\" is missing");
            }
            keys.push_back({t, valueOf(*v, Child(at, "value"))});
        }
        // Keys may be listed in any order. The stable sort keeps keys of equal time in file order:
        // times 0.5, 0, 0.5 become 0 followed by the two 0.5 keys as they were listed.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const IntKey& a, const IntKey& b) { return a.time < b.time; });
        return keys;
    }

    void ReadPartTracks(const Json& table, const FigureData& fig, const std::string& where,
                        FigureAnimation& anim) {
        anim_json::RequireObject(table, where);
        for (const auto& [partName, t] : table.items()) {
            std::string at = Child(where, partName);
            PartTrack track;
            track.part = fig.FindPart(partName);
            if (track.part < 0) {
                Fail(at, fmt::format("no part named \"{}\"", partName));
            }
            // Refers into the finished parts list, which is const here and does not grow, so the
            // sprite lambda can hold the reference while it resolves keys.
            const PartSetup& part = fig.parts[static_cast<std::size_t>(track.part)];
            anim_json::RequireObject(t, at);
            anim_json::WarnUnknown(t, {"alpha", "visible", "sprite"}, at, warnings_);
            if (auto it = t.find("alpha"); it != t.end()) {
                track.alpha = anim_json::FloatKeys(*it, Child(at, "alpha"), warnings_);
                // Clamps the keys on loading, so 1.5 becomes 1. These values replace the setup
                // alpha in a pose instead of multiplying it.
                for (FloatKey& k : track.alpha) {
                    k.value = Clamp01(k.value);
                }
            }
            if (auto it = t.find("visible"); it != t.end()) {
                track.visible =
                    ChoiceKeys(*it, Child(at, "visible"), [](const Json& v, const std::string& vat) {
                        if (!v.is_boolean()) {
                            Fail(vat, "expected true or false");
                        }
                        return v.get<bool>() ? 1 : 0;
                    });
            }
            if (auto it = t.find("sprite"); it != t.end()) {
                track.sprite =
                    ChoiceKeys(*it, Child(at, "sprite"), [&part](const Json& v, const std::string& vat) {
                        if (v.is_null()) {
                            return 0;
                        }
                        if (!v.is_string()) {
                            Fail(vat, "expected a sprite key in quotes (\"\" for the part's own sprite)");
                        }
                        // Stores the index rather than the key, so a pose can pick the sprite
                        // directly. A key the part does not list rejects the figure here instead
                        // of surfacing during play.
                        int index = part.SpriteIndex(v.get_ref<const std::string&>());
                        if (index < 0) {
                            Fail(vat, fmt::format("part \"{}\" has no sprite \"{}\" in its \"sprites\"",
                                                  part.name, v.get_ref<const std::string&>()));
                        }
                        return index;
                    });
            }
            anim.parts.push_back(std::move(track));
        }
    }

    std::vector<std::string>& warnings_;
};

}  // namespace

// Success is told by a non-null figure, with any warnings beside it; failure by a null figure and
// an error, with no warnings.
FigureParseResult ParseFigure(std::string_view json, std::string_view resourcePath) {
    FigureParseResult result;
    try {
        Json root = anim_json::ParseText(json);
        // Built as non-const so the resource name can be filled in, then handed over as a pointer
        // to const. The result gets the figure last, so an exception before that leaves it null.
        auto fig = std::make_shared<FigureData>(FigureReader(result.warnings).Read(root));
        fig->resource = std::string(resourcePath);
        result.figure = std::move(fig);
    } catch (const std::exception& e) {
        // FormatError from our readers; anything from the JSON library is reported the same way.
        result.error = fmt::format("figure {}: {}", resourcePath, e.what());
        // Warnings gathered before the failure concern a figure that will not exist, so just the
        // error is reported.
        result.warnings.clear();
        return result;
    }
    // The reader knows places inside the file but not the file itself, so the resource name is put
    // in front here.
    for (std::string& w : result.warnings) {
        w = fmt::format("figure {}: {}", resourcePath, w);
    }
    return result;
}

}  // namespace engine
