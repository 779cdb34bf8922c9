#include "garage/CarIconArt.h"

#include <SDL_surface.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "garage/ColorCahnger.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextureRecipes.h"

namespace game {
namespace {

constexpr std::string_view kPrefix = "art/cars/Car";
constexpr int kSuper = 3;           // samples per pixel side, for smooth edges
constexpr float kFieldOfView = 12;  // a long lens: nearly flat, as seen from the side
constexpr float kMargin = 1.08f;

// Shown when the renderer's object and every parent below the (hidden) root are shown.
bool Shown(const eng::GameObject& object, const eng::GameObject& root) {
    for (const eng::Transform* t = &object.transform(); t && &t->gameObject() != &root; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

eng::Mat4 ModelOf(const eng::MeshRenderer& r) {
    if (eng::GameObject* pose = r.poseFrom.get()) return pose->transform().localToWorldMatrix();
    return r.transform().localToWorldMatrix();
}

[[maybe_unused]] const bool kCarIcons = [] {
    eng::TextureRecipes::Instance().Add(std::string(kPrefix), [](std::string_view name) {
        std::string_view digits = name.substr(kPrefix.size());
        int id = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        if (ec != std::errc() || end != digits.data() + digits.size() || id < 0) return eng::Image();
        return CarIconArt::Paint(id);
    });
    return true;
}();

} // namespace

eng::Image CarIconArt::Paint(int carId) {
    if (!eng::World::HasCurrent()) return {};
    eng::World& world = eng::World::Current();
    const std::string name = "cars/Car" + std::to_string(carId);
    if (!world.loader().TemplateExists(name)) return {};
    // Facing right along the road, as the race spawns it; far from anything in the scene.
    eng::GameObject* car = world.InstantiateInactive(name, {0.0f, -5000.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    if (!car) return {};
    car->tag.clear();  // until it goes at the end of the frame, nobody may take it for the player's car

    std::vector<eng::MeshRenderer*> renderers;
    car->GetComponentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers) {
        // Without textures: the picture is painted while the texture cache is busy asking for it.
        r->materialDesc.ApplyTo(r->material, nullptr);
        r->Rebuild();
    }
    std::vector<ColorCahnger*> looks;
    car->GetComponentsInChildren(looks, true);
    for (ColorCahnger* look : looks) {
        look->Awake();
        look->RefreshPaint();
    }
    // The renderers keep their sorting order and sort as one piece, as the car's sort group does.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const eng::MeshRenderer* a, const eng::MeshRenderer* b) { return a->sortingOrder < b->sortingOrder; });

    eng::DrawList list;
    const eng::Vec3 groupPoint = car->transform().position();
    float minX = std::numeric_limits<float>::max(), minY = minX, minZ = minX;
    float maxX = -minX, maxY = -minX;
    for (eng::MeshRenderer* r : renderers) {
        if (!Shown(r->gameObject(), *car) || !r->enabled() || r->mesh().Empty()) continue;
        const eng::Mat4 model = ModelOf(*r);
        for (const eng::Vertex& v : r->mesh().vertices) {
            const eng::Vec3 p = model.MultiplyPoint(v.position);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            minZ = std::min(minZ, p.z);
        }
        eng::DrawOptions options;
        options.depthOffset = r->depthOffset;
        options.sortPoint = groupPoint;
        list.Add(r->mesh(), model, r->material, r->sortingLayer, options);
    }
    world.Destroy(*car);
    if (maxX <= minX || maxY <= minY) return {};

    // A camera straight from the side, far enough back for the car to fill the picture.
    const int w = kWidth * kSuper, h = kHeight * kSuper;
    const float halfW = 0.5f * (maxX - minX) * kMargin, halfH = 0.5f * (maxY - minY) * kMargin;
    const float tanHalf = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float aspect = float(w) / float(h);
    const float distance = std::max(halfH / tanHalf, halfW / (tanHalf * aspect));
    eng::CameraView view;
    view.SetViewport(float(w), float(h));
    view.SetFieldOfView(kFieldOfView);
    view.SetClipPlanes(0.1f, distance * 4.0f + 100.0f);
    view.SetPosition({0.5f * (minX + maxX), 0.5f * (minY + maxY), minZ - distance});
    view.SetRotation(eng::Quat{});
    list.Prepare(view);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, 0);
    auto verts = list.PreparedVertices();
    eng::SoftwareRasterizer::Draw(surface, nullptr, verts.data(), int(verts.size()), nullptr, true);

    // Down to the picture's size; colours were blended over a clear target, so
    // they count by their coverage.
    eng::Image image(kWidth, kHeight);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSuper; ++sy) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y * kSuper + sy) * std::size_t(surface->pitch));
                for (int sx = 0; sx < kSuper; ++sx) {
                    const std::uint32_t p = row[x * kSuper + sx];
                    r += (p >> 16) & 255u, g += (p >> 8) & 255u, b += p & 255u, a += p >> 24;
                }
            }
            if (a == 0) continue;
            auto straight = [a](unsigned c) { return std::uint8_t(std::min(255u, (c * 255u + a / 2u) / a)); };
            image.At(x, y) = {straight(r), straight(g), straight(b), std::uint8_t(a / unsigned(kSuper * kSuper))};
        }
    SDL_FreeSurface(surface);
    return image;
}

} // namespace game
