#include "platform/render/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/TriangleSplitter.h"

namespace eng {

namespace {
SDL_Vertex V(Vec2 p, Color c, Vec2 uv = {}) { return {{p.x, p.y}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}}; }
} // namespace

UiRenderer::UiRenderer(RenderDevice& device, TextRenderer& text) : device_(device), text_(text) {}

void UiRenderer::BeginFrame() {
    scaler_.SetOutputSize(device_.OutputSize());
    clips_.clear();
    device_.FlushPending();
    if (device_.Renderer()) SDL_RenderSetClipRect(device_.Renderer(), nullptr);
}

void UiRenderer::Flush() { device_.FlushPending(); }

// Everything goes to the device's batch, so neighbouring draws with the same
// texture (the pieces of rounded panels and their shadows, plain fills) are
// sent as one call.
void UiRenderer::Geometry(const Texture* texture, const SDL_Vertex* v, int n, const int* idx, int ni) {
    if (!device_.Renderer() || n <= 0) return;
    split_.clear();
    for (int i = 0; i + 2 < ni; i += 3) {
        if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 || idx[i + 2] >= n) continue;
        split_.insert(split_.end(), {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]});
    }
    device_.Batch(texture ? texture->Handle() : nullptr, texture ? std::max(texture->Width(), texture->Height()) : 0,
                  split_.data(), int(split_.size()));
}

void UiRenderer::Quad(const Texture* texture, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    const SDL_Vertex tris[6] = {V(p[0], c, uv[0]), V(p[1], c, uv[1]), V(p[2], c, uv[2]),
                                V(p[0], c, uv[0]), V(p[2], c, uv[2]), V(p[3], c, uv[3])};
    device_.Batch(texture ? texture->Handle() : nullptr, texture ? std::max(texture->Width(), texture->Height()) : 0,
                  tris, 6);
}

