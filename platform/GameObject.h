#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace eng {

class World;

// An object of a scene: name, tag, layer, active flag, a transform and the
// components that give it behaviour. Objects are owned by the world; destroy
// them with World::Destroy, which takes effect at the end of the frame.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    std::string tag;
    int layer = 0;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool persistent() const;

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    // Adds a component; Awake and OnEnable run at once if the object is active.
    template <class T>
    T& AddComponent() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(std::move(owned), nullptr);
        return ref;
    }
    Component& AddComponent(const ComponentType& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds a descendant by name (like a path segment), including inactive ones.
    GameObject* FindChild(std::string_view childName) const;

private:
    friend class World;
    friend class Component;
    friend class SceneLoader;
    void Attach(std::unique_ptr<Component> component, const ComponentType* type);
    void PropagateActive(); // after the hierarchy's activity changed

    World* world_;
    std::uint64_t id_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false; // marked to survive scene loads (roots only)
    bool staged_ = false;     // built by a loader, not yet live
};

} // namespace eng
