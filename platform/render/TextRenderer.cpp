#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/RenderDevice.h"

namespace eng {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr int kPageSize = 512;
constexpr int kMaxPages = 4;
constexpr int kPad = 1;  // transparent border around each text in the atlas
constexpr int kManyLate = 3;  // late uploads in a frame that make the next one prepare

std::uint64_t HashKey(std::string_view text, int size, bool bold, int outline, int wrap, HAlign align) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    std::uint64_t extra = (std::uint64_t(size) << 40) ^ (std::uint64_t(outline) << 28) ^ (std::uint64_t(wrap) << 4) ^
                          (std::uint64_t(bold) << 3) ^ std::uint64_t(align);
    return h ^ (extra * 0x9E3779B97F4A7C15ull);
}

bool HasNewline(std::string_view s) { return s.find('\n') != std::string_view::npos; }
} // namespace

TextRenderer::TextRenderer(RenderDevice& device, std::string regularPath, std::string boldPath, std::size_t capacity)
    : device_(device), regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)),
      capacity_(std::max<std::size_t>(capacity, 16)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
        return;
    }
    ttfInit_ = true;
    // Probe both faces now so a missing font is reported at start, not mid-race.
    ok_ = GetFont(16, false, 0) != nullptr && GetFont(16, true, 0) != nullptr;
}

TextRenderer::~TextRenderer() {
    ClearCache();
    for (Font& f : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
}

void TextRenderer::Release(Entry& e) {
    for (Slot* slot : {&e.fill, &e.outlineSlot})
        if (slot->own && slot->texture) {
            RenderDevice::TextureGoing(slot->texture);
            SDL_DestroyTexture(slot->texture);
            slot->texture = nullptr;
        }
}

void TextRenderer::ClearCache() {
    for (auto& [key, e] : entries_) Release(e);
    entries_.clear();
    WipeAtlas();
    for (Page& p : pages_) {
        RenderDevice::TextureGoing(p.texture);
        SDL_DestroyTexture(p.texture);
    }
    pages_.clear();
}

void TextRenderer::WipeAtlas() {
    // Whatever is still waiting to be drawn from the pages goes out first.
    for (Page& p : pages_) {
        RenderDevice::TextureGoing(p.texture);
        p.shelfY = p.shelfH = p.cursorX = 0;
    }
}

bool TextRenderer::Place(int w, int h, Slot& slot) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    if (pw > kPageSize || ph > kPageSize) return false;
    for (std::size_t i = 0;; ++i) {
        if (i == pages_.size()) {
            if (pages_.size() >= std::size_t(kMaxPages)) return false;
            SDL_Texture* t = SDL_CreateTexture(device_.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               kPageSize, kPageSize);
            if (!t) return false;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            device_.CountTextureMade();
            pages_.push_back({t, 0, 0, 0});
        }
        Page& p = pages_[i];
        // Shelves of rows: a new shelf when this row is full or the text is
        // taller than a shelf already begun.
        if (p.cursorX + pw > kPageSize || (ph > p.shelfH && p.cursorX > 0)) {
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + ph > kPageSize) continue;
        p.shelfH = std::max(p.shelfH, ph);
        slot = {p.texture, false, p.cursorX + kPad, p.shelfY + kPad, kPageSize};
        p.cursorX += pw;
        return true;
    }
}

TTF_Font* TextRenderer::GetFont(int size, bool bold, int outline) {
    if (!ttfInit_) return nullptr;
    FontKey key{std::clamp(size, 1, kMaxPixelSize), bold, outline};
    for (const Font& f : fonts_)
        if (f.key == key) return f.font;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), key.size);
    if (!font) {
        if (!reported_) Log::Error("Font " + path + ": " + TTF_GetError());
        reported_ = true;
        ok_ = false;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.push_back({key, font});
    return font;
}

float TextRenderer::LineHeight(float pixelSize, bool bold) {
    TTF_Font* f = GetFont(int(std::lround(pixelSize)), bold, 0);
    return f ? float(TTF_FontLineSkip(f)) : 0.0f;
}

