#pragma once
#include <vector>

#include "platform/Coroutine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

// Base of every behaviour attached to an object. The world calls the virtual
// callbacks in this order: Awake when the object is made (or first activated),
// OnEnable, Start once before its first frame, then every frame Update, every
// physics step FixedUpdate (zero or more per frame), and LateUpdate after all
// objects moved. OnDisable and OnDestroy close the life.
class Component {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    const ComponentType* type() const { return type_; }
    bool destroyed() const { return destroyed_; }

    // Runs a timed sequence owned by this component; it stops when the component
    // is disabled, its object deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The plain forms only note that the component has nothing to do there,
    // so that the world stops calling it each frame or step.
    virtual void Update() { idle_[kUpdatePhase] = true; }
    virtual void FixedUpdate() { idle_[kFixedPhase] = true; }
    virtual void LateUpdate() { idle_[kLatePhase] = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;
    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool idle_[kPhaseCount] = {}; // the phase's callback is the plain one
    unsigned slot_[kPhaseCount] = {}; // position in the world's list of each phase
};

} // namespace eng
