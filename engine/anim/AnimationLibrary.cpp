/*
 * Loads figures and clip sets from JSON files on first request and answers later requests from
 * memory. Figure and Clips work alike: look in their own map, on a miss call LoadResource, then
 * store whatever came back. LoadResource holds the shared steps of checking the path, reading,
 * parsing and logging, and takes the parser and the result's member as arguments.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/core/Log.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// An empty file gives an empty string, not nullopt, so it is the parser that judges it.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

// Loads and parses one resource; logs and returns null on any failure.
template <class Result, class Value>
std::shared_ptr<const Value> LoadResource(const std::filesystem::path& assetDir, std::string_view kind,
                                          std::string_view resourcePath,
                                          Result (*parse)(std::string_view, std::string_view),
                                          std::shared_ptr<const Value> Result::*value) {
    // Has to come before the join below: an absolute path on the right of operator/ would replace
    // assetDir altogether.
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Error("{} {}: refused, the path must stay inside the asset folder", kind, resourcePath);
        return nullptr;
    }
    // The suffix is appended to the string, so dots in a name survive: "a/b1.2" becomes
    // "a/b1.2.json".
    std::filesystem::path file = assetDir / std::filesystem::path(std::string(resourcePath) + ".json");
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error("{} {}: cannot read {}", kind, resourcePath, file.string());
        return nullptr;
    }
    Result result = parse(*text, resourcePath);
    if (!result.error.empty()) {
        Log::Error("{} (file {})", result.error, file.string());
        return nullptr;
    }
    for (const std::string& w : result.warnings) {
        Log::Warning("{}", w);
    }
    // The pointer to member picks the field, since the two result types name theirs differently
    // (figure and clips).
    return std::move(result.*value);
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

std::shared_ptr<const FigureData> AnimationLibrary::Figure(std::string_view resourcePath) {
    // A stored null counts as a hit too, so a failed path is neither read nor logged again.
    if (auto it = figures_.find(resourcePath); it != figures_.end()) {
        return it->second;
    }
    auto figure = LoadResource(assetDir_, "figure", resourcePath, &ParseFigure, &FigureParseResult::figure);
    // Stored even when null. A file repaired on disk is therefore picked up only after Clear,
    // unless AddFigure replaces the entry.
    figures_.emplace(std::string(resourcePath), figure);
    return figure;
}

std::shared_ptr<const ClipSet> AnimationLibrary::Clips(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) {
        return it->second;
    }
    auto clips = LoadResource(assetDir_, "clips", resourcePath, &ParseClips, &ClipParseResult::clips);
    clips_.emplace(std::string(resourcePath), clips);
    return clips;
}

void AnimationLibrary::AddFigure(std::string resourcePath, std::shared_ptr<const FigureData> figure) {
    // Replaces an entry already there, a remembered failure included; holders of the earlier
    // figure keep it alive through their own pointer.
    figures_[std::move(resourcePath)] = std::move(figure);
}

void AnimationLibrary::AddClips(std::string resourcePath, std::shared_ptr<const ClipSet> clips) {
    clips_[std::move(resourcePath)] = std::move(clips);
}

// Also drops what AddFigure and AddClips put in; those paths are then looked for on disk unless
// added again.
void AnimationLibrary::Clear() {
    figures_.clear();
    clips_.clear();
}

}  // namespace engine
