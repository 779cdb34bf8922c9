#include "vehicle/CreateWheels.h"

#include <string>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace game {
namespace {
// The rim component's size operation, under the names it may carry.
constexpr const char* kSizeOperations[] = {"ChangeWheelSize", "SetSize"};

bool CallSizeOperation(eng::GameObject& rim, int size) {
    std::vector<eng::Component*> parts;
    rim.GetComponentsInChildren(parts, true);
    for (eng::Component* c : parts) {
        if (!c->type()) continue;
        for (const char* name : kSizeOperations) {
            const auto* op = c->type()->FindOperation(name);
            if (!op || op->arity != 1) continue;
            std::string error;
            if (!op->call(*c, eng::Value(size), error)) eng::Log::Error("rim size: " + error);
            return true;
        }
    }
    return false;
}
} // namespace

void CreateWheels::Start() {
    if (Rim.empty()) return;
    eng::World& world = gameObject().world();
    for (const eng::ObjectRef& mountRef : Wheels) {
        eng::GameObject* mount = mountRef.get();
        if (!mount) continue;
        eng::GameObject* rim = world.Instantiate(Rim.name, mount->transform().position(),
                                                 mount->transform().eulerAngles(), &mount->transform());
        if (!rim) continue;
        eng::Transform& t = rim->transform();
        t.localPosition = {};
        t.localRotation = {};
        t.localScale = {1.0f, 1.0f, 1.0f};
        CallSizeOperation(*rim, WheelSize);
    }
}

} // namespace game

using game::CreateWheels;
CREST_COMPONENT(CreateWheels) {
    t.Field("WheelSize", &CreateWheels::WheelSize);
    t.Field("Rim", &CreateWheels::Rim);
    t.Field("Wheels", &CreateWheels::Wheels);
}
