#include "engine/audio/OggLength.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr long kWindow = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Sync {
    ogg_sync_state state{};
    Sync() { ogg_sync_init(&state); }
    ~Sync() { ogg_sync_clear(&state); }
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;
    // Feeds `size` bytes read from `file` at `at`; false when nothing could be read.
    bool Feed(std::FILE* file, long at, long size) {
        if (std::fseek(file, at, SEEK_SET) != 0) {
            return false;
        }
        char* buffer = ogg_sync_buffer(&state, size);
        const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), file);
        ogg_sync_wrote(&state, static_cast<long>(got));
        return got > 0;
    }
};

struct Stream {
    ogg_stream_state state{};
    explicit Stream(int serial) { ogg_stream_init(&state, serial); }
    ~Stream() { ogg_stream_clear(&state); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

// The sample rate in a Vorbis identification header: type 1, "vorbis", version 0, channels, rate.
long VorbisRate(const ogg_packet& p) {
    if (p.bytes < 16 || p.packet[0] != 1 || std::memcmp(p.packet + 1, "vorbis", 6) != 0) {
        return 0;
    }
    const unsigned char* b = p.packet + 7;
    const std::uint32_t version =
        b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    const unsigned char* r = b + 5;
    const std::uint32_t rate = r[0] | (r[1] << 8) | (r[2] << 16) | (static_cast<std::uint32_t>(r[3]) << 24);
    return version == 0 && b[4] > 0 ? static_cast<long>(rate) : 0;
}

}  // namespace

double OggVorbisSeconds(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(f.get());
    if (size <= 0) {
        return -1;
    }
    int serial = 0;
    long rate = 0;
    {
        Sync head;
        ogg_page page;
        if (!head.Feed(f.get(), 0, std::min(size, kWindow)) || ogg_sync_pageout(&head.state, &page) != 1 ||
            ogg_page_bos(&page) == 0) {
            return -1;
        }
        serial = ogg_page_serialno(&page);
        Stream stream(serial);
        ogg_packet packet;
        if (ogg_stream_pagein(&stream.state, &page) != 0 ||
            ogg_stream_packetout(&stream.state, &packet) != 1) {
            return -1;
        }
        rate = VorbisRate(packet);
    }
    if (rate <= 0) {
        return -1;
    }
    // The last page of the stream carries the position after its last sample; look for it from the end,
    // in ever larger windows for files whose last page is larger than the first window.
    for (long window = kWindow;; window *= 4) {
        const long at = std::max(0L, size - window);
        Sync tail;
        if (!tail.Feed(f.get(), at, size - at)) {
            return -1;
        }
        ogg_page page;
        std::int64_t last = -1;
        bool ended = false;
        for (;;) {
            const long step = ogg_sync_pageseek(&tail.state, &page);
            if (step == 0) {
                break;  // no whole page left
            }
            if (step < 0) {
                continue;  // skipped bytes that are not a page
            }
            if (ogg_page_serialno(&page) != serial) {
                return -1;  // chained or several streams: the decoder knows better
            }
            if (ogg_page_granulepos(&page) >= 0) {
                last = ogg_page_granulepos(&page);
            }
            ended = ogg_page_eos(&page) != 0;
        }
        if (last >= 0 && ended) {
            return static_cast<double>(last) / static_cast<double>(rate);
        }
        if (at == 0) {
            return -1;  // the whole file holds no ended stream
        }
    }
}

}  // namespace engine
