#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"

namespace eng {

// Everything that draws, owned in one place: the device, the texture cache, text,
// the UI painter and the frame's world draw list. The program makes one; camera,
// renderer and UI components reach it through the engine. A frame is
// BeginFrame, components Add to World(), each camera DrawWorld, UI draws, EndFrame.
class Graphics {
public:
    // Opens the device; textures load from `dataFolder`. False with `error` on failure.
    bool Open(const RenderDeviceConfig& config, const std::filesystem::path& dataFolder, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return device_.IsOpen(); }

    RenderDevice& Device() { return device_; }
    TextureCache& Textures() { return *textures_; }
    TextRenderer& Text() { return *text_; }
    UiRenderer& Ui() { return *ui_; }
    DrawList& World() { return world_; }
    const CanvasScaler& Canvas() const { return ui_->Scaler(); }

    // Clears the output and the world list, and sizes the UI canvas to the output.
    void BeginFrame(Color clear);
    // Draws the world list through a camera (its viewport follows the output size).
    void DrawWorld(const CameraView& camera);
    void EndFrame();

private:
    RenderDevice device_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> ui_;
    DrawList world_;
};

} // namespace eng
