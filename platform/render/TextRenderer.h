#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Texture;

namespace eng {

class RenderDevice;

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };
enum class TextEffect : std::uint8_t { None, Shadow, Outline };

// How a piece of text looks. Sizes are in the caller's units (canvas units under
// a UiRenderer, pixels when drawing directly).
struct TextStyle {
    float size = 24.0f;
    bool bold = false;
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 160};
    float effectDistance = 2.0f;  // shadow offset or outline thickness
    bool wrap = false;            // break lines at the rectangle's width
    bool shrinkToFit = false;     // smaller size (down to minSize) when the text overflows the rectangle
    float minSize = 10.0f;
};

// Text through SDL2_ttf with DejaVu Sans (Latin and Cyrillic). Fonts are opened
// once per pixel size; each rasterised text (by text, size, weight, outline and
// wrap width) is kept white in a shared atlas texture and tinted when drawn, so a
// label that does not change costs no rasterising, whatever its colour, changing
// text (a race clock) makes no texture, and consecutive labels go to the device's
// batch as one draw. Entries unused for a while are evicted when the cache is
// full; a full atlas is wiped and refilled with what is drawn next.
class TextRenderer {
public:
    static constexpr const char* DefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextRenderer(RenderDevice& device, std::string regularPath = DefaultRegular,
                          std::string boldPath = DefaultBold, std::size_t capacity = 512);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when a font file could not be opened (logged once); drawing then does nothing.
    bool Ok() const { return ok_; }

    // Pixel size of the text at a pixel size; wrapWidth > 0 breaks lines there.
    // '\n' always starts a new line.
    Vec2 Measure(std::string_view text, float pixelSize, bool bold = false, float wrapWidth = 0.0f);
    // Draws into a pixel rectangle; `scale` turns the style's units into pixels.
    void Draw(std::string_view text, const Rect& pixelRect, const TextStyle& style, float scale = 1.0f);
    // Rasterises and uploads what Draw with the same arguments would show,
    // drawing nothing. Called for a frame's texts before anything of the frame
    // is drawn: uploading into a page the frame has already drawn from makes the
    // driver finish all the queued drawing first, once for every new text.
    void Prepare(std::string_view text, const Rect& pixelRect, const TextStyle& style, float scale = 1.0f);
    // True when the frame's texts are worth preparing: nothing is cached yet, or
    // the last frame made several uploads into pages it had already drawn from.
    bool WantsPrepare() const;
    // Uploads into pages already drawn from in their frame, since creation.
    std::uint64_t LateUploads() const { return lateUploads_; }
    // Line height (font line skip) for a pixel size.
    float LineHeight(float pixelSize, bool bold = false);

    std::size_t CachedCount() const { return entries_.size(); }
    // Atlas textures made so far (a page is 512 pixels square).
    std::size_t AtlasPages() const { return pages_.size(); }
    // Rasterisations since creation: tests and benchmarks check the cache with it.
    std::uint64_t RasterCount() const { return rasterCount_; }
    void ClearCache();

private:
    struct FontKey {
        int size;
        bool bold;
        int outline;
        bool operator==(const FontKey&) const = default;
    };
    struct Font {
        FontKey key;
        TTF_Font* font;
    };
    // Where a rasterised text sits: an atlas page, or a texture of its own when
    // it is too big for a page.
    struct Slot {
        SDL_Texture* texture = nullptr;
        bool own = false;
        int x = 0, y = 0;  // in the texture
        int texels = 0;    // the texture's larger side
    };
    struct Entry {
        std::string text;
        int size = 0, outline = 0, wrap = 0;
        bool bold = false;
        HAlign align = HAlign::Left;
        Slot fill, outlineSlot;
        bool hasOutline = false;
        int w = 0, h = 0, ow = 0, oh = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        std::uint64_t drawnFrame = ~0ull;  // the device frame that last drew from it
    };
    // The entry Draw would show, its size fitted and outline resolved.
    Entry* Resolve(std::string_view text, const Rect& r, const TextStyle& style, float scale);
    Page* PageOf(SDL_Texture* texture);

    TTF_Font* GetFont(int size, bool bold, int outline);
    Entry* GetEntry(std::string_view text, int size, bool bold, int outline, int wrap, HAlign align);
    bool Rasterise(TTF_Font* font, int wrap, HAlign align, int& w, int& h, Slot& slot);
    bool Place(int w, int h, Slot& slot);
    void Release(Entry& e);
    void WipeAtlas();
    void Quad(const Slot& slot, int w, int h, float x, float y, Color c);
    void Evict();

    RenderDevice& device_;
    std::string regularPath_, boldPath_;
    std::size_t capacity_;
    bool ok_ = false;
    bool ttfInit_ = false;
    bool reported_ = false;
    std::vector<Font> fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<Page> pages_;
    std::vector<std::uint32_t> upload_;  // a padded copy of the text for the atlas
    std::string scratch_;  // NUL-terminated copy for SDL_ttf, capacity reused
    std::uint64_t rasterCount_ = 0;
    std::uint64_t useCounter_ = 0;
    std::uint64_t lateUploads_ = 0;
    std::uint64_t lateFrame_ = ~0ull;  // the last device frame with a late upload
    int lateInFrame_ = 0;              // late uploads in that frame
};

} // namespace eng
