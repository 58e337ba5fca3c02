/*
 * Encodes a surface to a PNG file through libpng. `WritePng` first settles on pixels in a byte
 * order libpng can take, converting a copy when needed, then opens the file and hands both to
 * `Encode`. A libpng failure comes back as a jump into `Encode`, with its text left in the shared
 * `WriteState`. The file is closed before a failed one is removed, and only then is the reason
 * passed to the caller.
 */
#include "engine/render/PngWriter.h"

#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <system_error>
#include <vector>

namespace engine {
namespace {

struct WriteState {
    std::string error;
};

// libpng requires that an error handler does not return. The message is copied first, because the
// jump abandons the libpng calls it came from.
void OnError(png_structp png, png_const_charp message) {
    static_cast<WriteState*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing its warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// Kept out of the function that calls setjmp, so nothing there needs to survive a longjmp.
bool Encode(std::FILE* out, const SDL_Surface& s, bool bgra, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) {
        state.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<size_t>(s.h));
    // Rows are found by `pitch`, not by width, since a surface may pad them: with a pitch of 256,
    // row 2 starts at byte 512.
    for (int y = 0; y < s.h; ++y) {
        rows[static_cast<size_t>(y)] = static_cast<png_bytep>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
    }
    // `setjmp` gives 0 on the first pass; a later libpng error lands here again with 1 and takes
    // the cleanup branch.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        if (state.error.empty()) {
            state.error = "out of memory";
        }
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Tells libpng that the rows in memory are blue first; the file still holds them as RGBA.
    if (bgra) {
        png_set_bgr(png);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const SDL_Surface& surface, const std::filesystem::path& file, std::string* error) {
    auto fail = [error](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };
    const SDL_Surface* s = &surface;
    // Owns the converted copy that `s` may point to, so it has to outlive the call to `Encode`.
    SurfacePtr converted;
    // The byte orders libpng takes as they are: R, G, B, A, or B, G, R, A (the headless image's ARGB8888 on
    // a little-endian machine).
    const Uint32 format = surface.format->format;
    const bool bgra = format == SDL_PIXELFORMAT_BGRA32;
    if (format != SDL_PIXELFORMAT_RGBA32 && !bgra) {
        converted.reset(
            SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            return fail(SDL_GetError());
        }
        s = converted.get();
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        return fail(std::error_code(errno, std::generic_category()).message());
    }
    WriteState state;
    bool ok = Encode(out, *s, bgra, state);
    // Closing flushes buffered bytes, so a full disk may show only here. `ok` is tested second:
    // the file is closed in either case, and an earlier libpng message is not overwritten.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        state.error = std::error_code(errno, std::generic_category()).message();
    }
    if (!ok) {
        // A separate code, so that a failed removal does not replace the reason reported.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return fail(state.error);
    }
    return true;
}

}  // namespace engine