bool TextRenderer::Rasterise(TTF_Font* font, int wrap, HAlign align, int& w, int& h, Slot& slot) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrap > 0 || HasNewline(scratch_)) {
        TTF_SetFontWrappedAlign(font, align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, Uint32(std::max(wrap, 0)));
    } else {
        s = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
    }
    if (!s) return false;
    ++rasterCount_;
    w = s->w;
    h = s->h;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) return false;
    }
    bool ok = false;
    if (Place(w, h, slot)) {
        // Uploaded with its transparent border, which also clears what an
        // earlier text left there.
        const int pw = w + 2 * kPad, ph = h + 2 * kPad;
        upload_.assign(std::size_t(pw) * std::size_t(ph), 0u);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                     std::ptrdiff_t(y) * s->pitch);
            std::copy(row, row + w, upload_.begin() + std::ptrdiff_t((y + kPad) * pw + kPad));
        }
        SDL_Rect at{slot.x - kPad, slot.y - kPad, pw, ph};
        if (const Page* page = PageOf(slot.texture); page && page->drawnFrame == device_.FrameIndex()) {
            ++lateUploads_;
            if (lateFrame_ != device_.FrameIndex()) lateInFrame_ = 0;
            lateFrame_ = device_.FrameIndex();
            ++lateInFrame_;
        }
        ok = SDL_UpdateTexture(slot.texture, &at, upload_.data(), pw * 4) == 0;
    } else if (w > kPageSize - 2 * kPad || h > kPageSize - 2 * kPad) {
        // Too big for any page: a texture of its own.
        SDL_Texture* t = SDL_CreateTextureFromSurface(device_.Renderer(), s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            device_.CountTextureMade();
            slot = {t, true, 0, 0, std::max(w, h)};
            ok = true;
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

TextRenderer::Entry* TextRenderer::GetEntry(std::string_view text, int size, bool bold, int outline, int wrap,
                                            HAlign align) {
    if (!ok_ || text.empty() || !device_.Renderer()) return nullptr;
    size = std::clamp(size, 1, kMaxPixelSize);
    // Alignment only changes how wrapped lines sit.
    if (wrap <= 0 && !HasNewline(text)) align = HAlign::Left;
    std::uint64_t key = HashKey(text, size, bold, outline, wrap, align);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.text == text && e.size == size && e.bold == bold && e.outline == outline && e.wrap == wrap &&
            e.align == align) {
            e.lastUsed = ++useCounter_;
            return &e;
        }
        // A hash collision: the newcomer takes the slot.
        Release(e);
        entries_.erase(it);
    }
    if (entries_.size() >= capacity_) Evict();
    TTF_Font* font = GetFont(size, bold, 0);
    if (!font) return nullptr;
    scratch_.assign(text);
    Entry e;
    auto rasterise = [&] {
        e = Entry{};
        if (!Rasterise(font, wrap, align, e.w, e.h, e.fill)) return false;
        if (outline > 0)
            if (TTF_Font* of = GetFont(size, bold, outline))
                e.hasOutline = Rasterise(of, wrap, align, e.ow, e.oh, e.outlineSlot);
        return outline == 0 || e.hasOutline;
    };
    if (!rasterise()) {
        // The atlas is full: start it again with what is drawn from now on.
        Release(e);
        for (auto& [k, old] : entries_) Release(old);
        entries_.clear();
        WipeAtlas();
        if (!rasterise()) {
            Release(e);
            return nullptr;
        }
    }
    e.text.assign(text);
    e.size = size;
    e.bold = bold;
    e.outline = outline;
    e.wrap = wrap;
    e.align = align;
    e.lastUsed = ++useCounter_;
    return &entries_.emplace(key, std::move(e)).first->second;
}

void TextRenderer::Evict() {
    // Drop the least recently used half.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> order;
    order.reserve(entries_.size());
    for (const auto& [key, e] : entries_) order.emplace_back(e.lastUsed, key);
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size() / 2; ++i) {
        auto it = entries_.find(order[i].second);
        Release(it->second);
        entries_.erase(it);
    }
}

