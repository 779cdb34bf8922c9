#include "garage/UpgradeInfo.h"

#include <cstdio>
#include <string>

#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "garage/UpgradeKinds.h"
#include "platform/Reflect.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "vehicle/CarUpgrades.h"

namespace game {

namespace {
std::string Whole(float v) { return core::NumberText(v); }

std::string Hundredths(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}
} // namespace

void UpgradeInfo::Refresh(int carId) {
    if (Kind < 0 || Kind >= kUpgradeKinds) return;
    const UpgradeKind kind = kPanelKinds[Kind];
    const int level = core::keys::UpgradeLevel(carId, kind);
    for (size_t i = 0; i < Segments.size(); ++i) {
        if (!Segments[i]) continue;
        const int step = int(i);
        Segments[i]->color = step < level ? FilledColor : step == level ? NextColor : EmptyColor;
    }
    if (LevelStep) {
        LevelStep->SetPhrase(level >= kMaxUpgradeLevel ? "" : "UpgLevelStep");
        LevelStep->SetArguments({std::to_string(level), std::to_string(level + 1)});
    }
    if (Price) Price->text = core::NumberText(core::keys::UpgradePrice(carId, kind));
    if (!Effect) return;
    const CarUpgrades* table = CarUpgrades::Instance();
    const Upgrades* r = table ? table->Record(carId, false) : nullptr;
    if (!r) {
        Effect->SetPhrase("");
        return;
    }
    const bool top = level >= kMaxUpgradeLevel;
    auto show = [&](const char* phrase, float min, float max, std::string (*format)(float)) {
        const float now = Upgrades::Tuned(min, max, level);
        Effect->SetPhrase(std::string(phrase) + (top ? "Top" : ""));
        if (top)
            Effect->SetArguments({format(now)});
        else
            Effect->SetArguments({format(now), format(Upgrades::Tuned(min, max, level + 1))});
    };
    switch (kind) {
    case UpgradeKind::Engine: show("UpgEffectEngine", r->TopSpeedMIN, r->TopSpeedMAX, Whole); break;
    case UpgradeKind::Accel: show("UpgEffectAccel", r->TorqueMIN, r->TorqueMAX, Whole); break;
    case UpgradeKind::Suspention: show("UpgEffectSuspention", r->SpringMIN, r->SpringMAX, Whole); break;
    case UpgradeKind::Wheels: show("UpgEffectWheels", r->StiffnessMIN, r->StiffnessMAX, Hundredths); break;
    }
}

} // namespace game

using game::UpgradeInfo;
CREST_COMPONENT(UpgradeInfo) {
    t.Field("Kind", &UpgradeInfo::Kind);
    t.Field("Segments", &UpgradeInfo::Segments);
    t.Field("Effect", &UpgradeInfo::Effect);
    t.Field("LevelStep", &UpgradeInfo::LevelStep);
    t.Field("Price", &UpgradeInfo::Price);
    t.Field("FilledColor", &UpgradeInfo::FilledColor);
    t.Field("NextColor", &UpgradeInfo::NextColor);
    t.Field("EmptyColor", &UpgradeInfo::EmptyColor);
}
