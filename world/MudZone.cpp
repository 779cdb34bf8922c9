#include "world/MudZone.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/CircleCollider.h"
#include "world/TrackBuilder.h"

namespace game {

void MudZone::Start() {
    if (To < From) std::swap(From, To);
    const float mid = 0.5f * (From + To);
    float ground = 0.0f;
    if (TrackBuilder* track = gameObject().GetComponentInParent<TrackBuilder>())
        ground = track->HeightAt(mid);
    else if (TrackBuilder* any = TrackBuilder::Find(gameObject().world()))
        ground = any->HeightAt(mid);
    // Centred a little under the ground: the circle then covers the whole
    // stretch just above the surface, where the car's wheels and body are.
    const float half = std::max(0.5f * (To - From), 0.5f);
    const float sink = std::max(0.0f, half * 0.05f);
    radius_ = std::sqrt(half * half + sink * sink) + 0.1f;
    radius_ = std::max(radius_, Height + sink);
    transform().SetPosition({mid, ground - sink, 0.0f});

    gameObject().layer = Layer;
    auto* circle = gameObject().GetComponent<eng::CircleCollider>();
    if (!circle) circle = &gameObject().AddComponent<eng::CircleCollider>();
    circle->isTrigger = true;
    circle->radius = radius_;
    circle->Refresh();
}

} // namespace game

using game::MudZone;
CREST_COMPONENT(MudZone) {
    t.Field("From", &MudZone::From, eng::kCoordinates);
    t.Field("To", &MudZone::To, eng::kCoordinates);
    t.Field("Height", &MudZone::Height);
    t.Field("Layer", &MudZone::Layer);
}