Vec2 TextRenderer::Measure(std::string_view text, float pixelSize, bool bold, float wrapWidth) {
    if (text.empty()) return {};
    int wrap = wrapWidth > 0.0f ? std::max(1, int(wrapWidth)) : 0;
    if (wrap == 0 && !HasNewline(text)) {
        // One line: SDL_ttf can measure without rasterising.
        TTF_Font* f = GetFont(int(std::lround(pixelSize)), bold, 0);
        if (!f) return {};
        scratch_.assign(text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return {};
        return {float(w), float(h)};
    }
    Entry* e = GetEntry(text, int(std::lround(pixelSize)), bold, 0, wrap, HAlign::Left);
    return e ? Vec2{float(e->w), float(e->h)} : Vec2{};
}

TextRenderer::Page* TextRenderer::PageOf(SDL_Texture* texture) {
    for (Page& p : pages_)
        if (p.texture == texture) return &p;
    return nullptr;
}

bool TextRenderer::WantsPrepare() const {
    if (!ok_) return false;
    if (entries_.empty()) return true;
    // A label or two changing every frame (a race clock) costs less than a
    // second walk over the interface; a panel of new ones does not.
    const std::uint64_t now = device_.FrameIndex();
    return lateFrame_ != ~0ull && lateFrame_ + 1 >= now && lateInFrame_ >= kManyLate;
}

void TextRenderer::Prepare(std::string_view text, const Rect& r, const TextStyle& style, float scale) {
    Resolve(text, r, style, scale);
}

TextRenderer::Entry* TextRenderer::Resolve(std::string_view text, const Rect& r, const TextStyle& style, float scale) {
    if (text.empty() || style.color.a == 0 || !ok_ || !device_.Renderer()) return nullptr;
    int size = std::max(1, int(std::lround(style.size * scale)));
    int wrap = style.wrap ? std::max(1, int(r.w)) : 0;
    if (style.shrinkToFit) {
        int minSize = std::max(1, int(std::lround(style.minSize * scale)));
        for (int i = 0; i < 8 && size > minSize; ++i) {
            Vec2 m = Measure(text, float(size), style.bold, float(wrap));
            if (m.x <= r.w + 0.5f && m.y <= r.h + 0.5f) break;
            float k = std::min(m.x > r.w ? r.w / m.x : 1.0f, m.y > r.h ? r.h / m.y : 1.0f);
            int next = std::min(size - 1, int(float(size) * k));
            size = std::max(next, minSize);
        }
    }
    int outline = style.effect == TextEffect::Outline ? std::max(1, int(std::lround(style.effectDistance * scale))) : 0;
    return GetEntry(text, size, style.bold, outline, wrap, style.hAlign);
}

void TextRenderer::Draw(std::string_view text, const Rect& r, const TextStyle& style, float scale) {
    Entry* e = Resolve(text, r, style, scale);
    if (!e) return;
    float x = r.x, y = r.y;
    if (style.hAlign == HAlign::Center) x = r.x + (r.w - float(e->w)) * 0.5f;
    if (style.hAlign == HAlign::Right) x = r.x + r.w - float(e->w);
    if (style.vAlign == VAlign::Middle) y = r.y + (r.h - float(e->h)) * 0.5f;
    if (style.vAlign == VAlign::Bottom) y = r.y + r.h - float(e->h);
    x = std::floor(x);
    y = std::floor(y);
    const Color c = style.color;
    // The effect fades with the text.
    const Color effect = style.effectColor.WithAlpha(std::uint8_t(unsigned(style.effectColor.a) * c.a / 255u));
    if (style.effect == TextEffect::Shadow) {
        float d = std::max(1.0f, std::round(style.effectDistance * scale));
        Quad(e->fill, e->w, e->h, x + d, y + d, effect);
    } else if (style.effect == TextEffect::Outline && e->hasOutline) {
        Quad(e->outlineSlot, e->ow, e->oh, x - float(e->outline), y - float(e->outline), effect);
    }
    Quad(e->fill, e->w, e->h, x, y, c);
}

void TextRenderer::Quad(const Slot& slot, int w, int h, float x, float y, Color c) {
    const float k = 1.0f / float(slot.own ? 1 : kPageSize);
    float u0 = float(slot.x) * k, v0 = float(slot.y) * k;
    float u1 = float(slot.x + w) * k, v1 = float(slot.y + h) * k;
    if (slot.own) {
        u0 = v0 = 0.0f;
        u1 = v1 = 1.0f;
    }
    if (!slot.own)
        if (Page* page = PageOf(slot.texture)) page->drawnFrame = device_.FrameIndex();
    const SDL_Color col{c.r, c.g, c.b, c.a};
    const float x1 = x + float(w), y1 = y + float(h);
    const SDL_Vertex tris[6] = {{{x, y}, col, {u0, v0}},   {{x1, y}, col, {u1, v0}}, {{x1, y1}, col, {u1, v1}},
                                {{x, y}, col, {u0, v0}},   {{x1, y1}, col, {u1, v1}}, {{x, y1}, col, {u0, v1}}};
    device_.Batch(slot.texture, slot.texels, tris, 6);
}

} // namespace eng
