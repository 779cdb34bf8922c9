#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "world/MudZone.h"
#include "world/TrackArt.h"
#include "world/TrackBuilder.h"
#include "world/WorldLook.h"

using game::TrackBuilder;
using game::TrackSegment;

namespace {

TrackSegment Seg(const char* kind, float length = 20.0f) {
    TrackSegment s;
    s.kind = kind;
    s.length = length;
    return s;
}

// A small track: flat, hills, a jump, a mud stretch, a climb.
struct TrackWorld {
    eng::World world;
    TrackBuilder* track = nullptr;

    explicit TrackWorld(bool backdrop = false) {
        auto& o = world.CreateObject("Track");
        o.SetActive(false);  // fields first, then wake it, as the scene loader does
        track = &o.AddComponent<TrackBuilder>();
        track->StartX = -10.0f;
        track->Backdrop = backdrop;
        track->Props = backdrop;
        track->Segments.push_back(Seg("flat", 15));
        TrackSegment hills = Seg("hills");
        hills.amplitude = 2.0f;
        hills.wavelength = 16.0f;
        hills.count = 2;
        track->Segments.push_back(hills);
        TrackSegment jump = Seg("ramp", 10);
        jump.height = 2.0f;
        jump.gap = 6.0f;
        track->Segments.push_back(jump);
        TrackSegment mud = Seg("flat", 12);
        mud.mud = true;
        track->Segments.push_back(mud);
        TrackSegment climb = Seg("climb", 20);
        climb.height = 6.0f;
        track->Segments.push_back(climb);
        o.SetActive(true);
        world.Frame(eng::Time::fixedDeltaTime);
    }

    std::vector<eng::EdgeCollider*> Chains() const {
        auto all = track->ground()->GetComponents<eng::EdgeCollider>();
        // The last two are the end walls.
        if (all.size() >= 2) all.resize(all.size() - 2);
        return all;
    }
};

} // namespace

TEST(TrackBuilder, ChainsFollowTheProfileAndOverlapAtJoins) {
    TrackWorld t;
    const auto& line = t.track->line().points();
    ASSERT_NE(t.track->ground(), nullptr);
    EXPECT_EQ(t.track->ground()->tag, "Road");
    auto chains = t.Chains();
    ASSERT_EQ(chains.size(), 3u);  // before the mud, the mud, after it
    // Every point of the line is on some chain, in order.
    std::size_t covered = 0;
    for (auto* c : chains)
        for (std::size_t i = 0; i < c->points.size(); ++i) {
            auto it = std::find(line.begin(), line.end(), c->points[i]);
            ASSERT_NE(it, line.end()) << "a chain point off the profile";
            covered = std::max(covered, std::size_t(it - line.begin()) + 1);
        }
    EXPECT_EQ(covered, line.size());
    // Neighbouring chains share a whole piece of line, so no corner is bare.
    for (std::size_t i = 1; i < chains.size(); ++i) {
        const auto& a = chains[i - 1]->points;
        const auto& b = chains[i]->points;
        ASSERT_GE(a.size(), 3u);
        EXPECT_EQ(a[a.size() - 1], b[1]);
        EXPECT_EQ(a[a.size() - 2], b[0]);
    }
    EXPECT_FLOAT_EQ(chains[0]->material.dynamicFriction, t.track->Friction);
    EXPECT_FLOAT_EQ(chains[1]->material.dynamicFriction, t.track->MudFriction);
    EXPECT_FLOAT_EQ(chains[2]->material.dynamicFriction, t.track->Friction);
}

TEST(TrackBuilder, GroundIsSolidWhereTheProfileSaysAndCarsCannotLeaveTheEnds) {
    TrackWorld t;
    auto& physics = t.world.System<eng::PhysicsWorld>();
    for (float x : {-40.0f, 0.0f, 9.0f, 17.0f, 21.0f, 46.0f, 56.0f, 66.0f, 80.0f}) {
        eng::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(eng::Vec3{x, 40.0f, 0.0f}, eng::Vec3::Down(), 100.0f, hit)) << x;
        EXPECT_NEAR(hit.point.y, t.track->HeightAt(x), 0.02f) << x;
    }
    eng::RaycastHit wall;
    float end = t.track->line().maxX();
    EXPECT_TRUE(physics.Raycast(eng::Vec3{end - 5.0f, t.track->HeightAt(end) + 1.0f, 0.0f}, eng::Vec3::Right(), 10.0f, wall));
}

