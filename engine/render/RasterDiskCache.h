#pragma once

#include "engine/render/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

/// Rasterised pictures kept in a folder between runs, one file per picture and scale: a header naming
/// the source's content hash, the scale and the size, a checksum, then the ARGB8888 pixels. A file that
/// is short, damaged, or written for other content or another scale reads as absent.
///
/// Writes handed over with `WriteLater` are made by one writer thread of the cache's own, so that the
/// frame that rasterised a picture does not wait for the disk. Destroying a cache that was handed writes
/// makes those still queued, then prunes the folder once: the least recently used picture files go until
/// the rest fit the size budget. Only files named as this cache names them are counted or removed; anything
/// else in the folder (other files, folders, symbolic links) is left alone.
class RasterDiskCache {
public:
    /// About what the game's scenes draw in a 1080p window, so that each starts warm, while old content and
    /// other scales do not pile up.
    static constexpr std::uintmax_t kDefaultBudgetBytes = std::uintmax_t{256} << 20;
    /// Pixels waiting for the writer, at most; a write beyond that is dropped (the picture is simply
    /// rasterised again on the next start). One picture is always taken while none waits.
    static constexpr std::size_t kDefaultQueueBytes = std::size_t{48} << 20;

    explicit RasterDiskCache(std::filesystem::path dir, std::uintmax_t budgetBytes = kDefaultBudgetBytes);
    /// Writes what is queued, then prunes, when anything was handed over.
    ~RasterDiskCache();
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    /// A hash of a source file's bytes, naming its cache files.
    static std::uint64_t ContentKey(std::string_view bytes);
    const std::filesystem::path& dir() const { return dir_; }
    /// The file that holds `key` at `scale`.
    std::filesystem::path FileFor(std::uint64_t key, float scale) const;
    /// The pixels stored for `key` at `scale`, when the file is there, whole, and of size `w` x `h` (or
    /// within a rasteriser's rounding of it: the stored size is what is returned). A file read back counts
    /// as used: its modification time is set to now, which is what pruning goes by.
    SurfacePtr Read(std::uint64_t key, float scale, int w, int h) const;
    /// Stores an ARGB8888 surface for `key` at `scale` now; written beside and renamed into place, so a
    /// reader never sees half a file. False when the folder or the file cannot be written.
    bool Write(std::uint64_t key, float scale, SDL_Surface& surface) const;

    /// Hands `surface` to the writer thread, which stores it as `Write` does and frees it; a write that
    /// fails is logged once. False, with the surface freed, when it is dropped: no folder, not packed
    /// ARGB8888, or the queue full. Never waits for the disk.
    bool WriteLater(std::uint64_t key, float scale, SurfacePtr surface);
    /// Waits until every write handed over so far is made (or has failed); lifts `Hold`.
    void Flush();
    /// While held, the writer takes nothing from the queue (a deterministic full queue, in tests).
    void Hold(bool hold);
    void SetQueueLimit(std::size_t bytes);
    /// Writes dropped because the queue was full, and writes that failed.
    int droppedCount() const;
    int failedCount() const;

    struct PruneResult {
        int removed = 0;               // picture files and stale temporary files removed
        std::uintmax_t keptBytes = 0;  // what the picture files left take
    };
    /// Removes the least recently used picture files until those left take at most the budget, and
    /// temporary files that a run which died left behind.
    PruneResult Prune();

private:
    struct Writer;

    std::filesystem::path dir_;
    std::uintmax_t budget_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
