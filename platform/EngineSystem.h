#pragma once

namespace eng {

class GameObject;

// A service of the world that is not a component: physics, rendering, input,
// audio, user interface. The world owns one of each kind and calls these hooks
// at fixed points of its frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}            // before any script runs this frame
    virtual void BeforeFixedStep(float /*dt*/) {} // before the FixedUpdates of one physics step
    virtual void FixedStep(float /*dt*/) {} // after every FixedUpdate of one physics step
    virtual void AfterUpdate() {}           // after Update and the timed sequences
    virtual void AfterLateUpdate() {}       // after LateUpdate, before rendering
    virtual void Render() {}                // draw the frame
    virtual void EndFrame() {}              // after deferred destroys and scene loads
    virtual void SceneLoaded() {}           // a scene's objects are all awake and enabled
    virtual void ObjectDestroyed(GameObject&) {}
};

} // namespace eng