TEST(TrackBuilder, RoadBandAndGroundFaceCoverTheWholeLine) {
    TrackWorld t;
    auto* band = t.track->gameObject().FindChild("RoadBand")->GetComponent<eng::MeshRenderer>();
    auto* face = t.track->gameObject().FindChild("GroundFace")->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(band && face);
    const eng::Mesh& m = band->mesh();
    // Each point of the line is an edge of the band, at both depths.
    for (eng::Vec2 p : t.track->line().points()) {
        for (float z : {t.track->RoadNear, t.track->RoadFar}) {
            bool found = std::any_of(m.vertices.begin(), m.vertices.end(), [&](const eng::Vertex& v) {
                return std::fabs(v.position.x - p.x) < 1e-4f && std::fabs(v.position.y - p.y) < 1e-4f &&
                       std::fabs(v.position.z - z) < 1e-4f;
            });
            ASSERT_TRUE(found) << "band misses (" << p.x << ", " << p.y << ") at z " << z;
        }
    }
    eng::Vec3 mn, mx;
    face->mesh().Bounds(mn, mx);
    EXPECT_LE(mn.x, t.track->line().minX());
    EXPECT_GE(mx.x, t.track->line().maxX());
    EXPECT_LE(mn.y, t.track->line().minY() - t.track->FloorDepth + 1e-3f);
}

TEST(TrackBuilder, MudZoneCoversItsStretchJustAboveTheGround) {
    TrackWorld t;
    t.world.Frame(eng::Time::fixedDeltaTime);
    auto zones = t.world.FindObjectsOfType<game::MudZone>();
    ASSERT_EQ(zones.size(), 1u);
    game::MudZone& mud = *zones[0];
    const auto& s = t.track->line().stretches()[3];
    EXPECT_FLOAT_EQ(mud.From, s.x0);
    EXPECT_FLOAT_EQ(mud.To, s.x1);
    auto* circle = mud.gameObject().GetComponent<eng::CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(mud.gameObject().layer, mud.Layer);
    eng::Vec3 c = mud.transform().position();
    for (float x : {s.x0 + 0.2f, 0.5f * (s.x0 + s.x1), s.x1 - 0.2f}) {
        eng::Vec2 wheel{x, t.track->HeightAt(x) + 0.3f};
        EXPECT_LT(eng::Distance(wheel, c.XY()), mud.radius()) << x;
    }
    // Outside the stretch, a car on the ground is out of the mud.
    eng::Vec2 before{s.x0 - 3.0f, t.track->HeightAt(s.x0 - 3.0f) + 0.3f};
    EXPECT_GT(eng::Distance(before, c.XY()), mud.radius());
}

TEST(TrackBuilder, BackdropAndPropsComeInEveryWorld) {
    for (const char* world : {"Forest", "Port", "Canyon", "Cliff", "Desert", "Winter", "City", "Cave"}) {
        TrackWorld t(true);
        t.track->ChangeWorld(world);
        t.world.Frame(eng::Time::fixedDeltaTime);
        int backdrops = 0;
        bool props = false;
        for (eng::Transform* c : t.track->transform().children()) {
            if (c->gameObject().destroyed()) continue;
            if (c->gameObject().name.rfind("Backdrop", 0) == 0) ++backdrops;
            if (c->gameObject().name == "HighDetails")
                for (eng::Transform* g : c->children()) props = props || g->gameObject().name == "Props";
        }
        EXPECT_GE(backdrops, 4) << world;  // ridges or water, clouds and the sun, or the cave's roof
        EXPECT_TRUE(props) << world;
        EXPECT_EQ(t.track->ground()->GetComponents<eng::EdgeCollider>().size(), 5u) << world;
    }
}

