/*
 * Lets unique_ptr own SDL objects, with overload resolution on the pointer type picking the
 * matching release call.
 */
#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
// The struct tag behind SDL_ttf's TTF_Font typedef, declared here so that users of the handles
// need not include SDL_ttf.
struct _TTF_Font;

namespace engine {

// Owning handles for SDL objects; each deleter accepts null.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const;
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Window* w) const;
    void operator()(_TTF_Font* f) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, SdlDeleter>;

}  // namespace engine
