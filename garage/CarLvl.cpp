#include "garage/CarLvl.h"

#include <string>

#include "core/SaveStore.h"
#include "garage/UpgradeKinds.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The lock marker names the car level that opens the next step.
void SayNeededLevel(eng::GameObject* lock, int level) {
    if (!lock) return;
    std::vector<eng::LocalizedText*> labels;
    lock->GetComponentsInChildren(labels, true);
    for (eng::LocalizedText* label : labels) label->SetArgument(0, std::to_string(level));
}
} // namespace

CarLvl* CarLvl::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<CarLvl>(true); // the panel is often hidden
}

int CarLvl::ShowroomCarId() const {
    if (NS) return NS->CurrentIDcar;
    if (NavigationS* nav = NavigationS::Find()) return nav->CurrentIDcar;
    return CurrentCar;
}

void CarLvl::UpdateCarLevel() {
    CurrentCar = ShowroomCarId();
    const int points = core::keys::CarLevelPoints(CurrentCar);
    float low = 0.0f, high = 1.0f;
    const int last = int(LevelUpList.size()) - 1;
    // Not stopping early: the last threshold reached wins.
    for (int i = 0; i <= last; ++i) {
        if (points < LevelUpList[size_t(i)]) continue;
        CurrentCarLvl = i;
        if (i == last) {
            low = float(LevelUpList[size_t(i)] - 1);
            high = float(LevelUpList[size_t(i)]);
        } else {
            low = float(LevelUpList[size_t(i)]);
            high = float(LevelUpList[size_t(i) + 1]);
        }
    }
    if (CarLvl_slider) {
        CarLvl_slider->minValue = low;
        CarLvl_slider->maxValue = high;
        CarLvl_slider->SetValueWithoutNotify(float(points));
        CarLvl_slider->Refresh();
    }
    if (CarLvl_num) CarLvl_num->text = std::to_string(CurrentCarLvl);
    if (CarLvl_next) {
        const bool top = CurrentCarLvl >= last;
        CarLvl_next->SetPhrase(top ? "CarLevelTop" : "CarLevelNext");
        if (!top) {
            const int next = LevelUpList[size_t(CurrentCarLvl) + 1];
            CarLvl_next->SetArguments({std::to_string(next > points ? next - points : 0),
                                       std::to_string(CurrentCarLvl + 1)});
        }
    }
}

void CarLvl::UpdateUpgradeScreen() {
    core::SaveStore& prefs = core::Prefs();
    const int car = ShowroomCarId();
    struct Row {
        UpgradeKind kind;
        eng::GameObject* button;
        eng::GameObject* lock;
    } rows[] = {{UpgradeKind::Engine, EngineButton, EngineLock},
                {UpgradeKind::Accel, AccelButton, AccelLock},
                {UpgradeKind::Suspention, SuspentionButton, SuspentionLock},
                {UpgradeKind::Wheels, WheelsButton, WheelsLock}};
    for (const Row& row : rows) {
        const int level = core::keys::UpgradeLevel(car, row.kind, prefs);
        const bool open = level < CurrentCarLvl || (level == kMaxUpgradeLevel && CurrentCarLvl == kMaxUpgradeLevel);
        Show(row.button, open);
        Show(row.lock, !open);
        if (!open) SayNeededLevel(row.lock, level + 1);
    }
}

} // namespace game

using game::CarLvl;
CREST_COMPONENT(CarLvl) {
    t.Field("NS", &CarLvl::NS);
    t.Field("CarLvl_slider", &CarLvl::CarLvl_slider);
    t.Field("CarLvl_num", &CarLvl::CarLvl_num);
    t.Field("CarLvl_next", &CarLvl::CarLvl_next);
    t.Field("CurrentCar", &CarLvl::CurrentCar);
    t.Field("CurrentCarLvl", &CarLvl::CurrentCarLvl);
    t.Field("LevelUpList", &CarLvl::LevelUpList);
    t.Field("EngineLock", &CarLvl::EngineLock);
    t.Field("AccelLock", &CarLvl::AccelLock);
    t.Field("SuspentionLock", &CarLvl::SuspentionLock);
    t.Field("WheelsLock", &CarLvl::WheelsLock);
    t.Field("EngineButton", &CarLvl::EngineButton);
    t.Field("AccelButton", &CarLvl::AccelButton);
    t.Field("SuspentionButton", &CarLvl::SuspentionButton);
    t.Field("WheelsButton", &CarLvl::WheelsButton);
    t.Op("UpdateCarLevel", &CarLvl::UpdateCarLevel);
    t.Op("UpdateUpgradeScreen", &CarLvl::UpdateUpgradeScreen);
}
