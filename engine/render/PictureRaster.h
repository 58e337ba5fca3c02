#pragma once

#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <string_view>

namespace engine {

/// Native size in pixels of the picture behind a resource path (an SVG's own width and height, a PNG's
/// pixels), or of `rect` when it is set; zero when the picture cannot be read.
Vec2 PictureSize(const std::filesystem::path& assetDir, std::string_view path, const PixelRect& rect = {});

/// The picture behind a resource path (".svg" first, then ".png"), or its `rect` (native pixels from the
/// top-left corner; whole picture when empty), as an ARGB8888 image in memory of exactly `w` x `h` pixels:
/// an SVG is rasterised at that size, a PNG stretched smoothly. Null (with a warning) when the path is
/// unsafe, the file is missing or unreadable, or the size is not positive. Needs no renderer.
SurfacePtr RasterPicture(const std::filesystem::path& assetDir, std::string_view path, int w, int h,
                         const PixelRect& rect = {});

}  // namespace engine
