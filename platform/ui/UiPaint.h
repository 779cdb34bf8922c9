#pragma once

namespace eng {

class UiRenderer;
class TextureCache;
class UiSkin;

// What a user-interface element draws with during UISystem::Draw.
struct UiPaint {
    UiRenderer& renderer;
    TextureCache& textures;
    const UiSkin& skin;
    double realTime = 0.0;  // seconds, for blinking carets
};

} // namespace eng
