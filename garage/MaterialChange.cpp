/*
 * Paints M1, and M2 when TwoColors is set, from the Colors list on each physics step, with white
 * for an index outside the list.
 */
#include "garage/MaterialChange.h"

#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

namespace {
eng::Color Entry(const std::vector<eng::Color>& colors, int i) {
    return i >= 0 && i < int(colors.size()) ? colors[std::size_t(i)] : eng::Color::White();
}
} // namespace

void MaterialChange::Awake() {
    static constexpr eng::Color kOwn[] = {{220, 50, 50}, {220, 200, 50}, {126, 200, 50}, {50, 150, 200}, {220, 50, 120}};
    // The list only grows: entries past the fifth are kept, while the first five are overwritten
    // whatever they held.
    if (Colors.size() < std::size(kOwn)) Colors.resize(std::size(kOwn));
    for (std::size_t i = 0; i < std::size(kOwn); ++i) Colors[i] = kOwn[i];
}

void MaterialChange::FixedUpdate() {
    // A changed CarColor shows at the next step with no further call.
    if (M1) M1->material.SetMainColor(Entry(Colors, CarColor));
    if (TwoColors && M2) M2->material.SetMainColor(Entry(Colors, CarColor2));
}

} // namespace game

using game::MaterialChange;
CREST_COMPONENT(MaterialChange) {
    t.Field("CarColor", &MaterialChange::CarColor);
    t.Field("CarColor2", &MaterialChange::CarColor2);
    t.Field("M1", &MaterialChange::M1);
    t.Field("M2", &MaterialChange::M2);
    t.Field("TwoColors", &MaterialChange::TwoColors);
    t.Field("Colors", &MaterialChange::Colors);
}
