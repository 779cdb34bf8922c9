/*
 * Turns a track description into a line of points, then hangs everything that belongs to it on
 * child objects: colliders, road, mud, bridges, backdrop and props. Build sets the order: the line
 * is made and extended first, the depth settings are repaired next, and the Build* methods then
 * read both. Colliders and mud zones are complete when Build returns, while the visible parts
 * leave behind makers that hold their own copies of the line and run later. Backdrop pieces also
 * share one random sequence, so the order in which they are queued decides how they look.
 * ChangeWorld destroys what Child recorded and runs Build again.
 */
#include "world/TrackBuilder.h"

#include <cstring>

#include <functional>
#include <memory>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSystem.h"
#include "world/MudZone.h"
#include "world/TrackArt.h"
#include "world/WorldLook.h"

namespace game {

using eng::Color;
using eng::Mesh;
using eng::Vec2;
namespace layer = eng::RenderLayer;

namespace {
// The pieces' meshes are made when a frame first draws them (never, in a
// headless run); the objects and colliders are all there at once.
eng::MeshRenderer& AddMesh(eng::GameObject& o, int sortingLayer, bool sortAsOne, std::function<Mesh()> make) {
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.sortingLayer = sortingLayer;
    r.sortAsOne = sortAsOne;
    // A null maker leaves the renderer without one, for callers that must install their own: the
    // road band needs the renderer's material, and the backdrop pieces share one maker.
    if (make) r.SetMeshMaker([make = std::move(make)](eng::MeshRenderer& self) { self.SetMesh(make()); });
    return r;
}

// Backdrop meshes draw from one random sequence in a fixed order, so they are
// made together, in that order, when the first of them is needed.
struct BackdropWork {
    explicit BackdropWork(std::uint32_t seed) : rng(seed) {}
    TrackArt::Rng rng;
    std::vector<std::function<void(TrackArt::Rng&)>> steps;
    void Run() {
        // The list is moved out before it runs, so the first renderer to call Run makes the meshes
        // of all the pieces and later calls find nothing left to do. The steps share rng, so
        // adding, dropping or reordering one changes the random numbers that later steps get.
        auto todo = std::move(steps);
        steps.clear();
        for (auto& step : todo) step(rng);
    }
};

std::string WorldName(core::levelNames w) { return std::string(core::NameOf(w)); }
} // namespace

TrackBuilder* TrackBuilder::Find(const eng::World& world) { return world.FindObjectOfType<TrackBuilder>(); }

// Objects without a group hang under the builder and go into made_, the list ChangeWorld destroys.
// Grouped objects are left out of it, so they rely on their group being destroyed; a group must
// therefore itself be made by this method.
eng::GameObject& TrackBuilder::Child(const char* name, eng::GameObject* group) {
    eng::GameObject& o = gameObject().world().CreateObject(name, group ? &group->transform() : &transform());
    o.layer = gameObject().layer;
    // A group's pieces go with it.
    if (!group) made_.push_back(&o);
    return o;
}

// The line is kept in coordinates relative to the builder, so the position is taken off x and put
// back on y. With the builder at (10, 2), world x 15 reads the line at 5 and adds 2 to the result.
// Rotation and scale play no part.
float TrackBuilder::HeightAt(float worldX) const {
    eng::Vec3 p = transform().position();
    return line_.HeightAt(worldX - p.x) + p.y;
}

void TrackBuilder::Awake() {
    // The flag makes a repeated Awake harmless, as a second Build would add a second set of
    // children. ChangeWorld calls Build directly and so isn't stopped by it.
    if (built_) return;
    built_ = true;
    Build();
}

void TrackBuilder::ChangeWorld(std::string world) {
    core::levelNames w;
    // The name is checked before anything is torn down, so an unknown world leaves the present
    // track standing.
    if (!core::FromName(world, w)) {
        eng::Log::Warning(gameObject().name + ": no world named '" + world + "'");
        return;
    }
    World = w;
    // The whole track goes, colliders included, not just its colours. made_ must be emptied before
    // Build, which fills it again through Child. ground_ is reset because BuildGround returns
    // early on a line of fewer than two points and would leave it pointing at the destroyed
    // object. Old errors are dropped because Build logs everything in errors_.
    for (eng::GameObject* o : made_) gameObject().world().Destroy(*o);
    made_.clear();
    ground_ = nullptr;
    errors_.clear();
    Build();
    ApplySky();
}

void TrackBuilder::Build() {
    // Points count only when there are no Segments; with both given, the points are ignored.
    if (Segments.empty() && !Points.empty())
        line_ = TrackLine::FromPoints(Points);
    else
        line_ = TrackLine::Build({StartX, StartY}, Segments, Step, &errors_);
    for (const std::string& e : errors_) eng::Log::Warning(gameObject().name + ": track " + e);
    // The line must have its final length here, before the first Build* method copies it or reads
    // its ends.
    line_.Extend(LeadIn, RunOut);
    // The edges are put in order first, then given a usable width. Edges of 2 and -1 become -1 and
    // 2; equal edges at 0 pass the swap unchanged and become 0 and 3.2. The code after this relies
    // on RoadFar lying beyond RoadNear.
    if (!(RoadFar > RoadNear)) std::swap(RoadNear, RoadFar);
    if (!(RoadFar - RoadNear > 0.1f)) RoadFar = RoadNear + 3.2f;
    VergeDepth = std::clamp(VergeDepth, 0.0f, 200.0f);
    FloorDepth = std::clamp(FloorDepth, 1.0f, 500.0f);
    BuildGround();
    BuildRoad();
    BuildMud();
    BuildBridges();
    if (Backdrop) BuildBackdrop();
    if (Props) BuildProps();
}

void TrackBuilder::Start() { ApplySky(); }

// Runs at Start and again after a change of world. The horizon, the sky below it and the
// background share one colour, which is also the colour the backdrop's haze blends toward, so
// distant ridges fade into the sky.
void TrackBuilder::ApplySky() {
    if (!Sky) return;
    if (eng::Camera* cam = eng::Camera::main()) {
        const WorldLook& look = WorldLook::For(World);
        cam->sky = true;
        cam->skyTop = look.skyTop;
        cam->skyHorizon = look.skyBottom;
        cam->skyBelow = look.skyBottom;
        cam->backgroundColor = look.skyBottom;
    }
}

void TrackBuilder::BuildGround() {
    const auto& pts = line_.points();
    // Besides having nothing to collide with, a line of no points would make pts.size() - 1 below
    // wrap round to a huge count.
    if (pts.size() < 2) return;
    ground_ = &Child("Ground");
    ground_->tag = "Road";
    // Friction of each piece of line between two points.
    std::vector<float> friction(pts.size() - 1, Friction);
    for (const TrackLine::Stretch& s : line_.stretches()) {
        // A stretch's own friction wins, zero included. Without one, mud and water take
        // MudFriction, and other ground gives -1, which leaves the track's Friction in place.
        // Where stretches overlap, the later one wins.
        float f = s.friction >= 0.0f ? s.friction : (s.mud || s.wet ? MudFriction : -1.0f);
        if (f < 0.0f) continue;
        // Piece k joins points k and k + 1, so a stretch from point first to point last covers the
        // pieces first to last - 1.
        for (std::size_t k = s.first; k < s.last && k < friction.size(); ++k) friction[k] = f;
    }
    // One chain per run of equal friction. Each chain runs one piece into the
    // next, so a wheel crossing the join never meets a bare corner.
    std::size_t a = 0;
    while (a < friction.size()) {
        std::size_t b = a;
        while (b + 1 < friction.size() && friction[b + 1] == friction[a]) ++b;
        // Pieces a to b end at point b + 1, and one more point gives the overlap. With five points
        // and frictions 0.9, 0.9, 0.3, 0.3, the first chain takes points 0 to 3 and the second
        // points 2 to 4, so the piece between points 2 and 3 lies in both. The last chain has no
        // next piece and is held to the final point.
        std::size_t from = a, to = std::min(b + 2, pts.size() - 1);
        auto& edge = ground_->AddComponent<eng::EdgeCollider>();
        edge.material.dynamicFriction = friction[a];
        // `to` is the index of the last point wanted, while the iterator range stops before its
        // end, hence the + 1.
        edge.SetPoints(std::vector<Vec2>(pts.begin() + std::ptrdiff_t(from), pts.begin() + std::ptrdiff_t(to) + 1));
        a = b + 1;
    }
    if (Walls) {
        // An upright edge at each end of the extended line, from 2 below the ground to 40 above
        // it, so there is no gap at the foot.
        for (Vec2 end : {pts.front(), pts.back()}) {
            auto& wall = ground_->AddComponent<eng::EdgeCollider>();
            wall.material.dynamicFriction = Friction;
            wall.SetPoints({{end.x, end.y - 2.0f}, {end.x, end.y + 40.0f}});
        }
    }
}

void TrackBuilder::BuildRoad() {
    const WorldLook& look = WorldLook::For(World);
    const auto& pts = line_.points();
    if (pts.size() < 2) return;
    // The makers run after this method has returned, so they share a copy of the line instead of
    // reading line_, which a rebuild replaces. Those that capture `look` by reference also need
    // the object WorldLook::For hands back to last that long.
    auto line = std::make_shared<const TrackLine>(line_);
    const float roadNear = RoadNear, roadFar = RoadFar;
    const std::uint32_t seed = std::uint32_t(Seed);

    // The road surface, with a noise texture repeating every few metres.
    auto& road = AddMesh(Child("RoadBand"), layer::Road, false, nullptr);
    road.material.SetMainColor(look.road);
    road.SetMeshMaker([line, roadNear, roadFar, name = "track/road/" + WorldName(World), seed](eng::MeshRenderer& r) {
        r.SetMesh(Mesh::Band(line->points(), roadNear, roadFar, Color::White(), eng::shapes::Shade(Color::White(), 0.86f),
                             4.0f));
        eng::RenderSystem* rs = r.gameObject().world().FindSystem<eng::RenderSystem>();
        // The cache is asked first, so the noise is made only when nothing is stored under this
        // name. Without a render system or a cache the road still gets its mesh and its plain
        // colour.
        if (eng::TextureCache* cache = rs ? rs->textures() : nullptr) {
            auto tex = cache->Find(name);
            if (!tex)
                tex = cache->AddImage(name, eng::Image::ValueNoise(64, 64, seed * 13u + 5u, 4, 3, Color(196, 196, 196),
                                                                   Color(255, 255, 255)));
            r.material.SetMainTexture(tex);
        }
    });

    // The cut face under the near edge, down to the floor.
    auto drawn = std::make_shared<const TrackLine>(DrawnGround());
    // Measured from the drawn ground, not the road, so that the face reaches below the gaps under
    // bridges. With a level road at 0, a bridge 12 deep and a FloorDepth of 8, the floor is at
    // -20; the road's own line would give -8, above the bottom of the gap.
    const float floor = drawn->minY() - FloorDepth;
    auto& face = AddMesh(Child("GroundFace"), layer::Road, true, [drawn, floor, roadNear, &look, seed] {
        return TrackArt::GroundFace(*drawn, floor, roadNear, look, seed);
    });
    // Opaque soil under the road's near edge (a chasm under a bridge included):
    // what lies behind it there is not drawn.
    face.cover = {drawn->points(), RoadNear, floor};

    // Stripes along both edges and two darker ruts where the wheels run.
    AddMesh(Child("RoadDetail"), layer::RoadDetail, false, [line, roadNear, roadFar, &look] {
        Mesh detail;
        std::vector<Vec2> top(line->points().begin(), line->points().end());
        // The slight lift keeps the stripes and ruts out of the very plane of the road band, which
        // follows the same points.
        for (Vec2& p : top) p.y += 0.004f;
        float width = roadFar - roadNear;
        detail.Append(Mesh::Band(top, roadNear, roadNear + width * 0.05f, look.roadEdge, eng::shapes::Shade(look.roadEdge, 0.9f)));
        detail.Append(Mesh::Band(top, roadFar - width * 0.035f, roadFar, eng::shapes::Shade(look.roadEdge, 0.85f),
                                 eng::shapes::Shade(look.roadEdge, 0.8f)));
        Color rut = eng::shapes::Shade(look.road, 0.82f).WithAlpha(150);
        float mid = (roadNear + roadFar) * 0.5f;
        // The ruts are placed by share of the road's width. For a road from 0 to 3.2 the middle is
        // 1.6, so they are centred at 0.832 and 2.368, and each is 0.384 wide.
        for (float z : {mid - width * 0.24f, mid + width * 0.24f})
            detail.Append(Mesh::Band(top, z - width * 0.06f, z + width * 0.06f, rut, rut));
        return detail;
    });

    // The terrain behind the road.
    if (VergeDepth > 0.0f) {
        const float edge = RoadFar + VergeDepth;
        // The lip takes the last 0.7 of the verge, so a verge of 1 or less goes without it and the
        // plain ground in front keeps some depth. With RoadFar 3.2 and VergeDepth 10, the verge
        // runs to 12.5 and the lip from there to 13.2.
        const bool cliffTop = look.props == WorldLook::Props::Rocks && VergeDepth > 1.0f;
        AddMesh(Child("Terrain"), layer::Terrain, false, [drawn, roadFar, edge, cliffTop, &look] {
            const auto& ground = drawn->points();
            Mesh verge = TrackArt::Terrain(ground, roadFar, cliffTop ? edge - 0.7f : edge, look.verge, look.ground);
            // A chalk lip where the cliff top ends above the sea.
            if (cliffTop) verge.Append(TrackArt::Terrain(ground, edge - 0.7f, edge, look.roadEdge, look.roadEdge));
            return verge;
        });
    }
}

void TrackBuilder::BuildMud() {
    const WorldLook& look = WorldLook::For(World);
    auto line = std::make_shared<const TrackLine>(line_);
    const float roadNear = RoadNear, roadFar = RoadFar;
    auto patch = [&](const char* name, const TrackLine::Stretch& s, const WorldLook& shown, std::uint32_t seed) {
        // `shown` is copied into the maker, because `ice` and `water` are locals of this method
        // and are gone by the time the mesh is made. The sorting order of 1 places the patch above
        // the stripes and ruts, which share its layer.
        AddMesh(Child(name), layer::RoadDetail, false,
                [line, x0 = s.x0, x1 = s.x1, roadNear, roadFar, shown, seed] {
                    return TrackArt::MudPatch(*line, x0, x1, roadNear, roadFar, shown, seed);
                })
            .sortingOrder = 1;
    };
    // Ground much slipperier than the track's own shows as a glaze of ice.
    WorldLook ice = look;
    ice.mud = Color(176, 214, 238);
    int glazes = 0;
    for (const TrackLine::Stretch& s : line_.stretches()) {
        // Negative friction means the stretch sets none. With a track Friction of 1.0, a stretch
        // at 0.5 is glazed and one at 0.8 is not, the limit being 0.7. Mud has its own pass below,
        // and stretches shorter than 0.5 get no patch.
        if (s.mud || s.friction < 0.0f || s.friction > Friction * 0.7f || s.x1 - s.x0 < 0.5f) continue;
        // Ice, water and mud count their seeds from different offsets, so the first patch of one
        // kind doesn't repeat the random pattern of the first of another.
        patch("IcePatch", s, ice, std::uint32_t(Seed + 50 + glazes));
        ++glazes;
    }
    // Shallow water: the soft ground's splash without the mud's drag, so no zone.
    WorldLook water = look;
    water.mud = eng::Lerp(Color(58, 84, 104), look.skyBottom, 0.3f);
    int pools = 0;
    for (const TrackLine::Stretch& s : line_.stretches()) {
        if (s.mud || !s.wet || s.x1 - s.x0 < 0.5f) continue;
        patch("WetPatch", s, water, std::uint32_t(Seed + 80 + pools));
        ++pools;
    }
    int n = 0;
    for (const TrackLine::Stretch& s : line_.stretches()) {
        if (!s.mud || s.x1 - s.x0 < 0.5f) continue;
        patch("MudPatch", s, look, std::uint32_t(Seed + n));
        auto& mud = Child("MudZone").AddComponent<MudZone>();
        // The patch is drawn in the builder's own coordinates, but the zone is given world x. A
        // stretch from 20 to 30 on a builder at x 100 gives a zone from 120 to 130.
        mud.From = s.x0 + transform().position().x;
        mud.To = s.x1 + transform().position().x;
        ++n;
    }
}

// Each Vec2 holds a from and a to along x, not a point, both relative to the builder. The test for
// what counts as a bridge is repeated in DrawnGround and BuildBridges and must stay the same in
// all three, or gaps, decks and cleared ground would no longer match.
std::vector<Vec2> TrackBuilder::BridgeSpans() const {
    std::vector<Vec2> spans;
    for (const TrackLine::Stretch& s : line_.stretches())
        if (s.bridge > 0.0f && s.x1 - s.x0 > 1.0f) spans.push_back({s.x0, s.x1});
    return spans;
}

// Gives the line with the ground sunk under each bridge, for drawing only; the colliders and the
// road surface stay on line_. For a bridge from 10 to 20 with a depth of 6, the wall is 1.5 wide:
// points strictly between 10 and 11.5 or 18.5 and 20 are dropped, those from 11.5 to 18.5 go down
// by 6, and new points at 11.5 and 18.5 mark the feet of the walls.
TrackLine TrackBuilder::DrawnGround() const {
    const std::vector<Vec2> spans = BridgeSpans();
    if (spans.empty()) return line_;
    std::vector<float> depths;
    // depths[k] belongs to spans[k], which holds only because this loop visits the same stretches
    // with the same test as BridgeSpans.
    for (const TrackLine::Stretch& s : line_.stretches())
        if (s.bridge > 0.0f && s.x1 - s.x0 > 1.0f) depths.push_back(s.bridge);
    std::vector<Vec2> pts;
    pts.reserve(line_.points().size() + 2 * spans.size());
    for (Vec2 p : line_.points()) {
        bool keep = true;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            // A fifth of the span at most, so the two walls of a short bridge don't meet: a span
            // of 2 has walls of 0.4 and a floor of 1.2. The loop that adds the feet repeats this
            // formula and must agree with it.
            const float wall = std::min(1.5f, (spans[k].y - spans[k].x) * 0.2f);
            // Points exactly on either end are left at road height, so the walls start from the
            // edge of the road.
            if (p.x <= spans[k].x || p.x >= spans[k].y) continue;
            // Between the abutment and the foot of its wall there is only the wall.
            if (p.x < spans[k].x + wall || p.x > spans[k].y - wall) keep = false;
            p.y -= depths[k];
        }
        if (keep) pts.push_back(p);
    }
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const float wall = std::min(1.5f, (spans[k].y - spans[k].x) * 0.2f);
        for (float x : {spans[k].x + wall, spans[k].y - wall}) pts.push_back({x, line_.HeightAt(x) - depths[k]});
    }
    // The feet were added after all the other points, so the line has to be put back in order of
    // x.
    std::stable_sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    return TrackLine::FromPoints(pts);
}