// The drawn pieces wait for a frame that draws them (a headless race never
// does), while the colliders are there at once. The backdrop pieces share one
// random sequence, so whichever is asked for first, each comes out the same.
TEST(TrackBuilder, MeshesWaitForTheFirstDrawAndComeOutTheSameInAnyOrder) {
    auto meshOf = [](TrackWorld& t, const char* name) -> const eng::Mesh& {
        eng::GameObject* o = t.track->gameObject().FindChild(name);
        EXPECT_NE(o, nullptr) << name;
        return o->GetComponent<eng::MeshRenderer>()->mesh();
    };
    auto waiting = [](TrackWorld& t, const char* name) {
        return t.track->gameObject().FindChild(name)->GetComponent<eng::MeshRenderer>()->MeshWaiting();
    };
    TrackWorld first(true), second(true);
    for (const char* name : {"RoadBand", "GroundFace", "RoadDetail", "BackdropNear", "BackdropClouds", "BackdropLow"})
        EXPECT_TRUE(waiting(first, name)) << name;
    EXPECT_EQ(first.track->ground()->GetComponents<eng::EdgeCollider>().size(), 5u);

    // One asks for the clouds (made after every ridge) first, the other for the nearest ridge.
    const eng::Mesh clouds = meshOf(first, "BackdropClouds");
    const eng::Mesh near = meshOf(second, "BackdropNear");
    EXPECT_FALSE(waiting(second, "BackdropClouds")) << "the backdrop is made as one";
    for (const char* name : {"BackdropNear", "BackdropMid", "BackdropFar", "BackdropLow", "BackdropClouds"}) {
        const eng::Mesh& a = meshOf(first, name);
        const eng::Mesh& b = meshOf(second, name);
        ASSERT_FALSE(a.Empty()) << name;
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << name;
        for (std::size_t i = 0; i < a.vertices.size(); ++i)
            ASSERT_EQ(a.vertices[i].position, b.vertices[i].position) << name << " vertex " << i;
    }
    EXPECT_EQ(clouds.vertices.size(), meshOf(second, "BackdropClouds").vertices.size());
    EXPECT_EQ(near.vertices.size(), meshOf(first, "BackdropNear").vertices.size());
    // The ridges hide what lies behind them once made.
    auto* ridge = first.track->gameObject().FindChild("BackdropNear")->GetComponent<eng::MeshRenderer>();
    EXPECT_FALSE(ridge->cover.top.empty());
}

// A bridge piece: the wheels run on its deck, level with the road on both
// sides, while the ground drawn under it falls away into a chasm; the deck,
// its railings and piers are drawn, and no prop stands beside it.
TEST(TrackBuilder, BridgeKeepsTheRoadAndCutsAChasmBelowIt) {
    eng::World world;
    auto& o = world.CreateObject("Track");
    o.SetActive(false);
    auto* track = &o.AddComponent<TrackBuilder>();
    track->World = core::levelNames::City;
    track->Backdrop = false;
    track->PropDensity = 4.0f;
    track->Segments = {Seg("flat", 30), Seg("flat", 40), Seg("flat", 30)};
    track->Segments[1].bridge = true;
    track->Segments[1].depth = 18.0f;
    o.SetActive(true);
    world.Frame(eng::Time::fixedDeltaTime);

    const auto& stretches = track->line().stretches();
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_FLOAT_EQ(stretches[1].bridge, 18.0f);
    EXPECT_FLOAT_EQ(stretches[0].bridge, 0.0f);
    const float x0 = stretches[1].x0, x1 = stretches[1].x1;
    for (float x : {x0 + 1.0f, (x0 + x1) / 2, x1 - 1.0f}) EXPECT_FLOAT_EQ(track->HeightAt(x), 0.0f) << x;

    eng::GameObject* face = nullptr;
    eng::GameObject* bridges = nullptr;
    eng::GameObject* props = nullptr;
    for (eng::Transform* c : track->transform().children()) {
        if (c->gameObject().name == "GroundFace") face = &c->gameObject();
        if (c->gameObject().name == "Bridges") bridges = &c->gameObject();
        if (c->gameObject().name == "HighDetails" && !c->children().empty()) props = &c->children()[0]->gameObject();
    }
    ASSERT_NE(face, nullptr);
    ASSERT_NE(bridges, nullptr);
    EXPECT_GT(bridges->GetComponent<eng::MeshRenderer>()->mesh().TriangleCount(), 0u);
    // The top of the drawn ground in the middle of the span lies at the chasm's floor.
    float top = -1e9f;
    for (const auto& v : face->GetComponent<eng::MeshRenderer>()->mesh().vertices) {
        if (std::fabs(v.position.x - (x0 + x1) / 2) < 2.0f) top = std::max(top, v.position.y);
    }
    EXPECT_LT(top, -17.0f);
    ASSERT_NE(props, nullptr);
    // The props of the same line, placed with the span kept clear: some on the
    // solid ground, none beside the deck.
    const eng::Vec2 span[1] = {{x0, x1}};
    auto placed = game::TrackArt::PlaceProps(game::WorldLook::For(core::levelNames::City), track->line(), 1.6f, 3.1f,
                                             13.6f, 4.0f, 1u, span);
    EXPECT_FALSE(placed.empty());
    for (const auto& p : placed) {
        const float x = p.model.Translation().x;
        EXPECT_FALSE(x > x0 - 1.0f && x < x1 + 1.0f) << "a prop at " << x << " beside the bridge";
    }
}

