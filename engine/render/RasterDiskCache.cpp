/*
 * Stores rasterised surfaces as checksummed files and reads them back, treating whatever does not
 * match as absent. `WriteLater` queues a surface for a single background thread, which stores it
 * through the same `Write` that callers can use directly. Callers and that thread share the queue,
 * flags and counters in `Writer` under one mutex, while file work happens outside it. Destruction
 * lifts any hold, lets the thread empty the queue, joins it, and only then prunes the folder, so
 * the newest files count towards the budget.
 */
#include "engine/render/RasterDiskCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

// `Read` compares all eight bytes, so changing any of them makes every file written before read as
// absent.
constexpr std::array<char, 8> kMagic = {'H', 'T', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as raw memory, so the order and width of the fields are the file format, in the
// machine's own byte order. The fields add up to 40 bytes with no padding, which the assertion
// below holds them to.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint32_t scaleMilli;
    std::uint32_t w;
    std::uint32_t h;
    std::uint32_t reserved;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// Gives the scale in whole thousandths, used in both file name and header: 1.5 becomes 1500, and
// 1.0004 shares 1000 with 1.0.
std::uint32_t ScaleMilli(float scale) {
    return static_cast<std::uint32_t>(std::lround(scale * 1000.0f));
}

// Word-at-a-time, so that checking a full-screen picture costs little next to reading it.
std::uint64_t Checksum(const unsigned char* data, size_t size) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    // Takes whole 8-byte words first and the rest byte by byte: 20 bytes make two words and four
    // single steps. `memcpy` lets a word start at any alignment.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        // Multiplication carries changes only towards higher bits; this folds them back into the
        // lower ones.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001B3ull;
    }
    return h;
}

// A rasteriser that keeps a picture's proportions rounds one side to its own liking: a 1920 x 1080 picture
// asked for at 2074 x 1166 comes out 2073 x 1166. Such a side is the same picture; a side much further off
// is another size's file.
bool NearSize(std::uint32_t stored, int asked) {
    // The tolerance is 2 pixels plus a fiftieth of the side: for 100 asked, 96 to 104 pass; for
    // 2074 asked, up to 43 off.
    const long diff = static_cast<long>(stored) - asked;
    return stored > 0 && std::labs(diff) <= 2 + asked / 50;
}

// `unique_ptr` does not call this for null, so a failed `fopen` needs no special case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// A temporary file this old is a write that a run which died left behind, not one under way.
constexpr std::time_t kStaleTempSeconds = 60 * 60;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
template <typename Pred>
bool AllOf(std::string_view s, Pred pred) {
    // An empty part fails, so a name with no digits where a scale belongs is refused.
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

// "0123456789abcdef-1500.argb", as FileFor names them.
bool IsPictureName(std::string_view name) {
    constexpr std::string_view kExt = ".argb";
    // The shortest name is 23 characters: 16 of hash, a dash, one digit and the extension. Length
    // is tested first, so `name[16]` exists when it is read.
    if (name.size() < 16 + 2 + kExt.size() || !name.ends_with(kExt) || name[16] != '-') {
        return false;
    }
    return AllOf(name.substr(0, 16), IsHex) &&
           AllOf(name.substr(17, name.size() - 17 - kExt.size()), IsDigit);
}

// A picture's name followed by ".<pid>-<tid>.tmp", as Write names its file before the rename.
bool IsTempName(std::string_view name) {
    constexpr std::string_view kExt = ".tmp";
    if (!name.ends_with(kExt)) {
        return false;
    }
    name.remove_suffix(kExt.size());
    // With ".tmp" gone, the last dot separates the writer's ids from the picture's name:
    // "0123456789abcdef-1500.argb.12-34" splits into the picture name and "12-34".
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos &&
           AllOf(name.substr(dot + 1), [](char c) { return IsDigit(c) || c == '-'; }) &&
           IsPictureName(name.substr(0, dot));
}

}  // namespace

