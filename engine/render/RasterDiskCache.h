#pragma once

#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

/// Rasterised pictures kept in a folder between runs, one file per picture and scale: a header naming
/// the source's content hash, the scale and the size, a checksum, then the ARGB8888 pixels. A file that
/// is short, damaged, or written for other content or another scale reads as absent.
class RasterDiskCache {
public:
    explicit RasterDiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// A hash of a source file's bytes, naming its cache files.
    static std::uint64_t ContentKey(std::string_view bytes);
    /// The file that holds `key` at `scale`.
    std::filesystem::path FileFor(std::uint64_t key, float scale) const;
    /// The pixels stored for `key` at `scale`, when the file is there, whole, and of size `w` x `h` (or
    /// within a rasteriser's rounding of it: the stored size is what is returned).
    SurfacePtr Read(std::uint64_t key, float scale, int w, int h) const;
    /// Stores an ARGB8888 surface for `key` at `scale`; written beside and renamed into place, so a reader
    /// never sees half a file. False when the folder or the file cannot be written.
    bool Write(std::uint64_t key, float scale, SDL_Surface& surface) const;

private:
    std::filesystem::path dir_;
};

}  // namespace engine
