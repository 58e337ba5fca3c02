/*
 * Releases each kind of SDL object with its own library call, keeping the SDL headers out of the
 * handle header.
 */
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

void SdlDeleter::operator()(SDL_Surface* s) const {
    // SDL_FreeSurface itself ignores null, so this needs no check.
    SDL_FreeSurface(s);
}
void SdlDeleter::operator()(SDL_Texture* t) const {
    if (t != nullptr) {
        SDL_DestroyTexture(t);
    }
}
void SdlDeleter::operator()(SDL_Renderer* r) const {
    if (r != nullptr) {
        SDL_DestroyRenderer(r);
    }
}
void SdlDeleter::operator()(SDL_Window* w) const {
    if (w != nullptr) {
        SDL_DestroyWindow(w);
    }
}
void SdlDeleter::operator()(_TTF_Font* f) const {
    if (f != nullptr) {
        TTF_CloseFont(f);
    }
}

}  // namespace engine
