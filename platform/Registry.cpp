#include "platform/Registry.h"

#include <algorithm>

namespace eng {

const ComponentType::Field* ComponentType::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentType::Operation* ComponentType::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

ComponentType& Registry::Add(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create) {
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = type;
    t->create = std::move(create);
    ComponentType* raw = t.get();
    types_.push_back(std::move(t));
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const ComponentType* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace eng
