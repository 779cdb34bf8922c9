#include "platform/ui/UIImage.h"

#include "platform/Reflect.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiPaint.h"
#include "platform/ui/UiSkin.h"

namespace eng {

bool FromName(std::string_view name, ImageFillMethod& out) {
    if (name == "None") out = ImageFillMethod::None;
    else if (name == "Horizontal") out = ImageFillMethod::Horizontal;
    else if (name == "Vertical") out = ImageFillMethod::Vertical;
    else if (name == "Radial360") out = ImageFillMethod::Radial360;
    else return false;
    return true;
}

bool FromName(std::string_view name, ImageFillOrigin& out) {
    if (name == "Left") out = ImageFillOrigin::Left;
    else if (name == "Right") out = ImageFillOrigin::Right;
    else if (name == "Bottom") out = ImageFillOrigin::Bottom;
    else if (name == "Top") out = ImageFillOrigin::Top;
    else return false;
    return true;
}

namespace {
Color Faded(Color c, float alpha) { return c.WithAlpha(Color::ToByte(c.A() * alpha)); }

void Rounded(UiPaint& p, const Rect& r, float radius, Color c) { p.skin.DrawRounded(p.renderer, r, radius, c); }

FillMethod ToRender(ImageFillMethod m) {
    return m == ImageFillMethod::Vertical ? FillMethod::Vertical
         : m == ImageFillMethod::Radial360 ? FillMethod::Radial360
                                           : FillMethod::Horizontal;
}
} // namespace

void UIImage::Draw(UiPaint& p, const Rect& r, float alpha, float angle) const {
    Color c = Faded(color * tint_, alpha);
    if (c.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    UiRenderer& ui = p.renderer;
    const Texture* tex = texture_.get();
    if (!tex && !sprite.empty()) tex = p.textures.Get(sprite).get();
    const float amount = Mathf::Clamp01(fillAmount);
    const bool filled = fillMethod != ImageFillMethod::None && amount < 1.0f;
    const bool rounded = !tex && cornerRadius > 0.0f;
    // Rows where every shadow layer and the plain rounded shape on top paint at
    // full strength: there the stack is drawn as one blend of its combined
    // colour, and the layers and the shape leave those rows out.
    PixelBands inside;
    if (shadow > 0.0f) {
        // Soft edge from stacked translucent copies of the shape, each a little
        // larger: it follows any corner radius, pills included.
        constexpr int kLayers = 5;
        const Color layer(0, 0, 0, Color::ToByte(0.11f * c.A()));
        const float scale = ui.Scaler().Scale();
        if (rounded && !filled && outlineWidth <= 0.0f && cornerRadius * scale >= 1.0f) {
            // The layers sit lower by a third of the shadow and their soft edge
            // reaches a little further than the shape's; a pixel more for rounding.
            const float inset = shadow * scale * (0.3f + 2.0f / float(UiSkin::kRoundRadius)) + 1.0f;
            inside = p.skin.Inside(ui, r, cornerRadius, inset);
        }
        for (int i = kLayers; i >= 1; --i) {
            float grow = shadow * float(i) / float(kLayers);
            Rect s{r.x - grow, r.y - grow + shadow * 0.3f, r.w + 2 * grow, r.h + 2 * grow};
            p.skin.DrawRounded(ui, s, cornerRadius + grow, layer, inside.count > 0 ? &inside : nullptr);
        }
        if (inside.count > 0) {
            // The stack's colour, blended in turn as the layers and the shape would be.
            float pr = 0.0f, pg = 0.0f, pb = 0.0f, pa = 0.0f;
            auto over = [&](Color k) {
                const float a = k.A();
                pr = k.R() * a + pr * (1.0f - a);
                pg = k.G() * a + pg * (1.0f - a);
                pb = k.B() * a + pb * (1.0f - a);
                pa = a + pa * (1.0f - a);
            };
            for (int i = 0; i < kLayers; ++i) over(layer);
            over(c);
            if (pa > 0.0f) p.skin.DrawBands(ui, inside, Color::FromFloat(pr / pa, pg / pa, pb / pa, pa));
        }
    }

    if (filled && (tex || !rounded || fillMethod == ImageFillMethod::Radial360)) {
        FillOrigin o = FillOrigin(fillOrigin);
        ui.DrawImageFilled(tex, r, c, ToRender(fillMethod), o, amount, fillClockwise);
        return;
    }
    if (tex) {
        ImageOptions o;
        o.angle = angle;
        o.preserveAspect = preserveAspect;
        ui.DrawImage(tex, r, c, o);
        return;
    }
    if (filled) {
        // A rounded bar filled part way: the whole shape clipped to the filled part.
        Rect part = r;
        if (fillMethod == ImageFillMethod::Horizontal) {
            part.w = r.w * amount;
            if (fillOrigin == ImageFillOrigin::Right) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * amount;
            if (fillOrigin != ImageFillOrigin::Top) part.y = r.y + r.h - part.h;
        }
        if (part.w <= 0.0f || part.h <= 0.0f) return;
        ui.PushClip(part);
        Rounded(p, r, cornerRadius, c);
        ui.PopClip();
        return;
    }
    if (outlineWidth > 0.0f) {
        Color oc = Faded(outlineColor, alpha * color.A());
        if (rounded) {
            Rounded(p, r, cornerRadius, oc);
            Rounded(p, r.Inset(outlineWidth), std::max(0.0f, cornerRadius - outlineWidth), c);
        } else {
            ui.DrawImage(nullptr, r, oc);
            ui.DrawImage(nullptr, r.Inset(outlineWidth), c);
        }
        return;
    }
    if (rounded) {
        p.skin.DrawRounded(ui, r, cornerRadius, c, inside.count > 0 ? &inside : nullptr);
        return;
    }
    ImageOptions o;
    o.angle = angle;
    ui.DrawImage(nullptr, r, c, o);
}

} // namespace eng

using eng::UIImage;
CREST_COMPONENT(UIImage) {
    t.Field("color", &UIImage::color);
    t.Field("sprite", &UIImage::sprite);
    t.Field("cornerRadius", &UIImage::cornerRadius);
    t.Field("outlineWidth", &UIImage::outlineWidth);
    t.Field("outlineColor", &UIImage::outlineColor);
    t.Field("shadow", &UIImage::shadow);
    t.Field("raycastTarget", &UIImage::raycastTarget);
    t.Field("preserveAspect", &UIImage::preserveAspect);
    t.Field("fillMethod", &UIImage::fillMethod);
    t.Field("fillOrigin", &UIImage::fillOrigin);
    t.Field("fillAmount", &UIImage::fillAmount);
    t.Field("fillClockwise", &UIImage::fillClockwise);
}
