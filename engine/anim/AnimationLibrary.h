#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/FigureData.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Figures and clip sets by resource path, each parsed once and shared by everything that shows it
/// (twenty copies of a germ share one parsed figure). Owned by the FigureSystem of the run.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path assetDir);

    /// The figure in `assetDir / (path + ".json")`. Null when the path leaves the asset folder or the file is
    /// missing or malformed; each such path logs one error, naming it, however often it is asked for.
    std::shared_ptr<const FigureData> Figure(std::string_view resourcePath);
    /// The clip set in `assetDir / (path + ".json")`; null on failure as for figures.
    std::shared_ptr<const ClipSet> Clips(std::string_view resourcePath);

    /// Makes a figure built in code reachable by a resource path.
    void AddFigure(std::string resourcePath, std::shared_ptr<const FigureData> figure);
    void AddClips(std::string resourcePath, std::shared_ptr<const ClipSet> clips);
    /// Forgets every parsed resource; figures already shown keep theirs.
    void Clear();

    const std::filesystem::path& assetDir() const { return assetDir_; }

private:
    std::filesystem::path assetDir_;
    std::map<std::string, std::shared_ptr<const FigureData>, std::less<>> figures_;  // null: failed to load
    std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> clips_;
};

}  // namespace engine
