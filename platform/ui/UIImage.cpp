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
    // Soft edge from stacked translucent copies of the shape, each a little
    // larger: it follows any corner radius, pills included.
    if (shadow > 0.0f) p.skin.DrawShadow(ui, r, cornerRadius, shadow, c.A());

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
        Rounded(p, r, cornerRadius, c);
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
