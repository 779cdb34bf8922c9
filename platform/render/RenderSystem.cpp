/*
 * Turns the world's cameras and renderers into one finished frame. Open ties the graphics to the
 * world's UISystem, and the UI has to be detached while the graphics are still open. Each frame
 * picks a single camera, lets the active renderers prepare, works out which screen rows nearer
 * layers cover, and gathers sky and renderers into a draw list. That list is drawn first and the
 * interface goes over it. The cover data and the screen height are scratch state, rebuilt on each
 * collection.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"

namespace eng {

RenderSystem::~RenderSystem() {
    DetachUi(uiMadeAfterMe_);
    graphics_.Close();
}

bool RenderSystem::Open(const RenderDeviceConfig& config, const std::filesystem::path& dataFolder,
                        std::string* error) {
    // Runs before the graphics are reopened, because DetachUi does nothing once they are closed
    // and the UI would keep pointers to the old device and texture cache.
    DetachUi(true);
    if (!graphics_.Open(config, dataFolder, error)) return false;
    if (World::HasCurrent()) {
        World& world = World::Current();
        // Has to be asked before the System call below, after which a UISystem made just now looks
        // the same as an older one. The destructor uses the answer to decide whether it may still
        // touch the UI.
        uiMadeAfterMe_ = world.FindSystem<UISystem>() == nullptr;
        UISystem& ui = world.System<UISystem>();
        ui.SetTextureCache(&graphics_.Textures());
        ui.AttachDevice(&graphics_.Device());
    }
    return true;
}

void RenderSystem::Close() {
    DetachUi(true);
    graphics_.Close();
}

void RenderSystem::DetachUi(bool uiStillAlive) {
    if (!uiStillAlive || !World::HasCurrent() || !graphics_.IsOpen()) return;
    if (UISystem* ui = World::Current().FindSystem<UISystem>()) {
        ui->AttachDevice(nullptr);
        ui->SetTextureCache(nullptr);
    }
}

Vec2 RenderSystem::OutputSize() const {
    if (graphics_.IsOpen()) return const_cast<Graphics&>(graphics_).Device().OutputSize();
    return {1280.0f, 720.0f};
}

// A camera tagged MainCamera beats any untagged one, whatever the depths; within the same group
// the lowest depth wins, and on a tie the one added first. With an untagged camera at -5 and
// tagged ones at 3 and 0, the tagged one at 0 is chosen. Null when none is active.
Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") {
            if (!best || best->gameObject().tag != "MainCamera" || c->depth < best->depth) best = c;
        } else if (!best || (best->gameObject().tag != "MainCamera" && c->depth < best->depth)) {
            best = c;
        }
    }
    return best;
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::AddRenderer(Renderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end()) return;
    // Inserting after equal orders keeps renderers of the same order in the sequence they were
    // added. The order is read only here, so a later change to sortingOrder does not move the
    // renderer.
    auto at = std::upper_bound(renderers_.begin(), renderers_.end(), renderer.sortingOrder,
                               [](int order, const Renderer* r) { return order < r->sortingOrder; });
    renderers_.insert(at, &renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
    auto it = std::find(renderers_.begin(), renderers_.end(), &renderer);
    if (it != renderers_.end()) renderers_.erase(it);
}

void RenderSystem::AddSky(DrawList& list, const CameraView& view, const Camera& camera) {
    const float w = view.ViewportWidth(), h = view.ViewportHeight();
    // The horizon: where a level line of sight far away lands on screen.
    Vec3 f = view.Forward();
    // Looking straight up or down leaves no level direction to normalise, so the horizon then
    // stays at mid-screen.
    Vec3 level{f.x, 0.0f, f.z};
    float horizon = h * 0.5f;
    if (level.Length() > 1e-4f) {
        Vec3 s = view.WorldToScreen(view.Position() + level.Normalized() * 1000.0f);
        if (s.z > 0.0f) horizon = s.y;
    }
    // Four rows bound three bands. With h = 720 and the horizon at 360 they are 0, 198, 360 and
    // 720. Clamping lets bands shrink to nothing when the horizon is off screen.
    const float rows[4] = {0.0f, std::clamp(horizon * 0.55f, 0.0f, h), std::clamp(horizon, 0.0f, h), h};
    auto colourAt = [&](float y) {
        if (y > horizon) return camera.skyBelow;
        // Guards the division below against a horizon at exactly zero.
        if (horizon <= 0.0f) return camera.skyHorizon;
        float t = y / horizon;
        // Most of the change happens near the horizon, as in a real sky.
        return Lerp(camera.skyTop, camera.skyHorizon, t * t);
    };
    // Short of the far plane, so the sky is not clipped away.
    const float depth = view.Far() * 0.9f;
    for (int r = 0; r < 4; ++r) {
        Color c = r == 3 && horizon < h ? camera.skyBelow : colourAt(rows[r]);
        skyVerts_[size_t(r * 2)] = {view.ScreenToWorldPoint({0.0f, rows[r]}, depth), c, {0, 0}};
        skyVerts_[size_t(r * 2 + 1)] = {view.ScreenToWorldPoint({w, rows[r]}, depth), c, {0, 0}};
    }
    for (int r = 0; r < 3; ++r) {
        auto a = std::uint32_t(r * 2);
        // Even vertices are on the left edge, odd ones on the right. For r = 1 the triangles are
        // 2, 3, 5 and 2, 5, 4.
        std::uint32_t quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
        std::copy(quad, quad + 6, skyIndices_.begin() + r * 6);
    }
    DrawOptions o;
    o.sortAsOne = true;
    list.Add(skyVerts_, skyIndices_, Mat4::Identity(), nullptr, Color::White(), false, -128, o);
}

void RenderSystem::FindCovers(const CameraView& view) {
    covers_.clear();
    const float w = view.ViewportWidth();
    for (const Renderer* r : renderers_) {
        if (r->cover.top.empty() || !r->isActiveAndEnabled()) continue;
        CoverRows c{r->sortingLayer, {}, {}};
        bool any = false;
        for (int s = 0; s < DrawList::kStrips; ++s) {
            float from = 0.0f, to = 0.0f;
            // Both edges come from the same rounding, so neighbouring strips meet without gap or
            // overlap.
            const float x0 = std::floor(w * float(s) / DrawList::kStrips);
            const float x1 = std::floor(w * float(s + 1) / DrawList::kStrips);
            if (r->HiddenRows(view, x0, x1, from, to)) {
                c.from[std::size_t(s)] = from;
                c.to[std::size_t(s)] = to;
                any = true;
            } else {
                // An empty range marks a strip this renderer does not cover; HiddenBelow skips it.
                c.from[std::size_t(s)] = c.to[std::size_t(s)] = 0.0f;
            }
        }
        if (any) covers_.push_back(c);
    }
}

void RenderSystem::HiddenBelow(int layer, DrawList::HiddenRows& rows) const {
    // Hidden from the bottom of the screen up, as far as the covers of higher
    // layers join up without a gap.
    for (int s = 0; s < DrawList::kStrips; ++s) {
        const auto k = std::size_t(s);
        float hidden = screenRows_;
        // Covers are in no useful order, so the scan repeats until nothing joins on. From 720
        // rows, covers 300 to 500 and 500 to 720 bring hidden to 500 and then 300, while one
        // ending at 250 leaves a gap and is ignored. Each step strictly lowers hidden, so the loop
        // ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (const CoverRows& c : covers_)
                if (c.layer > layer && c.from[k] < c.to[k] && c.to[k] >= hidden - 0.5f && c.from[k] < hidden) {
                    hidden = c.from[k];
                    grew = true;
                }
        }
        rows[k] = hidden;
    }
}

void RenderSystem::Collect(const Camera& camera, DrawList& list, Vec2 outputPixels) {
    CameraView view = camera.View(outputPixels);
    screenRows_ = view.ViewportHeight();
    for (Renderer* r : renderers_)
        if (r->isActiveAndEnabled()) r->Prepare();
    FindCovers(view);
    int layerNow = -1000;
    DrawList::HiddenRows rows{};
    // Recomputes the hidden rows only when the layer changes. Renderers are sorted by
    // sortingOrder, not by layer, so a layer may come up more than once.
    auto hideFor = [&](int layer) {
        if (covers_.empty() || layer == layerNow) return;
        layerNow = layer;
        HiddenBelow(layer, rows);
        bool any = false;
        for (float r : rows) any = any || r < screenRows_;
        list.SetHidden(any ? &rows : nullptr);
    };
    if (camera.sky) {
        hideFor(-128);
        AddSky(list, view, camera);
    }
    for (Renderer* r : renderers_)
        if (r->isActiveAndEnabled()) {
            hideFor(r->sortingLayer);
            r->Draw(list, view);
        }
    // The list was given a pointer to the local rows, which must not outlast this call.
    list.SetHidden(nullptr);
}

void RenderSystem::DrawFrame() {
    if (!IsOpen()) return;
    Camera* camera = MainCamera();
    // New labels go into the text atlas before the frame draws from it.
    if (World::HasCurrent())
        if (UISystem* ui = World::Current().FindSystem<UISystem>()) ui->PrepareText(graphics_.Device());
    // Without a camera the frame is still cleared and the interface drawn; stats_ then keeps its
    // previous values.
    graphics_.BeginFrame(camera ? camera->backgroundColor : kNoCameraClear);
    if (camera) {
        Vec2 size = graphics_.Device().OutputSize();
        Collect(*camera, graphics_.World(), size);
        graphics_.DrawWorld(camera->View(size));
        stats_ = graphics_.World().Stats();
    }
    if (World::HasCurrent())
        if (UISystem* ui = World::Current().FindSystem<UISystem>()) ui->Draw(graphics_.Device());
}

void RenderSystem::Render() {
    if (!IsOpen()) return;
    DrawFrame();
    Present();
}

bool RenderSystem::Screenshot(const std::filesystem::path& path, std::string* error) {
    if (!IsOpen()) {
        if (error) *error = "nothing to draw with: the render device is not open";
        return false;
    }
    DrawFrame();
    // Pixels are read before presenting, since a window's back buffer is undefined afterwards. The
    // frame is presented even if writing the picture fails.
    bool ok = graphics_.Device().Screenshot(path, error);
    Present();
    return ok;
}

} // namespace eng
