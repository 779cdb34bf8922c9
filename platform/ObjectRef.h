#pragma once
#include <cstdint>

namespace eng {

class GameObject;

// A reference to an object that reads as null once the object is destroyed, so
// long-lived components can hold objects of a scene that may end.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object); // NOLINT: converts like a pointer
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

private:
    GameObject* object_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace eng
