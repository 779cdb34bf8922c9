#include "garage/CarStats.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "garage/UpgradeKinds.h"
#include "platform/Reflect.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIImage.h"
#include "vehicle/CarUpgrades.h"

namespace game {

namespace {
struct Range {
    float Upgrades::*min;
    float Upgrades::*max;
};

// The range each upgrade kind moves, in the order of kPanelKinds.
constexpr Range kRanges[kUpgradeKinds] = {{&Upgrades::TopSpeedMIN, &Upgrades::TopSpeedMAX},
                                          {&Upgrades::TorqueMIN, &Upgrades::TorqueMAX},
                                          {&Upgrades::SpringMIN, &Upgrades::SpringMAX},
                                          {&Upgrades::StiffnessMIN, &Upgrades::StiffnessMAX}};
constexpr const char* kValuePhrases[kUpgradeKinds] = {"StatValueEngine", "StatValueAccel", "StatValueSuspention",
                                                      "StatValueWheels"};

std::string ValueText(int kind, float v) {
    if (kPanelKinds[kind] != UpgradeKind::Wheels) return core::NumberText(v);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}

template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i < int(list.size()) ? list[size_t(i)] : nullptr;
}

void Fill(eng::UIImage* bar, float value, float best) {
    if (bar) bar->fillAmount = best > 0.0f ? std::clamp(value / best, 0.0f, 1.0f) : 0.0f;
}
} // namespace

void CarStats::Refresh(int carId, int groupId) {
    if (ClassName) ClassName->SetPhrase(groupId >= 0 ? "CarClass" + std::to_string(groupId) : std::string());
    const CarUpgrades* table = CarUpgrades::Instance();
    const Upgrades* r = table ? table->Record(carId, false) : nullptr;
    for (int k = 0; k < kUpgradeKinds; ++k) {
        eng::LocalizedText* value = At(Values, k);
        if (!r) {
            // A car the table does not know: nothing to tell rather than made-up figures.
            if (value) value->SetPhrase("");
            Fill(At(Bars, k), 0.0f, 0.0f);
            Fill(At(Reach, k), 0.0f, 0.0f);
            continue;
        }
        const Range range = kRanges[k];
        // Levels past the top only come from a damaged store; they count as the top.
        const int level = std::clamp(core::keys::UpgradeLevel(carId, kPanelKinds[k]), 0, kMaxUpgradeLevel);
        const float now = Upgrades::Tuned(r->*range.min, r->*range.max, level);
        const float top = Upgrades::Tuned(r->*range.min, r->*range.max, kMaxUpgradeLevel);
        float best = 0.0f;
        for (const Upgrades& car : table->Cars)
            best = std::max({best, car.*range.min, car.*range.max});
        if (value) {
            value->SetPhrase(kValuePhrases[k]);
            value->SetArguments({ValueText(k, now)});
        }
        Fill(At(Bars, k), now, best);
        Fill(At(Reach, k), std::max(now, top), best);
    }
}

} // namespace game

using game::CarStats;
CREST_COMPONENT(CarStats) {
    t.Field("ClassName", &CarStats::ClassName);
    t.Field("Values", &CarStats::Values);
    t.Field("Bars", &CarStats::Bars);
    t.Field("Reach", &CarStats::Reach);
}
