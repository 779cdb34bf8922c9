#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Log.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TriangleSplitter.h"

namespace eng {

namespace {
// Open devices, so that a texture on its way out can leave their batches.
std::vector<RenderDevice*>& OpenDevices() {
    static std::vector<RenderDevice*> devices;
    return devices;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
} // namespace

RenderDevice::~RenderDevice() { Close(); }

bool RenderDevice::Open(const RenderDeviceConfig& config, std::string* error) {
    Close();
    if (config.width <= 0 || config.height <= 0) {
        SetError(error, "render device: size must be positive");
        return false;
    }
    // The video subsystem is wanted for events even headless; a missing display
    // only matters for a window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        videoInit_ = true;
    } else if (!config.headless) {
        SetError(error, std::string("SDL video: ") + SDL_GetError());
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) imageInit_ = true;

    if (config.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SetError(error, std::string("off-screen renderer: ") + SDL_GetError());
            Close();
            return false;
        }
    } else {
        // SDL's 2D drawing never tests depth or stencil. Without those buffers
        // the window costs less memory, and a software GL driver can drop what
        // an opaque triangle covers in a whole tile instead of shading it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, flags);
        if (!window_) {
            SetError(error, std::string("window: ") + SDL_GetError());
            Close();
            return false;
        }
        // Where SDL draws in software, the finished picture goes to the window
        // as it is. SDL would otherwise present it through a GL texture: an
        // upload and a whole-window draw every frame, and with a software GL
        // driver that driver's threads and code in memory as well. A choice
        // made in the environment still wins.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // SDL's GL renderer compiles a dozen shader programs up front, video
        // formats included, for what the fixed pipeline draws just as well
        // with the same pixels: colours and pictures modulated and blended.
        // With a software GL driver those programs hold about 8 MB.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // SDL_RENDER_DRIVER=software is honoured whatever the flags ask for.
        SDL_RendererInfo info{};
        accelerated_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) == 0 && std::strcmp(info.name, "software") != 0;
        if (!renderer_) {
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            SetError(error, std::string("renderer: ") + SDL_GetError());
            Close();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshSize();
    OpenDevices().push_back(this);
    return true;
}

SDL_Surface* RenderDevice::DirectTarget() const {
    if (surface_) return surface_;
    if (!renderer_ || accelerated_ || !window_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return nullptr;
    // SDL's software renderer draws into the window's surface; after a resize
    // this makes the new one, which the renderer then takes up as well.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window || window->w != width_ || window->h != height_) return nullptr;
    const Uint32 format = window->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? window : nullptr;
}

void RenderDevice::TextureGoing(SDL_Texture* texture) {
    for (RenderDevice* d : OpenDevices())
        if (d->batchTexture_ == texture && !d->batch_.empty()) d->FlushPending();
}

void RenderDevice::Close() {
    std::erase(OpenDevices(), this);
    batch_.clear();
    batchTexture_ = nullptr;
    if (halfTarget_) SDL_DestroyTexture(halfTarget_);
    halfTarget_ = nullptr;
    halfW_ = halfH_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // No IMG_Quit: it is not counted, and another device may still load pictures.
    imageInit_ = false;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
    accelerated_ = false;
    inFrame_ = false;
    width_ = height_ = 0;
}

void RenderDevice::RefreshSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    } else if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

void RenderDevice::SetHalfResolution(bool half) {
    if (surface_) return;
    halfRes_ = half;
}

SDL_Texture* RenderDevice::HalfTarget() {
    if (!halfRes_ || surface_ || width_ < 2 || height_ < 2) return nullptr;
    const int w = width_ / 2, h = height_ / 2;
    if (halfTarget_ && (w != halfW_ || h != halfH_)) {
        SDL_DestroyTexture(halfTarget_);
        halfTarget_ = nullptr;
    }
    if (!halfTarget_) {
        halfTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Smooth scaling up, or the half-size picture looks blocky.
        if (halfTarget_) SDL_SetTextureScaleMode(halfTarget_, SDL_ScaleModeLinear);
        if (!halfTarget_) {
            // A renderer without target textures draws at full size.
            halfRes_ = false;
            return nullptr;
        }
        CountTextureMade();
        halfW_ = w;
        halfH_ = h;
    }
    return halfTarget_;
}

void RenderDevice::BeginFrame(Color clear) {
    if (!renderer_) return;
    FlushPending();
    inFrame_ = true;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    if (SDL_Texture* half = HalfTarget()) {
        // Drawing stays in output pixels; the scale lands it on the half-size picture.
        SDL_SetRenderTarget(renderer_, half);
        SDL_RenderSetScale(renderer_, float(halfW_) / float(width_), float(halfH_) / float(height_));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::Batch(SDL_Texture* texture, int texels, const SDL_Vertex* triangles, int count) {
    if (!renderer_ || count < 3) return;
    if (!batch_.empty() && texture != batchTexture_) FlushPending();
    batchTexture_ = texture;
    for (int i = 0; i + 2 < count; i += 3)
        TriangleSplitter::Append(batch_, triangles[i], triangles[i + 1], triangles[i + 2], texture ? texels : 0);
}

void RenderDevice::FlushPending() {
    if (batch_.empty() || !renderer_) return;
    if (!batchTexture_) {
        if (SDL_Surface* direct = DirectTarget()) {
            // Plain colour drawn in software: the game's rasteriser, several
            // times faster than SDL's triangles, straight into the picture.
            SDL_Rect clip;
            SDL_RenderGetClipRect(renderer_, &clip);
            SDL_RenderFlush(renderer_);
            SoftwareRasterizer::Draw(direct, SDL_RenderIsClipEnabled(renderer_) ? &clip : nullptr, batch_.data(),
                                     int(batch_.size()), nullptr, true);
            CountDrawCalls();
            batch_.clear();
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (batchTexture_) {
        // Tints ride on the vertex colours.
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), int(batch_.size()), nullptr, 0);
    CountDrawCalls();
    batch_.clear();
    batchTexture_ = nullptr;
}

void RenderDevice::EndFrame() {
    if (!renderer_) return;
    FlushPending();
    if (halfTarget_ && SDL_GetRenderTarget(renderer_) == halfTarget_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
        const SDL_Rect whole{0, 0, width_, height_};
        SDL_RenderCopy(renderer_, halfTarget_, nullptr, &whole);
        CountDrawCalls();
    }
    if (!pendingShot_.empty()) {
        lastShotOk_ = Screenshot(pendingShot_);
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    ++frameIndex_;
    lastDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
}

Vec2 RenderDevice::WindowToOutput(Vec2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return p;
    return {p.x * float(width_) / float(ww), p.y * float(height_) / float(wh)};
}

bool RenderDevice::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return false;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        RefreshSize();
    return true;
}

void RenderDevice::SetWindowSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void RenderDevice::SetFullscreen(bool fullscreen) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

bool RenderDevice::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool RenderDevice::Screenshot(const std::filesystem::path& path, std::string* error) {
    if (!renderer_) {
        SetError(error, "screenshot: render device is not open");
        return false;
    }
    FlushPending();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        SetError(error, std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    std::string problem;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) {
        problem = std::string("screenshot: reading pixels: ") + SDL_GetError();
    } else {
        // An opaque picture: the alpha the frame was cleared with means nothing to a viewer.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint32*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(px) + y * shot->pitch);
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        ok = IMG_SavePNG(shot, path.string().c_str()) == 0;
        if (!ok) problem = "screenshot: writing " + path.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    if (!ok) {
        Log::Warning(problem);
        SetError(error, problem);
    }
    return ok;
}

void RenderDevice::RequestScreenshot(const std::filesystem::path& path) { pendingShot_ = path; }

} // namespace eng