// The queue and the thread that empties it. All work is finished only when `queue` is empty and
// `busy` is false, both seen under `mutex`.
struct RasterDiskCache::Writer {
    struct Job {
        std::uint64_t key;
        float scale;
        SurfacePtr surface;
        std::size_t bytes;
    };

    void Run(const RasterDiskCache& cache) {
        std::unique_lock lock(mutex);
        for (;;) {
            // Stopping wakes the thread even with an empty queue, but it leaves only once the
            // queue is empty, so pictures already handed over are still written.
            wake.wait(lock, [this] { return stopping || (!held && !queue.empty()); });
            if (queue.empty()) {
                return;  // stopping, and all is written
            }
            Job job = std::move(queue.front());
            queue.pop_front();
            // The picture being written no longer counts towards the limit, though its pixels stay
            // in memory until the write ends.
            queuedBytes -= job.bytes;
            // Set before the lock is released; otherwise `Flush` could see an empty queue and
            // return while the last picture is still being written.
            busy = true;
            // The disk work runs unlocked, so that `WriteLater` never waits for it.
            lock.unlock();
            const bool ok = cache.Write(job.key, job.scale, *job.surface);
            job.surface.reset();
            lock.lock();
            busy = false;
            // Counts each failure but logs only the first, so an unwritable folder does not flood
            // the log.
            if (!ok && failed++ == 0) {
                Log::Warning("cannot keep rasterised art in {}; it is rasterised again on every start",
                             cache.dir().string());
            }
            if (queue.empty()) {
                idle.notify_all();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;  // something queued, the hold lifted, or stopping
    std::condition_variable idle;  // the queue ran empty and nothing is being written
    std::deque<Job> queue;
    std::size_t queuedBytes = 0;
    std::size_t limit = kDefaultQueueBytes;
    bool busy = false;
    bool held = false;
    bool stopping = false;
    int dropped = 0;
    int failed = 0;
    std::thread thread;  // started by the first write handed over
};

RasterDiskCache::RasterDiskCache(std::filesystem::path dir, std::uintmax_t budgetBytes)
    : dir_(std::move(dir)), budget_(budgetBytes), writer_(std::make_unique<Writer>()) {}

RasterDiskCache::~RasterDiskCache() {
    {
        std::lock_guard lock(writer_->mutex);
        // Changed under the mutex, so the writer cannot test the old value and fall asleep after
        // the notification has passed.
        writer_->stopping = true;
        writer_->held = false;
    }
    writer_->wake.notify_all();
    if (!writer_->thread.joinable()) {
        return;  // nothing was handed over: the folder has not grown
    }
    // Returns once the queue is drained; after it no other thread touches the counters, so they
    // are read without the lock.
    writer_->thread.join();
    if (writer_->dropped > 0) {
        Log::Info(
            "art cache: {} pictures not kept (the writer was busy); they are rasterised again next start",
            writer_->dropped);
    }
    const PruneResult pruned = Prune();
    if (pruned.removed > 0) {
        constexpr double kMiB = 1024.0 * 1024.0;
        Log::Info("art cache: {} least recently used files removed, {:.1f} MiB of {:.0f} kept in {}",
                  pruned.removed, static_cast<double>(pruned.keptBytes) / kMiB,
                  static_cast<double>(budget_) / kMiB, dir_.string());
    }
}

std::uint64_t RasterDiskCache::ContentKey(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    // Bytes are taken as unsigned, so those above 127 are not sign-extended into the hash.
    for (unsigned char c : bytes) {
        h = (h ^ c) * 0x100000001B3ull;
    }
    return h ^ (static_cast<std::uint64_t>(bytes.size()) << 1);
}

// Key 0x1f at scale 1.5 gives "000000000000001f-1500.argb". `IsPictureName` has to accept whatever
// this produces, or pruning would pass the file by.
std::filesystem::path RasterDiskCache::FileFor(std::uint64_t key, float scale) const {
    return dir_ / fmt::format("{:016x}-{}.argb", key, ScaleMilli(scale));
}

SurfacePtr RasterDiskCache::Read(std::uint64_t key, float scale, int w, int h) const {
    if (dir_.empty() || w <= 0 || h <= 0) {
        return nullptr;
    }
    FilePtr f(std::fopen(FileFor(key, scale).c_str(), "rb"));
    if (!f) {
        return nullptr;
    }
    Header head{};
    // Key and scale are checked in the header as well as through the name, so a file renamed by
    // hand is not taken for another picture.
    if (std::fread(&head, sizeof head, 1, f.get()) != 1 || head.magic != kMagic || head.key != key ||
        head.scaleMilli != ScaleMilli(scale) || !NearSize(head.w, w) || !NearSize(head.h, h)) {
        return nullptr;
    }
    // From here the stored size counts, not the one asked for; `NearSize` has already kept it
    // close to the request, which bounds the allocation.
    const int sw = static_cast<int>(head.w);
    const int sh = static_cast<int>(head.h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(sw) * 4 * static_cast<size_t>(sh);
    if (static_cast<size_t>(s->pitch) != static_cast<size_t>(sw) * 4) {
        return nullptr;  // SDL packs 32-bit rows; anything else is not worth a second path
    }
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    if (std::fread(pixels, bytes, 1, f.get()) != 1 || std::fgetc(f.get()) != EOF) {
        return nullptr;  // short, or longer than it says
    }
    // Comes after the cheap header and length tests, as it has to go through every pixel.
    if (Checksum(pixels, bytes) != head.checksum) {
        return nullptr;
    }
    ::futimens(::fileno(f.get()), nullptr);  // used now: pruning keeps it over files not read for longer
    return s;
}

bool RasterDiskCache::Write(std::uint64_t key, float scale, SDL_Surface& surface) const {
    // `Read` expects rows without padding in this format, and the pixels go out as one block, so
    // any other surface is refused.
    if (dir_.empty() || surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        surface.pitch != surface.w * 4) {
        return false;
    }
    std::error_code ec;
    // A failure here is not tested separately: without the folder, opening the temporary file
    // fails below.
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path target = FileFor(key, scale);
    std::filesystem::path temp = target;
    // Unique to the writing thread: another cache on the same folder may be writing the same picture.
    temp += fmt::format(".{}-{}.tmp", static_cast<long>(::getpid()), static_cast<long>(::gettid()));
    const size_t bytes = static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h);
    Header head{kMagic,
                key,
                ScaleMilli(scale),
                static_cast<std::uint32_t>(surface.w),
                static_cast<std::uint32_t>(surface.h),
                0,
                Checksum(static_cast<const unsigned char*>(surface.pixels), bytes)};
    {
        FilePtr f(std::fopen(temp.c_str(), "wb"));
        if (!f) {
            return false;
        }
        const bool ok = std::fwrite(&head, sizeof head, 1, f.get()) == 1 &&
                        std::fwrite(surface.pixels, bytes, 1, f.get()) == 1;
        // `release` gives up ownership so the file is not closed twice, and the result of `fclose`
        // catches buffered data that could not be written. When a write has already failed, `f`
        // still owns the file and closes it on leaving the block.
        if (!ok || std::fclose(f.release()) != 0) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The temporary file lies in the same folder, so this stays on one file system and replaces an
    // older file in a single step.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Takes the surface by value, so each early return frees it.
bool RasterDiskCache::WriteLater(std::uint64_t key, float scale, SurfacePtr surface) {
    if (!surface || dir_.empty() || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        surface->pitch != surface->w * 4) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    Writer& w = *writer_;
    {
        std::lock_guard lock(w.mutex);
        // Seven 1920 x 1080 pictures of 8,294,400 bytes exceed the default 48 MiB, so with six
        // waiting the seventh is dropped. An empty queue takes a picture of any size, or one
        // larger than the limit could never be stored.
        if (!w.queue.empty() && w.queuedBytes + bytes > w.limit) {
            ++w.dropped;
            return false;
        }
        // Tested and started under the lock, so two callers cannot both start a thread. The new
        // one waits for the mutex until the picture below is queued.
        if (!w.thread.joinable()) {
            try {
                w.thread = std::thread([&w, this] { w.Run(*this); });
            } catch (const std::system_error&) {
                ++w.dropped;  // no thread to be had: the picture is rasterised again next start
                return false;
            }
        }
        w.queue.push_back({key, scale, std::move(surface), bytes});
        w.queuedBytes += bytes;
    }
    w.wake.notify_one();
    return true;
}

void RasterDiskCache::Flush() {
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    w.held = false;
    w.wake.notify_one();
    // Returns at once when nothing is queued or being written, including when no thread was ever
    // started.
    w.idle.wait(lock, [&w] { return w.queue.empty() && !w.busy; });
}

void RasterDiskCache::Hold(bool hold) {
    {
        std::lock_guard lock(writer_->mutex);
        writer_->held = hold;
    }
    // Notified for either value: the writer tests its condition again and goes back to sleep if it
    // is held.
    writer_->wake.notify_one();
}

void RasterDiskCache::SetQueueLimit(std::size_t bytes) {
    std::lock_guard lock(writer_->mutex);
    // Applies from the next `WriteLater`; pictures already queued stay, even beyond a lower limit.
    writer_->limit = bytes;
}

// Includes pictures turned away because no thread could be started, but not those refused for
// their format or for want of a folder.
int RasterDiskCache::droppedCount() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->dropped;
}

// Counts only the writer thread's failures; a direct `Write` reports through its return value.
int RasterDiskCache::failedCount() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->failed;
}

// Scans the folder once, collecting picture files and stale temporaries, deletes the temporaries,
// then removes pictures from the oldest modification time on until the total fits the budget.
RasterDiskCache::PruneResult RasterDiskCache::Prune() {
    PruneResult result;
    if (dir_.empty()) {
        return result;
    }
    // Every name is taken relative to the folder as opened, and looked at without following links: a
    // link in the folder is never a picture file, and removing a name never reaches outside.
    std::unique_ptr<DIR, DirCloser> dir(::opendir(dir_.c_str()));
    if (!dir) {
        return result;
    }
    // Belongs to `dir`, which closes it; it must not be closed separately.
    const int fd = ::dirfd(dir.get());
    struct Picture {
        std::string name;
        std::uintmax_t size;
        timespec used;
    };
    std::vector<Picture> pictures;
    std::vector<std::string> staleTemps;
    std::uintmax_t total = 0;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        const bool picture = IsPictureName(name);
        if (!picture && !IsTempName(name)) {
            continue;
        }
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        if (picture) {
            // The name is copied because the next `readdir` may overwrite the entry.
            pictures.push_back({std::string(name), static_cast<std::uintmax_t>(st.st_size), st.st_mtim});
            total += static_cast<std::uintmax_t>(st.st_size);
        } else if (now - st.st_mtime > kStaleTempSeconds) {
            staleTemps.emplace_back(name);
        }
    }
    for (const std::string& name : staleTemps) {
        if (::unlinkat(fd, name.c_str(), 0) == 0) {
            ++result.removed;
        }
    }
    // Oldest first, down to nanoseconds; the name settles ties, so the order does not depend on
    // how the folder lists its files.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        if (a.used.tv_sec != b.used.tv_sec) {
            return a.used.tv_sec < b.used.tv_sec;
        }
        if (a.used.tv_nsec != b.used.tv_nsec) {
            return a.used.tv_nsec < b.used.tv_nsec;
        }
        return a.name < b.name;
    });
    for (const Picture& p : pictures) {
        // Tested before each removal: three files of 100 MiB under a budget of 256 lose only the
        // oldest, leaving 200.
        if (total <= budget_) {
            break;
        }
        const bool removed = ::unlinkat(fd, p.name.c_str(), 0) == 0;
        // A file already gone frees its space but is not counted as removed here. After any other
        // failure its size stays in the total, and the next older file is tried instead.
        if (removed || errno == ENOENT) {  // or another run's pruning took it first
            result.removed += removed ? 1 : 0;
            total -= p.size;
        }
    }
    result.keptBytes = total;
    return result;
}

}  // namespace engine