// SDL's software renderer maps some textured triangles wrongly (whole pieces of
// a big picture come out empty), so there pictures are copied one by one, as
// rectangles, which it draws exactly.
void UiRenderer::Copy(const Texture* texture, const SDL_Rect& src, const Rect& dst, Color tint, float angle, bool flipX,
                      bool flipY) {
    SDL_Renderer* ren = device_.Renderer();
    if (!ren || src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) return;
    device_.FlushPending();
    SDL_Texture* t = texture->Handle();
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(ren, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) {
        // Drawn scaled (half resolution), the software renderer cuts a copy's
        // place and size to whole pixels apart, which opens a gap between the
        // pieces of a panel: the edges go onto whole target pixels here.
        const auto snap = [](float& at, float& size, float scale) {
            const float from = std::round(at * scale), to = std::round((at + size) * scale);
            at = (from + 1e-3f) / scale;
            size = (to - from + 1e-3f) / scale;
        };
        snap(d.x, d.w, sx);
        snap(d.y, d.h, sy);
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle != 0.0f || flip)
        SDL_RenderCopyExF(ren, t, &src, &d, angle, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopyF(ren, t, &src, &d);
    device_.CountDrawCalls();
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

void UiRenderer::FillRect(const Rect& r, Color c) {
    if (!device_.Renderer() || c.a == 0) return;
    Rect p = scaler_.ToPixels(r);
    if (p.w <= 0.0f || p.h <= 0.0f) return;
    const Vec2 q[4] = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
    const Vec2 uv[4] = {};
    Quad(nullptr, q, uv, c);
}

void UiRenderer::DrawRectOutline(const Rect& r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiRenderer::FillRoundedRect(const Rect& r, float radius, Color c, int segs) {
    if (c.a == 0) return;
    Rect p = scaler_.ToPixels(r);
    float rad = std::clamp(radius * scaler_.Scale(), 0.0f, std::min(p.w, p.h) * 0.5f);
    if (rad < 0.5f) {
        FillRect(r, c);
        return;
    }
    segs = std::clamp(segs, 1, 32);
    verts_.clear();
    indices_.clear();
    Vec2 centre = p.Center();
    verts_.push_back(V(centre, c));
    // Corner centres clockwise from top-left, each sweeping a quarter turn (y down).
    const Vec2 corners[4] = {{p.x + rad, p.y + rad}, {p.x + p.w - rad, p.y + rad},
                             {p.x + p.w - rad, p.y + p.h - rad}, {p.x + rad, p.y + p.h - rad}};
    const float startAngle[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segs; ++i) {
            float a = (startAngle[k] + 90.0f * float(i) / float(segs)) * Mathf::Deg2Rad;
            verts_.push_back(V(corners[k] + Vec2{std::cos(a), std::sin(a)} * rad, c));
        }
    int n = int(verts_.size()) - 1;
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    Geometry(nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
}

void UiRenderer::DrawLine(Vec2 a, Vec2 b, Color c, float thickness) {
    SDL_Renderer* ren = device_.Renderer();
    if (!ren || c.a == 0) return;
    Vec2 pa = scaler_.ToPixels(a), pb = scaler_.ToPixels(b);
    float t = thickness * scaler_.Scale();
    if (t <= 1.0f) {
        device_.FlushPending();
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(ren, pa.x, pa.y, pb.x, pb.y);
        device_.CountDrawCalls();
        return;
    }
    Vec2 n = Perp((pb - pa).Normalized()) * (t * 0.5f);
    const SDL_Vertex q[4] = {V(pa - n, c), V(pb - n, c), V(pb + n, c), V(pa + n, c)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(nullptr, q, 4, idx, 6);
}

void UiRenderer::DrawImage(const Texture* texture, const Rect& r, Color tint, const ImageOptions& o) {
    SDL_Renderer* ren = device_.Renderer();
    if (!ren || tint.a == 0) return;
    Rect p = scaler_.ToPixels(r);
    if (texture && o.preserveAspect && texture->Height() > 0 && p.w > 0 && p.h > 0) {
        float ta = (float(texture->Width()) * o.uv.w) / (float(texture->Height()) * o.uv.h);
        float ra = p.w / p.h;
        if (ta > ra) {
            float h = p.w / ta;
            p = {p.x, p.y + (p.h - h) * 0.5f, p.w, h};
        } else {
            float w = p.h * ta;
            p = {p.x + (p.w - w) * 0.5f, p.y, w, p.h};
        }
    }
    if (p.w <= 0.0f || p.h <= 0.0f) return;
    Vec2 q[4] = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
    if (o.angle != 0.0f) {
        // Clockwise on screen about the rectangle's centre.
        Vec2 c = p.Center();
        for (Vec2& v : q) v = c + Rotate(v - c, o.angle);
    }
    Vec2 uv[4] = {};
    if (texture) {
        // The whole texels the picture's part covers.
        float tw = float(texture->Width()), th = float(texture->Height());
        SDL_Rect src{int(std::lround(o.uv.x * tw)), int(std::lround(o.uv.y * th)), int(std::lround(o.uv.w * tw)),
                     int(std::lround(o.uv.h * th))};
        if (!device_.IsAccelerated()) {
            Copy(texture, src, {p.x, p.y, p.w, p.h}, tint, o.angle, o.flipX, o.flipY);
            return;
        }
        float u0 = float(src.x) / tw, v0 = float(src.y) / th;
        float u1 = u0 + float(src.w) / tw, v1 = v0 + float(src.h) / th;
        if (o.flipX) std::swap(u0, u1);
        if (o.flipY) std::swap(v0, v1);
        uv[0] = {u0, v0};
        uv[1] = {u1, v0};
        uv[2] = {u1, v1};
        uv[3] = {u0, v1};
    }
    Quad(texture, q, uv, tint);
}

bool UiRenderer::IsAccelerated() const { return device_.IsAccelerated(); }

void UiRenderer::FillTriangles(const SDL_Vertex* vertices, int count) {
    if (device_.Renderer()) device_.Batch(nullptr, 0, vertices, count);
}

void UiRenderer::DrawImageFilled(const Texture* texture, const Rect& r, Color tint, FillMethod method,
                                 FillOrigin origin, float amount, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || tint.a == 0) return;
    if (amount >= 1.0f) {
        DrawImage(texture, r, tint);
        return;
    }
    Rect p = scaler_.ToPixels(r);
    // uv of a pixel point inside the rect.
    auto uvAt = [&](Vec2 q) { return Vec2{(q.x - p.x) / p.w, (q.y - p.y) / p.h}; };
    verts_.clear();
    indices_.clear();
    if (method != FillMethod::Radial360) {
        Rect part = p;
        if (method == FillMethod::Horizontal) {
            part.w = p.w * amount;
            if (origin == FillOrigin::Right) part.x = p.x + p.w - part.w;
        } else {
            part.h = p.h * amount;
            if (origin != FillOrigin::Top) part.y = p.y + p.h - part.h;  // from the bottom
        }
        Vec2 q[4] = {{part.x, part.y}, {part.x + part.w, part.y}, {part.x + part.w, part.y + part.h},
                     {part.x, part.y + part.h}};
        for (Vec2 v : q) verts_.push_back(V(v, tint, uvAt(v)));
        indices_ = {0, 1, 2, 0, 2, 3};
    } else {
        Vec2 c = p.Center();
        float hw = p.w * 0.5f, hh = p.h * 0.5f;
        if (hw <= 0.0f || hh <= 0.0f) return;
        // Screen angles, y down: growing angle turns clockwise.
        float start = origin == FillOrigin::Right ? 0.0f
                    : origin == FillOrigin::Bottom ? 90.0f
                    : origin == FillOrigin::Left   ? 180.0f
                                                   : 270.0f;
        float sweep = amount * 360.0f * (clockwise ? 1.0f : -1.0f);
        auto edgePoint = [&](float deg) {
            float a = deg * Mathf::Deg2Rad;
            Vec2 d{std::cos(a), std::sin(a)};
            float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
            float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
            return c + d * std::min(tx, ty);
        };
        float cornerDeg[4];
        cornerDeg[0] = std::atan2(hh, hw) * Mathf::Rad2Deg;  // bottom-right
        cornerDeg[1] = 180.0f - cornerDeg[0];                 // bottom-left
        cornerDeg[2] = 180.0f + cornerDeg[0];                 // top-left
        cornerDeg[3] = 360.0f - cornerDeg[0];                 // top-right
        // Offsets of the corners from the start, along the sweep.
        float offs[4];
        for (int i = 0; i < 4; ++i) {
            float d = Mathf::Repeat(cornerDeg[i] - start, 360.0f);
            offs[i] = clockwise ? d : Mathf::Repeat(360.0f - d, 360.0f);
        }
        std::sort(offs, offs + 4);
        verts_.push_back(V(c, tint, uvAt(c)));
        auto add = [&](float deg) {
            Vec2 q = edgePoint(deg);
            verts_.push_back(V(q, tint, uvAt(q)));
        };
        add(start);
        float total = std::fabs(sweep);
        for (float off : offs)
            if (off > 1e-4f && off < total) add(start + (clockwise ? off : -off));
        add(start + sweep);
        for (int i = 1; i + 1 < int(verts_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    }
    Geometry(texture, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
}

void UiRenderer::DrawImageSliced(const Texture* texture, const Rect& r, Color tint, const SliceBorders& b,
                                 float borderScale) {
    SDL_Renderer* ren = device_.Renderer();
    if (!ren || tint.a == 0) return;
    if (!texture) {
        DrawImage(nullptr, r, tint);
        return;
    }
    Rect p = scaler_.ToPixels(r);
    float k = borderScale * scaler_.Scale();
    float l = b.left * k, t = b.top * k, rr = b.right * k, bb = b.bottom * k;
    // A rect smaller than its borders shrinks them evenly.
    if (l + rr > p.w && l + rr > 0) {
        float s = p.w / (l + rr);
        l *= s;
        rr *= s;
    }
    if (t + bb > p.h && t + bb > 0) {
        float s = p.h / (t + bb);
        t *= s;
        bb *= s;
    }
    int tw = texture->Width(), th = texture->Height();
    int sl = std::clamp(int(b.left), 0, tw), st = std::clamp(int(b.top), 0, th);
    int sr = std::clamp(int(b.right), 0, tw - sl), sb = std::clamp(int(b.bottom), 0, th - st);
    const int sx[4] = {0, sl, tw - sr, tw};
    const int sy[4] = {0, st, th - sb, th};
    const float dx[4] = {p.x, p.x + l, p.x + p.w - rr, p.x + p.w};
    const float dy[4] = {p.y, p.y + t, p.y + p.h - bb, p.y + p.h};
    const float itw = 1.0f / float(tw), ith = 1.0f / float(th);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (sx[i + 1] - sx[i] <= 0 || sy[j + 1] - sy[j] <= 0 || dx[i + 1] - dx[i] <= 0.0f || dy[j + 1] - dy[j] <= 0.0f)
                continue;
            if (!device_.IsAccelerated()) {
                Copy(texture, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                     {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, tint, 0.0f, false, false);
                continue;
            }
            const Vec2 q[4] = {{dx[i], dy[j]}, {dx[i + 1], dy[j]}, {dx[i + 1], dy[j + 1]}, {dx[i], dy[j + 1]}};
            const float u0 = float(sx[i]) * itw, u1 = float(sx[i + 1]) * itw;
            const float v0 = float(sy[j]) * ith, v1 = float(sy[j + 1]) * ith;
            const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            Quad(texture, q, uv, tint);
        }
}

void UiRenderer::DrawText(std::string_view text, const Rect& r, const TextStyle& style) {
    text_.Draw(text, scaler_.ToPixels(r), style, scaler_.Scale());
}

void UiRenderer::PrepareText(std::string_view text, const Rect& r, const TextStyle& style) {
    text_.Prepare(text, scaler_.ToPixels(r), style, scaler_.Scale());
}

Vec2 UiRenderer::MeasureText(std::string_view text, float size, bool bold, float wrapWidth) {
    float s = scaler_.Scale();
    return text_.Measure(text, size * s, bold, wrapWidth * s) / s;
}

void UiRenderer::ApplyClip() {
    SDL_Renderer* ren = device_.Renderer();
    if (!ren) return;
    device_.FlushPending();
    if (clips_.empty())
        SDL_RenderSetClipRect(ren, nullptr);
    else
        SDL_RenderSetClipRect(ren, &clips_.back());
}

void UiRenderer::PushClip(const Rect& r) {
    Rect p = scaler_.ToPixels(r);
    SDL_Rect c{int(std::floor(p.x)), int(std::floor(p.y)), int(std::ceil(p.x + p.w)) - int(std::floor(p.x)),
               int(std::ceil(p.y + p.h)) - int(std::floor(p.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &c, &out)) out = {c.x, c.y, 0, 0};
        c = out;
    }
    clips_.push_back(c);
    ApplyClip();
}

void UiRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

} // namespace eng
