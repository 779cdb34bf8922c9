#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/EngineSystem.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
class WheelSim;

// One Box2D body and the object it belongs to. Internal to the physics
// components; game code never needs it.
struct BodyRecord {
    b2Body* body = nullptr;
    GameObject* owner = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static body or a wheel's own body
    WheelCollider* wheel = nullptr; // set for a wheel's own body
    Quat base;                      // the owner's rotation at body angle 0
    Vec2 lastPosition;              // the pose last written to or read from the transform
    Quat lastRotation;
    int colliders = 0;              // colliders using a static body
    // A static body's object and its ancestors as they stood when the pose was
    // last worked out: while none of them changed, the world pose cannot have
    // either, and the step need not work it out again.
    struct Link {
        const Transform* transform;
        const Transform* parent;
        Vec3 position, scale;
        Quat rotation;
    };
    std::vector<Link> poseKey;
};

// The physics of the world: a Box2D world in the side-view plane (metres,
// kilograms, seconds, gravity -9.81 along y). It steps once per physics step,
// moves the objects of moving bodies afterwards, and then tells components
// about triggers and collisions. Bodies, shapes and wheels are made by the
// Rigidbody, Collider and WheelCollider components; the world comes into being
// the first time one of them asks for it.
//
// Layers: an object's `layer` (0-15) is its collider's category; two colliders
// meet when the matrix lets their layers meet (all pairs do by default).
class PhysicsWorld : public EngineSystem, private b2ContactListener, private b2DestructionListener {
public:
    static constexpr int kLayerCount = 16;
    static constexpr std::uint32_t kAllLayers = 0xFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Box2D lets a body turn at most a quarter turn per step: 750 rpm at
    // 0.02 s, too little for a wheel at speed. Each physics step is therefore
    // solved in two halves (1500 rpm); forces added for the step act over both.
    static constexpr int kSubsteps = 2;
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Layers --------------------------------------------------------------
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    void ResetLayerCollisions();
    // The layers that layer `layer` meets, as a mask.
    std::uint32_t CollisionMask(int layer) const;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // --- Queries ---------------------------------------------------------------
    // The nearest collider along a ray in the plane. The 3D form follows the
    // ray's projection onto the plane; distances are along the 3D ray. Trigger
    // volumes are skipped unless asked for.
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // The first collider containing the point, or null.
    Collider* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    long long stepCount() const { return steps_; }
    b2World& box2d() { return world_; }
    // Builds the shapes of colliders enabled since the last step (done by
    // every step and query anyway).
    void Flush();

    // --- Activity window --------------------------------------------------------
    // On a long track most static triggers (coins, gates, fuel) are far from
    // the one object that can meet them. With a focus set, static triggers no
    // wider than kWindowMaxWidth keep their shapes only while their centre lies
    // within kWindowReach of the focus along x; the rest wait without a body,
    // so the step never walks them. The window follows the focus each step by
    // moving two indices over the triggers sorted by x. Null turns it off and
    // gives every waiting trigger its shapes back; the focus going away does too.
    static constexpr float kWindowReach = 60.0f;
    static constexpr float kWindowMaxWidth = 30.0f;
    void SetActivityFocus(GameObject* focus);
    GameObject* activityFocus() const { return focus_; }

    // --- Engine hooks ------------------------------------------------------------
    void FixedStep(float dt) override;
    void ObjectDestroyed(GameObject& object) override;
    void SceneLoaded() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    friend class WheelSim;

    // A pair of colliders that touch (or overlap, for triggers), counted over
    // their Box2D contacts: a chain or a split polygon makes many.
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        int count = 0;
        bool trigger = false;
        bool touching = false; // as last reported to the components
        bool dirty = false;
        bool haveImpact = false;
        Vec2 point, normal; // normal from a toward b
        Vec2 relativeVelocity; // velocity of b minus velocity of a
    };

    // Component hooks.
    void RigidbodyEnabled(Rigidbody& rb);
    void RigidbodyDisabled(Rigidbody& rb);
    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void ColliderDestroyed(Collider& c);
    void WheelSimEnabled(WheelSim& w);
    void WheelSimDisabled(WheelSim& w);

    void Attach(Collider& c);
    void AttachShapes(Collider& c);
    void WindowAdd(Collider& c);
    void WindowRemove(Collider& c);
    void WindowFollow();
    void AttachWheel(WheelCollider& w, Rigidbody& rb);
    void Detach(Collider& c);
    void QueueSubtree(GameObject& root);
    Rigidbody* NearestRigidbody(const GameObject& object) const;
    BodyRecord* StaticBodyFor(GameObject& object);
    BodyRecord* NewRecord();
    void DestroyRecord(BodyRecord* record);
    b2Filter FilterFor(int layer) const;
    void RefilterAll();
    // Moves a body and the wheels hanging on it, keeping their relative pose.
    void Teleport(BodyRecord& rec, Vec2 position, float angle);

    void SyncFromTransforms();
    void SyncColliderSettings();
    void WriteTransforms();
    void Dispatch();
    Pair* FindPair(const Collider* a, const Collider* b);

    // b2ContactListener: only records what happened; components hear of it
    // after the step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2DestructionListener: joints and fixtures that go with a body.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // A ray in the plane that passes through everything of `ignoreCar` (its
    // body, its shapes and the wheels hanging on it).
    bool CastRay(b2Vec2 from, b2Vec2 to, std::uint32_t mask, bool hitTriggers, const Rigidbody* ignoreCar,
                 b2Fixture*& fixture, b2Vec2& point, b2Vec2& normal, float& fraction);

    b2World world_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<Collider*> pending_;
    std::vector<Collider*> attached_;
    std::vector<WheelCollider*> wheels_;
    std::vector<WheelSim*> sims_;
    std::vector<Pair> pairs_;
    std::array<std::uint16_t, kLayerCount> matrix_{};
    // Windowed triggers sorted by centre x; [windowLo_, windowHi_) have shapes.
    std::vector<Collider*> window_;
    size_t windowLo_ = 0, windowHi_ = 0;
    float windowMin_ = 0.0f, windowMax_ = 0.0f;
    GameObject* focus_ = nullptr;
    bool refilter_ = false; // the layer rules changed since the shapes were last filtered
    long long steps_ = 0;
    float lastDt_ = 0.02f;
    bool dispatching_ = false;
};

} // namespace eng
