/* Renders an SVG picture the way the game loads it (SDL_image, which draws SVG with nanosvg) and saves
 * it as a PNG on a grey background, so a designer can check a picture before it goes into the game.
 *
 *   preview_svg in.svg out.png [scale] [margin]
 *
 * scale  (default 1): the picture is drawn at this many times its own size (0.1 .. 8).
 * margin (default 16): grey pixels around the picture.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s in.svg out.png [scale] [margin]\n", argv[0]);
        return 2;
    }
    double scale = argc > 3 ? atof(argv[3]) : 1.0;
    int margin = argc > 4 ? atoi(argv[4]) : 16;
    if (scale < 0.1 || scale > 8) {
        fprintf(stderr, "scale must be between 0.1 and 8\n");
        return 2;
    }
    if (margin < 0) {
        margin = 0;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (picture == NULL) {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], IMG_GetError());
        IMG_Quit();
        return 1;
    }
    int w = (int)(picture->w * scale + 0.5);
    int h = (int)(picture->h * scale + 0.5);
    printf("%s: %d x %d px\n", argv[1], picture->w, picture->h);

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, w + 2 * margin, h + 2 * margin, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (out == NULL || rgba == NULL) {
        fprintf(stderr, "out of memory: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(out, NULL, SDL_MapRGBA(out->format, 128, 128, 128, 255));
    /* A thin darker frame shows where the picture's own canvas ends. */
    if (margin > 0) {
        SDL_Rect frame = {margin - 1, margin - 1, w + 2, h + 2};
        SDL_FillRect(out, &frame, SDL_MapRGBA(out->format, 104, 104, 104, 255));
        SDL_Rect inner = {margin, margin, w, h};
        SDL_FillRect(out, &inner, SDL_MapRGBA(out->format, 128, 128, 128, 255));
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    SDL_Rect dst = {margin, margin, w, h};
    int rc = scale == 1.0 ? SDL_BlitSurface(rgba, NULL, out, &dst) : SDL_BlitScaled(rgba, NULL, out, &dst);
    if (rc != 0) {
        fprintf(stderr, "blit: %s\n", SDL_GetError());
    }
    if (IMG_SavePNG(out, argv[2]) != 0) {
        fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(out);
    IMG_Quit();
    return 0;
}