void TrackBuilder::BuildBridges() {
    bool any = false;
    for (const TrackLine::Stretch& s : line_.stretches()) any = any || (s.bridge > 0.0f && s.x1 - s.x0 > 1.0f);
    if (!any) return;
    AddMesh(Child("Bridges"), layer::Props, false,
            [line = line_, roadNear = RoadNear, roadFar = RoadFar, &look = WorldLook::For(World)] {
                Mesh bridges;
                for (const TrackLine::Stretch& s : line.stretches()) {
                    if (s.bridge <= 0.0f || s.x1 - s.x0 <= 1.0f) continue;
                    // The deck is drawn level, at the height the line has in the middle of the
                    // span. The piers reach down by the same depth that DrawnGround sinks the
                    // ground.
                    const float y = line.HeightAt((s.x0 + s.x1) * 0.5f);
                    bridges.Append(TrackArt::Bridge(s.x0, s.x1, y, y - s.bridge, roadNear, roadFar,
                                                    eng::Lerp(look.roadEdge, Color(110, 116, 128), 0.6f), look.roadEdge));
                }
                return bridges;
            });
}

void TrackBuilder::BuildBackdrop() {
    const WorldLook& look = WorldLook::For(World);
    const float x0 = line_.minX(), x1 = line_.maxX();
    float base = 0.0f;
    {
        std::vector<float> ys;
        for (Vec2 p : line_.points()) ys.push_back(p.y);
        // The backdrop stands relative to the middle height of the line's points, which a single
        // tall hill or deep pit hardly moves. Heights 0, 0, 1, 2 and 30 give 1, where the average
        // would be 6.6.
        std::nth_element(ys.begin(), ys.begin() + std::ptrdiff_t(ys.size() / 2), ys.end());
        base = ys[ys.size() / 2];
    }
    const float bottom = line_.minY() - FloorDepth - 40.0f;
    auto work = std::make_shared<BackdropWork>(std::uint32_t(Seed) * 97u + 3u);
    auto line = std::make_shared<const TrackLine>(line_);
    // Each piece: its object now, its mesh made with the others when one is first drawn.
    auto piece = [&](eng::GameObject& o, int sortingLayer, bool sortAsOne,
                     std::function<void(eng::MeshRenderer*, TrackArt::Rng&)> make) -> eng::MeshRenderer& {
        eng::MeshRenderer& r = AddMesh(o, sortingLayer, sortAsOne, nullptr);
        r.SetMeshMaker([work](eng::MeshRenderer&) { work->Run(); });
        // The piece's own world, which owns the renderers that run these steps.
        work->steps.push_back([world = &o.world(), id = o.id(), make = std::move(make)](TrackArt::Rng& rng) {
            // The object is looked up by id because it may have been destroyed between queuing and
            // drawing; one that is found but already marked destroyed counts as gone too.
            eng::GameObject* alive = world->FindById(id);
            if (alive && alive->destroyed()) alive = nullptr;
            // A piece already gone still draws its share of the sequence (null).
            make(alive ? alive->GetComponent<eng::MeshRenderer>() : nullptr, rng);
        });
        return r;
    };
    auto span = [x0, x1, bottom](TrackArt::Ridge& r, TrackArt::Rng& rng) {
        // The farther back a ridge stands, the more of it a perspective view takes in, so it runs
        // farther past the track's ends. At depth 170 that is 1.3 * 200 = 260 on each side.
        float margin = 1.3f * (r.z + 30.0f);
        r.x0 = x0 - margin;
        r.x1 = x1 + margin;
        // Deep enough to meet the nearer layers, no deeper: whatever lies below
        // is hidden by them and would only cost fill.
        r.bottom = std::max(bottom, r.base - 40.0f);
        // The ridge takes the sequence's present state as its seed, and the call after it moves
        // the sequence on so that the next ridge gets another one.
        r.seed = rng.s;
        rng.Next();
    };
    using Style = TrackArt::RidgeStyle;
    using Props = WorldLook::Props;
    auto haze = [&](Color c, float t) { return eng::Lerp(c, look.skyBottom, t); };
    const float back = RoadFar + VergeDepth;

    eng::GameObject* detailed = &Child("BackdropHD");
    auto ridge = [&](const char* name, int sortingLayer, float z, float height, float amp, float wavelength,
                     float follow, float step, Style style, Color top, float hazeTop, Props silhouettes,
                     float silhouetteSpacing, float silhouetteScale) {
        TrackArt::Ridge r;
        r.z = z;
        r.base = base + height;
        r.amplitude = amp;
        r.wavelength = wavelength;
        r.follow = follow;
        r.step = step;
        r.style = style;
        r.top = haze(top, hazeTop);
        // The foot gets 0.3 more haze than the crest, held to 1: a crest at 0.45 has a foot at
        // 0.75.
        r.foot = haze(top, std::min(1.0f, hazeTop + 0.3f));
        // The ridges beyond the nearest are the detailed backdrop that the
        // backdrop setting swaps for one plain ridge.
        eng::GameObject* group = std::strcmp(name, "BackdropNear") == 0 ? nullptr : detailed;
        piece(Child(name, group), sortingLayer, true,
              [r, span, line, base, follow, silhouettes, z, silhouetteSpacing, silhouetteScale](
                  eng::MeshRenderer* to, TrackArt::Rng& rng) mutable {
                  // This must come before the shift below, because it works out `bottom` from the
                  // unshifted base. With a track base of 20, a height of -1 and a follow of 1, the
                  // base is 19 and the bottom at least -21; only then does the base become -1, to
                  // which the track's own height is added again.
                  span(r, rng);
                  // Ridges that follow the track are shifted so they stand relative to it.
                  if (follow > 0.0f) r.base -= follow * base;
                  std::vector<Vec2> outline;
                  Mesh m = TrackArt::RidgeMesh(r, line.get(), &outline);
                  if (silhouettes != Props::None)
                      TrackArt::Silhouettes(m, outline, z, silhouettes, eng::shapes::Shade(r.top, 0.86f),
                                            silhouetteSpacing, silhouetteScale, rng);
                  // The missing renderer is checked only here because Silhouettes draws from rng,
                  // and leaving earlier would change the pieces that follow.
                  if (!to) return;
                  to->SetMesh(std::move(m));
                  // The ridge hides the sky and the farther ridges under its crest.
                  to->cover = {std::move(outline), z, r.bottom};
              });
    };

    // Each world lists its ridges from near to far, which is also their order in the random
    // sequence. With distance, follow falls and haze tends to rise: in the first case follow goes
    // 1, 0.6, 0.3, 0 and haze 0, 0.12, 0.2, 0.45, so far ridges keep steadier against the track
    // and paler.
    switch (look.props) {
    case Props::Trees:
        ridge("BackdropNear", layer::NearBackdrop, back + 12.0f, -1.0f, 7.0f, 70.0f, 1.0f, 2.0f, Style::Rolling,
              look.nearHills, 0.0f, Props::Trees, 3.0f, 7.0f);
        ridge("BackdropMid", layer::MidBackdrop, 70.0f, 2.0f, 18.0f, 150.0f, 0.6f, 4.0f, Style::Rolling,
              look.midHills, 0.12f, Props::Trees, 5.0f, 10.0f);
        ridge("BackdropFar", layer::FarBackdrop, 170.0f, 6.0f, 36.0f, 260.0f, 0.3f, 8.0f, Style::Rolling,
              look.farHills, 0.2f, Props::None, 0, 0);
        ridge("BackdropMountains", layer::FarBackdrop - 5, 360.0f, 10.0f, 95.0f, 420.0f, 0.0f, 12.0f, Style::Jagged,
              look.farHills, 0.45f, Props::None, 0, 0);
        break;
    case Props::Cranes: {
        // Harbour water out to the far quay, warehouses and cranes there.
        piece(Child("BackdropWater"), layer::NearBackdrop, true,
              [x0, x1, base, back, far = haze(Color(70, 100, 130), 0.4f)](eng::MeshRenderer* to, TrackArt::Rng&) {
                  // The water ends at depth 130, where the skyline ridge below stands. Sea takes
                  // no random numbers, so a missing renderer can skip it without disturbing later
                  // pieces.
                  if (to) to->SetMesh(TrackArt::Sea(x0 - 400.0f, x1 + 400.0f, base - 1.8f, back, 130.0f, Color(44, 78, 110), far));
              });
        ridge("BackdropMid", layer::MidBackdrop, 130.0f, -1.0f, 16.0f, 60.0f, 0.0f, 4.0f, Style::Skyline,
              look.midHills, 0.05f, Props::Cranes, 22.0f, 14.0f);
        ridge("BackdropFar", layer::FarBackdrop, 240.0f, 2.0f, 40.0f, 300.0f, 0.0f, 8.0f, Style::Rolling,
              look.farHills, 0.25f, Props::None, 0, 0);
        break;
    }
    case Props::Mesas:
        ridge("BackdropNear", layer::NearBackdrop, back + 12.0f, -1.0f, 9.0f, 60.0f, 1.0f, 2.0f, Style::Cliffs,
              look.nearHills, 0.0f, Props::Mesas, 9.0f, 4.0f);
        ridge("BackdropMid", layer::MidBackdrop, 80.0f, 0.0f, 28.0f, 160.0f, 0.5f, 3.0f, Style::Mesa, look.midHills,
              0.1f, Props::None, 0, 0);
        ridge("BackdropFar", layer::FarBackdrop, 200.0f, 4.0f, 55.0f, 320.0f, 0.2f, 5.0f, Style::Mesa, look.farHills,
              0.25f, Props::None, 0, 0);
        ridge("BackdropMountains", layer::FarBackdrop - 5, 420.0f, 8.0f, 70.0f, 380.0f, 0.0f, 12.0f, Style::Jagged,
              look.farHills, 0.55f, Props::None, 0, 0);
        break;
    case Props::Rocks: {
        // Sea far below the cliff top, headlands beyond.
        piece(Child("BackdropWater"), layer::MidBackdrop, true,
              [x0, x1, base, back, far = haze(Color(80, 130, 170), 0.5f)](eng::MeshRenderer* to, TrackArt::Rng&) {
                  // The water starts where the verge ends, 28 below the track's middle height, and
                  // runs to depth 900, past both headlands. The nearer headland has its foot line
                  // at -30, just under the surface.
                  if (to) to->SetMesh(TrackArt::Sea(x0 - 900.0f, x1 + 900.0f, base - 28.0f, back, 900.0f, Color(38, 84, 128), far));
              });
        ridge("BackdropFar", layer::FarBackdrop, 230.0f, -30.0f, 70.0f, 300.0f, 0.0f, 6.0f, Style::Cliffs,
              look.farHills, 0.15f, Props::None, 0, 0);
        ridge("BackdropMountains", layer::FarBackdrop - 5, 480.0f, -20.0f, 80.0f, 420.0f, 0.0f, 12.0f, Style::Jagged,
              look.farHills, 0.55f, Props::None, 0, 0);
        break;
    }
    case Props::Palms:
        ridge("BackdropNear", layer::NearBackdrop, back + 14.0f, -1.0f, 6.0f, 80.0f, 1.0f, 2.0f, Style::Dunes,
              look.nearHills, 0.0f, Props::Palms, 14.0f, 9.0f);
        ridge("BackdropMid", layer::MidBackdrop, 80.0f, 0.0f, 22.0f, 170.0f, 0.5f, 3.0f, Style::Dunes, look.midHills,
              0.08f, Props::None, 0, 0);
        ridge("BackdropFar", layer::FarBackdrop, 210.0f, 2.0f, 40.0f, 300.0f, 0.2f, 5.0f, Style::Dunes, look.farHills,
              0.25f, Props::None, 0, 0);
        break;
    case Props::Firs:
        ridge("BackdropNear", layer::NearBackdrop, back + 12.0f, -1.0f, 8.0f, 70.0f, 1.0f, 2.0f, Style::Rolling,
              look.nearHills, 0.0f, Props::Trees, 3.5f, 7.0f);
        ridge("BackdropMid", layer::MidBackdrop, 90.0f, 4.0f, 40.0f, 120.0f, 0.4f, 3.0f, Style::Jagged, look.midHills,
              0.1f, Props::Trees, 6.0f, 9.0f);
        ridge("BackdropFar", layer::FarBackdrop, 220.0f, 10.0f, 110.0f, 260.0f, 0.1f, 6.0f, Style::Jagged,
              look.farHills, 0.2f, Props::None, 0, 0);
        ridge("BackdropMountains", layer::FarBackdrop - 5, 460.0f, 20.0f, 160.0f, 380.0f, 0.0f, 10.0f, Style::Jagged,
              Color(246, 250, 255), 0.4f, Props::None, 0, 0);
        break;
    case Props::Streets:
        ridge("BackdropNear", layer::NearBackdrop, back + 20.0f, -1.0f, 22.0f, 40.0f, 0.8f, 2.0f, Style::Skyline,
              look.nearHills, 0.0f, Props::Streets, 2.2f, 14.0f);
        ridge("BackdropMid", layer::MidBackdrop, 100.0f, 0.0f, 50.0f, 70.0f, 0.3f, 4.0f, Style::Skyline,
              look.midHills, 0.05f, Props::Streets, 4.0f, 30.0f);
        ridge("BackdropFar", layer::FarBackdrop, 240.0f, 0.0f, 90.0f, 110.0f, 0.0f, 8.0f, Style::Skyline,
              look.farHills, 0.2f, Props::Streets, 9.0f, 60.0f);
        break;
    case Props::Crystals: {
        ridge("BackdropNear", layer::NearBackdrop, back + 10.0f, -1.0f, 10.0f, 40.0f, 1.0f, 1.5f, Style::Jagged,
              look.nearHills, 0.0f, Props::Crystals, 4.0f, 4.0f);
        ridge("BackdropMid", layer::MidBackdrop, 60.0f, 0.0f, 30.0f, 90.0f, 0.6f, 3.0f, Style::Jagged, look.midHills,
              0.05f, Props::Crystals, 8.0f, 8.0f);
        ridge("BackdropFar", layer::FarBackdrop, 160.0f, 5.0f, 60.0f, 160.0f, 0.3f, 5.0f, Style::Jagged,
              look.farHills, 0.1f, Props::None, 0, 0);
        // The cave's roof, high enough to leave room for the biggest jump.
        const float z = 130.0f;
        const float over = line_.maxY() + 28.0f;
        piece(Child("BackdropCeiling"), layer::FarBackdrop + 1, true,
              [x0, x1, z, over, &look](eng::MeshRenderer* to, TrackArt::Rng& rng) {
                  // The side margin is the one `span` gives ridges, 208 at this depth. The mesh is
                  // made even when there is no renderer, since Ceiling draws from rng.
                  Mesh m = TrackArt::Ceiling(x0 - 1.3f * (z + 30.0f), x1 + 1.3f * (z + 30.0f), z, over, over + 90.0f,
                                             look.skyTop, eng::Lerp(look.nearHills, look.skyTop, 0.3f), rng);
                  if (to) to->SetMesh(std::move(m));
              });
        break;
    }
    case Props::None:
        ridge("BackdropMid", layer::MidBackdrop, 80.0f, 0.0f, 14.0f, 120.0f, 0.0f, 4.0f, Style::Rolling,
              look.midHills, 0.1f, Props::None, 0, 0);
        break;
    }

    {
        // The low-detail backdrop: one coarse ridge in the world's far colour and outline.
        Style style = Style::Rolling;
        // Worlds not named here keep the rolling outline.
        switch (look.props) {
        case Props::Streets: style = Style::Skyline; break;
        case Props::Mesas: style = Style::Mesa; break;
        case Props::Palms: style = Style::Dunes; break;
        case Props::Firs:
        case Props::Rocks:
        case Props::Crystals: style = Style::Jagged; break;
        default: break;
        }
        eng::GameObject* plain = &Child("BackdropSD");
        // `ridge` holds this pointer by reference, so from here on its pieces hang under the plain
        // group instead of the detailed one.
        detailed = plain;
        // The clouds come out as without it.
        auto kept = std::make_shared<TrackArt::Rng>(0u);
        // The plain ridge moves the sequence on when `span` picks its seed, so the state is stored
        // before it and put back after it. `kept` is shared between the two steps because both run
        // after this method has returned; its first value is overwritten before it is read.
        work->steps.push_back([kept](TrackArt::Rng& rng) { *kept = rng; });
        ridge("BackdropLow", layer::FarBackdrop, 200.0f, 4.0f, style == Style::Skyline ? 60.0f : 35.0f,
              style == Style::Skyline ? 90.0f : 260.0f, 0.2f, 12.0f, style, look.farHills, 0.25f, Props::None, 0, 0);
        work->steps.push_back([kept](TrackArt::Rng& rng) { rng = *kept; });
        // The plain ridge starts hidden, so the two backdrops don't show together. Its mesh is
        // still made along with the others, as its step is in the same list.
        plain->SetActive(false);
    }

    // Under the cave's roof there is neither cloud nor sun.
    if (look.props == Props::Crystals) return;
    // Clouds high up, far back.
    // At night the clouds take the sky's colour.
    Color light = look.props == Props::Streets ? eng::Lerp(look.skyBottom, Color::White(), 0.2f)
                                               : eng::Lerp(Color::White(), look.skyBottom, 0.12f);
    Color shade = eng::Lerp(look.skyTop, Color::White(), 0.62f);
    piece(Child("BackdropClouds"), layer::Clouds, false,
          [x0, x1, base, light, shade](eng::MeshRenderer* to, TrackArt::Rng& rng) {
              Mesh clouds;
              for (float x = x0 - 300.0f; x < x1 + 600.0f; x += rng.Range(60.0f, 140.0f)) {
                  float z = rng.Range(240.0f, 440.0f);
                  // Height grows with depth, so near and far clouds stand at similar angles above
                  // the horizon: at depth 300 they hang 60 to 99 above the base. Size is scaled by
                  // depth in the same way, so a distant cloud doesn't look smaller.
                  float y = base + z * rng.Range(0.2f, 0.33f);
                  clouds.Append(TrackArt::Cloud(rng, rng.Range(14.0f, 30.0f) * z / 300.0f, light, shade),
                                eng::Mat4::Translate({x, y, z}));
              }
              if (to) to->SetMesh(std::move(clouds));
          });

    // The sun, so far away that it hardly moves.
    const float sunZ = 3000.0f;
    // The sun takes nothing from the random sequence, so it has its own maker outside the shared
    // work. At depth 3000 it has a radius of 90 and stands 2400 to the right of the track's start
    // and 900 above the base.
    AddMesh(Child("BackdropSun"), layer::Sky, true, [sunZ, &look] { return TrackArt::Sun(sunZ * 0.03f, look.sun); })
        .transform()
        .localPosition = {x0 + 0.8f * sunZ, base + sunZ * 0.3f, sunZ};
}

