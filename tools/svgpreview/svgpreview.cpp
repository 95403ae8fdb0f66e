// Renders an SVG with the game's own rasteriser (SDL_image) to a PNG, so art can be checked
// exactly as the game will draw it: svgpreview in.svg out.png [width height]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: svgpreview in.svg out.png [width height]\n");
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        std::fprintf(stderr, "svgpreview: cannot open %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int w = argc == 5 ? std::atoi(argv[3]) : 0;
    int h = argc == 5 ? std::atoi(argv[4]) : 0;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!surface) {
        std::fprintf(stderr, "svgpreview: cannot render %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(surface, argv[2]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "svgpreview: cannot write %s: %s\n", argv[2], IMG_GetError());
    std::printf("%s: %dx%d\n", argv[2], surface->w, surface->h);
    SDL_FreeSurface(surface);
    return rc;
}
