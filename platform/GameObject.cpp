#include "platform/GameObject.h"

#include "platform/Registry.h"
#include "platform/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), id_(world.nextId_++), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    if (staged_ || destroyed_) return;
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) world_->Deactivate(*this);
    if (!wasActive && nowActive) world_->Activate(*this);
}

Component& GameObject::AddComponent(const ComponentType& type) {
    auto owned = type.create();
    Component& ref = *owned;
    Attach(std::move(owned), &type);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = type ? type : Registry::Instance().Find(typeid(c));
    components_.push_back(std::move(component));
    ++world_->shape_;
    if (!staged_ && !destroyed_ && activeInHierarchy()) world_->EnableComponent(c);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (Transform* child : transform_.children()) {
        if (child->gameObject().name == childName) return &child->gameObject();
        if (GameObject* deeper = child->gameObject().FindChild(childName)) return deeper;
    }
    return nullptr;
}

} // namespace eng