void TrackBuilder::BuildProps() {
    const WorldLook& look = WorldLook::For(World);
    // Worlds with props set some along any track (the batch is filled when first drawn).
    if (line_.empty() || !(PropDensity > 0.0f) || look.props == WorldLook::Props::None) return;
    // Under "HighDetails": the world-quality setting can leave them out.
    auto& batch = Child("Props", &Child("HighDetails")).AddComponent<eng::MeshBatch>();
    batch.sortingLayer = layer::Props;
    // The values are copied now, the bridge spans included, because the maker runs after this
    // method has returned.
    batch.SetMaker([&look, line = line_, roadFar = RoadFar, verge = VergeDepth, density = PropDensity,
                    seed = std::uint32_t(Seed), spans = BridgeSpans()](eng::MeshBatch& b) {
        // The band for props starts 1.5 behind the road and stops 2 short of the verge's end, but
        // it is at least 0.5 deep. A verge of 20 gives 1.5 to 18 behind the road; with no verge it
        // is 1.5 to 2.
        auto placed = TrackArt::PlaceProps(look, line, roadFar, roadFar + 1.5f, roadFar + std::max(verge - 2.0f, 2.0f),
                                           density, seed, spans);
        for (auto& p : placed) b.AddMesh(std::move(p.mesh), p.model);
    });
}

} // namespace game

