#include "platform/render/Graphics.h"

namespace eng {

bool Graphics::Open(const RenderDeviceConfig& config, const std::filesystem::path& dataFolder, std::string* error) {
    Close();
    if (!device_.Open(config, error)) return false;
    textures_ = std::make_unique<TextureCache>(device_, dataFolder);
    text_ = std::make_unique<TextRenderer>(device_);
    ui_ = std::make_unique<UiRenderer>(device_, *text_);
    return true;
}

void Graphics::Close() {
    // Everything holding SDL textures goes before the renderer.
    ui_.reset();
    text_.reset();
    textures_.reset();
    world_.Clear();
    device_.Close();
}

void Graphics::BeginFrame(Color clear) {
    device_.BeginFrame(clear);
    world_.Clear();
    if (ui_) ui_->BeginFrame();
}

void Graphics::DrawWorld(const CameraView& camera) { world_.Draw(device_, camera); }

void Graphics::EndFrame() { device_.EndFrame(); }

} // namespace eng
