#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/render/Graphics.h"

namespace eng {

class Camera;
class Renderer;

// Draws the world each frame: the main camera clears (or paints its sky), every
// enabled renderer adds its triangles to the world draw list, the list is drawn
// through the camera, and the user interface goes on top. Owns the Graphics
// (device, textures, text, UI painter). Without Open it only keeps the lists of
// cameras and renderers, so scenes load and run in tests that draw nothing.
class RenderSystem : public EngineSystem {
public:
    static constexpr Color kNoCameraClear{24, 28, 36};

    RenderSystem() = default;
    ~RenderSystem() override;

    // Opens the device (a window, or off-screen when config.headless) with
    // textures loaded from `dataFolder`. False with `error` on failure.
    bool Open(const RenderDeviceConfig& config, const std::filesystem::path& dataFolder, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return graphics_.IsOpen(); }
    Graphics& graphics() { return graphics_; }
    RenderDevice& device() { return graphics_.Device(); }
    // The texture cache, or null while closed.
    TextureCache* textures() { return IsOpen() ? &graphics_.Textures() : nullptr; }
    // Output size in pixels (1280x720 while closed, for views computed in tests).
    Vec2 OutputSize() const;

    // A whole frame, presented.
    void Render() override;
    // Draws a frame now and writes it as PNG before presenting (works headless).
    bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr);
    // Draws a frame without presenting it: benchmarks and tests.
    void DrawFrame();
    void Present() { graphics_.EndFrame(); }

    // What a camera would draw this frame, into `list` (not drawn): tests.
    void Collect(const Camera& camera, DrawList& list, Vec2 outputPixels);
    const DrawStats& Stats() const { return stats_; }

    // --- For the components ----------------------------------------------------
    Camera* MainCamera() const;
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Kept in sortingOrder, then in the order they were added.
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    void AddSky(DrawList& list, const CameraView& view, const Camera& camera);
    // The rows hidden from each layer by the opaque covers of higher layers.
    void FindCovers(const CameraView& view);
    void HiddenBelow(int layer, DrawList::HiddenRows& rows) const;
    void DetachUi(bool uiStillAlive);

    Graphics graphics_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::array<Vertex, 8> skyVerts_{};
    std::array<std::uint32_t, 18> skyIndices_{};
    DrawStats stats_;
    struct CoverRows {
        int layer;
        DrawList::HiddenRows from, to;  // per strip; from >= to where it hides nothing
    };
    std::vector<CoverRows> covers_;
    float screenRows_ = 0.0f;
    // The UI system made after this one dies after it and must let go of the
    // device's textures first; one made before is already gone by then.
    bool uiMadeAfterMe_ = false;
};

} // namespace eng