// Ground much slipperier than the track's own shows a glaze; a slightly
// different friction or mud does not.
TEST(TrackBuilder, IceShowsOnlyOnMuchSlipperierGround) {
    struct Case {
        float friction;
        bool mud;
        int glazes;
    } cases[] = {{0.12f, false, 1}, {0.2f, false, 1}, {0.28f, false, 0}, {-1.0f, false, 0}, {0.1f, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friction);
        eng::World world;
        auto& o = world.CreateObject("Track");
        o.SetActive(false);
        auto* track = &o.AddComponent<TrackBuilder>();
        track->Backdrop = false;
        track->Props = false;
        track->Segments = {Seg("flat", 20), Seg("flat", 20), Seg("flat", 20)};
        track->Segments[1].friction = c.friction;
        track->Segments[1].mud = c.mud;
        o.SetActive(true);
        world.Frame(eng::Time::fixedDeltaTime);
        int glazes = 0;
        for (eng::Transform* child : track->transform().children()) glazes += child->gameObject().name == "IcePatch";
        EXPECT_EQ(glazes, c.glazes);
    }
}

// Shallow water is soft ground (the wheels splash as on mud) drawn as water,
// but without a mud zone: it does not drag the car like mud. Snow ground of
// a snowy world keeps its own friction beside it.
TEST(TrackBuilder, WetStretchesAreSoftGroundWithoutMudDrag) {
    struct Case {
        bool wet, mud;
        float ground;
        int pools, zones;
    } cases[] = {{true, false, 0.3f, 1, 0}, {true, false, 0.2f, 1, 0}, {false, true, 0.3f, 0, 1}, {false, false, 0.2f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wet " << c.wet << " mud " << c.mud << " ground " << c.ground);
        eng::World world;
        auto& o = world.CreateObject("Track");
        o.SetActive(false);
        auto* track = &o.AddComponent<TrackBuilder>();
        track->Backdrop = false;
        track->Props = false;
        track->Friction = c.ground;
        track->Segments = {Seg("flat", 20), Seg("flat", 20), Seg("flat", 20)};
        track->Segments[1].wet = c.wet;
        track->Segments[1].mud = c.mud;
        o.SetActive(true);
        world.Frame(eng::Time::fixedDeltaTime);
        int pools = 0, zones = 0;
        for (eng::Transform* child : track->transform().children()) {
            pools += child->gameObject().name == "WetPatch";
            zones += child->gameObject().name == "MudZone";
        }
        EXPECT_EQ(pools, c.pools);
        EXPECT_EQ(zones, c.zones);
        auto chains = track->ground()->GetComponents<eng::EdgeCollider>();
        const bool soft = c.wet || c.mud;
        ASSERT_GE(chains.size(), soft ? 5u : 3u);  // the ground chains and two end walls
        EXPECT_FLOAT_EQ(chains[0]->material.dynamicFriction, c.ground);
        EXPECT_FLOAT_EQ(chains[1]->material.dynamicFriction, soft ? track->MudFriction : c.ground);
    }
}