using game::TrackBuilder;
// Build reads most of these values once, so setting a field on a track that already stands shows
// only when ChangeWorld builds it again.
CREST_COMPONENT(TrackBuilder) {
    t.Field("World", &TrackBuilder::World);
    t.Field("StartX", &TrackBuilder::StartX, eng::kCoordinates);
    t.Field("StartY", &TrackBuilder::StartY, eng::kCoordinates);
    // Used only when the line is built from Segments; Points ignore it.
    t.Field("Step", &TrackBuilder::Step, eng::FieldLimits{0.05, 10});
    t.Field("Segments", &TrackBuilder::Segments);
    t.Field("Points", &TrackBuilder::Points);
    t.Field("LeadIn", &TrackBuilder::LeadIn, eng::FieldLimits{0, 20000});
    t.Field("RunOut", &TrackBuilder::RunOut, eng::FieldLimits{0, 20000});
    // The road edges and the two depths below carry no limits here, because Build repairs them
    // itself: it orders and widens the edges and clamps the depths to 0 to 200 and 1 to 500.
    t.Field("RoadNear", &TrackBuilder::RoadNear);
    t.Field("RoadFar", &TrackBuilder::RoadFar);
    t.Field("VergeDepth", &TrackBuilder::VergeDepth);
    t.Field("FloorDepth", &TrackBuilder::FloorDepth);
    t.Field("Friction", &TrackBuilder::Friction);
    // Applies to mud and wet stretches that set no friction of their own.
    t.Field("MudFriction", &TrackBuilder::MudFriction);
    t.Field("Walls", &TrackBuilder::Walls);
    t.Field("Backdrop", &TrackBuilder::Backdrop);
    t.Field("Props", &TrackBuilder::Props);
    t.Field("Sky", &TrackBuilder::Sky);
    // Props per metre of track, relative to the world's own spacing.
    t.Field("PropDensity", &TrackBuilder::PropDensity, eng::FieldLimits{0, 8});
    t.Field("Seed", &TrackBuilder::Seed);
    t.Op("ChangeWorld", &TrackBuilder::ChangeWorld);
}
