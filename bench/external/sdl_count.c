/* Counts what a program asks of SDL's renderer, for measuring builds that have
 * no benchmark mode of their own: frames (presents), draw calls, textures made,
 * and the time from loading to the first present. Preloaded:
 *   LD_PRELOAD=./sdl_count.so SDL_COUNT_OUT=counts.txt crestline ...
 * The counts are written when the program exits. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long long presents, geometry, copies, fills, lines, textures;
static double loadedAt, firstPresentAt;

static double Seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void Report(void) {
    const char* path = getenv("SDL_COUNT_OUT");
    FILE* f = path ? fopen(path, "w") : stderr;
    if (!f) return;
    fprintf(f, "presents %llu\ngeometry %llu\ncopies %llu\nfills %llu\nlines %llu\ntextures %llu\nfirst_present_s %.4f\n",
            presents, geometry, copies, fills, lines, textures, firstPresentAt > 0 ? firstPresentAt - loadedAt : -1.0);
    if (f != stderr) fclose(f);
}

__attribute__((constructor)) static void Loaded(void) {
    loadedAt = Seconds();
    atexit(Report);
}

#define NEXT(name) static __typeof__(name)* next; if (!next) next = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

void SDL_RenderPresent(SDL_Renderer* r) {
    NEXT(SDL_RenderPresent);
    if (!presents++) firstPresentAt = Seconds();
    next(r);
}
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* i, int ni) {
    NEXT(SDL_RenderGeometry);
    ++geometry;
    return next(r, t, v, n, i, ni);
}
int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
    NEXT(SDL_RenderCopyF);
    ++copies;
    return next(r, t, s, d);
}
int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, const double a,
                      const SDL_FPoint* c, const SDL_RendererFlip f) {
    NEXT(SDL_RenderCopyExF);
    ++copies;
    return next(r, t, s, d, a, c, f);
}
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    NEXT(SDL_RenderFillRectF);
    ++fills;
    return next(r, rect);
}
int SDL_RenderDrawLineF(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
    NEXT(SDL_RenderDrawLineF);
    ++lines;
    return next(r, x1, y1, x2, y2);
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    NEXT(SDL_CreateTextureFromSurface);
    ++textures;
    return next(r, s);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    NEXT(SDL_CreateTexture);
    ++textures;
    return next(r, format, access, w, h);
}
