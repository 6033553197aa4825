// The start-up floor as a whole process: a small SDL_image program that decodes the files it
// is given one after the other into RGBA pixels and exits. Nothing but SDL2 and SDL2_image is
// linked, so its start costs what any SDL_image program's does.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    IMG_Init(IMG_INIT_PNG);
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* raw = IMG_Load(argv[i]);
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(raw);
        if (!rgba) {
            std::fprintf(stderr, "serial_decode: cannot decode %s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        SDL_FreeSurface(rgba);
    }
    IMG_Quit();
    return 0;
}
