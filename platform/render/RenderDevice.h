#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL_render.h>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace eng {

// How to open the render device.
struct RenderDeviceConfig {
    bool headless = false;  // off-screen software target, no window
    int width = 1280;       // window size, or the fixed off-screen size
    int height = 720;
    const char* title = "Crestline";
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;  // desktop full screen
};

// The window (or off-screen surface) and the SDL renderer that draws into it.
// A frame is BeginFrame, world draws, UI draws, EndFrame. Everything else in
// platform/render draws through Renderer().
class RenderDevice {
public:
    RenderDevice() = default;
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // False with `error` filled when neither an accelerated nor a software
    // renderer can be had; the device stays closed then.
    bool Open(const RenderDeviceConfig& config, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }
    bool IsHeadless() const { return surface_ != nullptr; }
    bool IsAccelerated() const { return accelerated_; }

    void BeginFrame(Color clear);
    // Writes a screenshot requested for this frame, then presents.
    void EndFrame();
    bool InFrame() const { return inFrame_; }
    // Frames ended so far; caches use it to tell what was used lately.
    std::uint64_t FrameIndex() const { return frameIndex_; }
    // Draw calls sent to SDL (geometry, copies, fills, lines): everything that
    // draws counts itself here, so a benchmark sees what one frame cost the driver.
    void CountDrawCalls(std::uint32_t n = 1) { drawCalls_ += n; }
    // Textures made on this device so far (pictures, text atlas pages).
    void CountTextureMade() { ++texturesMade_; }
    std::uint64_t TexturesMade() const { return texturesMade_; }
    // Draw calls of the last ended frame.
    std::uint32_t LastFrameDrawCalls() const { return lastDrawCalls_; }

    // The interface's batch: triangles (three vertices each, screen pixels)
    // drawn with `texture` (null: plain colour) and blending, held back and sent
    // as one SDL_RenderGeometry call for as long as the texture stays the same.
    // `texels` is the texture's larger side, for the software rasteriser's
    // splitting. Drawing in call order is kept: whoever draws another way, reads
    // pixels, clips or presents calls FlushPending first.
    void Batch(SDL_Texture* texture, int texels, const SDL_Vertex* triangles, int count);
    void FlushPending();
    // A texture about to be destroyed leaves every open device's batch first.
    static void TextureGoing(SDL_Texture* texture);

    // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 OutputSize() const { return {float(width_), float(height_)}; }
    // Window coordinates (mouse, touch after scaling) to output pixels.
    Vec2 WindowToOutput(Vec2 p) const;

    // Window events: updates the output size after a resize. True when the event was about the window.
    bool HandleEvent(const SDL_Event& event);
    // Changes the window size or full-screen state; ignored headless (the size is fixed there).
    void SetWindowSize(int width, int height);
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    // Draws each frame at half the output size and scales it up to the window
    // when presenting: cheaper fill for slow graphics. Everyone keeps drawing
    // in output pixels. Ignored headless, where the size is the picture's.
    void SetHalfResolution(bool half);
    bool HalfResolution() const { return halfRes_; }

    // Writes what has been drawn so far this frame (or the last frame, headless)
    // as PNG. In a window the back buffer is undefined after EndFrame, so call it
    // before EndFrame there, or use RequestScreenshot.
    bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr);
    // Captured at the next EndFrame, just before presenting.
    void RequestScreenshot(const std::filesystem::path& path);
    bool LastScreenshotOk() const { return lastShotOk_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    // The off-screen target (ARGB8888) when headless, else null. Anyone writing to it
    // directly calls SDL_RenderFlush first, so queued SDL drawing lands underneath.
    SDL_Surface* Surface() const { return surface_; }
    // Where the CPU may draw this frame's pixels itself, bypassing SDL's own
    // triangles: the off-screen target headless, or the window's picture when
    // SDL draws in software into it at full size. Null otherwise (a graphics
    // card, or drawing into the half-size target). Call SDL_RenderFlush first.
    SDL_Surface* DirectTarget() const;
    // Whether textures keep a memory copy of their pixels for DirectTarget drawing.
    bool KeepsPixels() const { return surface_ != nullptr || (renderer_ && !accelerated_); }

private:
    void RefreshSize();
    // The half-size target for this frame, made or remade for the output size.
    SDL_Texture* HalfTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    bool accelerated_ = false;
    bool videoInit_ = false;
    bool imageInit_ = false;
    bool inFrame_ = false;
    int width_ = 0, height_ = 0;
    std::uint64_t frameIndex_ = 0;
    std::uint32_t drawCalls_ = 0, lastDrawCalls_ = 0;
    std::uint64_t texturesMade_ = 0;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batch_;
    std::filesystem::path pendingShot_;
    bool lastShotOk_ = false;
    bool halfRes_ = false;
    SDL_Texture* halfTarget_ = nullptr;
    int halfW_ = 0, halfH_ = 0;
};

} // namespace eng
