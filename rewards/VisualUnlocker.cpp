/*
 * Draws what an opened case gives and puts it on the win panel. RandomUnlock picks a car, then a
 * kind, then an item still locked for that car; it stores the unlock, has ChangeImage show it and
 * adds a small coin bonus. If that kind has nothing left to unlock for the car, RandomCoins gives
 * a larger coin prize instead. Both coin paths end in PayCoins, and the members keep the latest
 * draw.
 */
#include "rewards/VisualUnlocker.h"

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "garage/DecalBase.h"
#include "garage/VisualLock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "rewards/Case.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
template <class C>
void Show(C* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
// An id outside the list gives an empty name instead of reading past its end.
std::string At(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : std::string();
}
// Reports the amount as earned money for the missions as well as adding it to the balance, so each
// payout must come through here just once.
void PayCoins(int amount) {
    ReportDeed(amount, core::MissionType::EarnMoney, core::MissionCountType::Any);
    core::keys::SetCoins(core::keys::Coins() + amount);
}
} // namespace

// The bounds are inclusive and r starts at 0. With 30 and 70, 0 to 30 is a side vinyl (31 in 100),
// 31 to 70 a roof vinyl (40) and 71 to 99 rims (29). pTop is a running bound, not a share of its
// own, and must not be below pSide.
VisualUnlocker::Kind VisualUnlocker::KindOf(int r, int pSide, int pTop) {
    if (r <= pSide) return Side;
    if (r <= pTop) return Top;
    return Rim;
}

// Of the numbers 0 to 99, 61 give 250, 30 give 500 and 9 give 1000, an average of 392.5 coins.
int VisualUnlocker::BonusCoins(int r) { return r <= 60 ? 250 : r <= 90 ? 500 : 1000; }
// The same bounds with higher amounts average 665 coins.
int VisualUnlocker::PrizeCoins(int r) { return r <= 60 ? 500 : r <= 90 ? 750 : 1500; }

void VisualUnlocker::RandomUnlock() {
    core::SaveStore& prefs = core::Prefs();
    eng::Random& random = eng::Random::Instance();
    // The highest open group: the last open one in opening order.
    OpenedCarsGroop = 0;
    // The loop doesn't stop at a closed group: with groups 0 and 2 open and 1 closed, 2 is chosen.
    // With none open, group 0 stays.
    for (int i = 0; i < int(CarGroops.size()); ++i)
        if (core::keys::CarGroupOpen(i, prefs)) OpenedCarsGroop = i;
    // Holds all car ids of the chosen group; whether the player owns a particular car is not asked
    // here.
    BoughtCars = CarGroops.empty() ? std::vector<int>{} : CarGroops[size_t(OpenedCarsGroop)].carsID;
    // An empty group ends the call before the draw: nothing is unlocked, paid or reported as an
    // opened case.
    if (BoughtCars.empty()) {
        eng::Log::Error("case: car group " + std::to_string(OpenedCarsGroop) + " holds no car");
        return;
    }
    CarID = BoughtCars[size_t(random.Range(0, int(BoughtCars.size())))];

    // The panel may still show the previous win, and ChangeImage only switches its own picture on,
    // so the old ones are hidden first.
    Show(MoneyImage, false);
    Show(TopImage, false);
    Show(SideImage, false);
    Show(RimImage, false);
    RandomNumber.clear();
    lastItem = -1;

    rNum = random.Range(0, 100);
    lastKind = KindOf(rNum, percentSide, percentTop);
    const core::KeyDef& key = lastKind == Side ? core::keys::kSideDecal
                              : lastKind == Top ? core::keys::kTopDecal
                                                : core::keys::kRimsLock;
    const std::vector<int>& ids = lastKind == Side ? side : lastKind == Top ? top : rim;
    // An empty list counts as a set-up error, unlike a list whose items are all unlocked: only the
    // latter leads to the coin prize.
    if (ids.empty()) {
        eng::Log::Error("case: no items of the drawn kind");
    } else {
        // Collects the ids whose saved value for this car is 0, so an unlocked item is not drawn
        // again for it. With ids 1, 2, 3 and 2 already set, the choice is between 1 and 3.
        for (int id : ids)
            if (prefs.GetInt(key.Of(CarID, id)) == 0) RandomNumber.push_back(id);
        if (!RandomNumber.empty()) {
            lastItem = RandomNumber[size_t(random.Range(0, int(RandomNumber.size())))];
            // Stored before ChangeImage, which refreshes the garage's decals and locks at its end.
            prefs.SetInt(key.Of(CarID, lastItem), 1);
            ChangeImage(lastKind, lastItem);
            RandomCoinAdd();
        } else {
            RandomCoins();
        }
    }
    ReportDeed(1, core::MissionType::OpenCase, core::MissionCountType::Any);
}

void VisualUnlocker::ChangeImage(Kind kind, int item) {
    if (CaseScript) CaseScript->Money = false;
    if (CarICON) {
        CarICON->sprite = At(CarICONS, CarID);
        Show(CarICON, true);
    }
    Show(BG, true);
    Show(BG_mon, false);
    if (kind == Rim && RimImage) {
        // Builds the phrase key from the id: item 4 asks for "Rim4".
        RimImage->SetPhrase("Rim" + std::to_string(item));
        Show(RimImage, true);
    } else if (kind == Top && TopImage) {
        TopImage->sprite = At(TopB, item);
        Show(TopImage, true);
    } else if (kind == Side && SideImage) {
        SideImage->sprite = At(SideB, item);
        Show(SideImage, true);
    }
    if (DecalBase* base = DecalBase::Find()) base->UpdateBase();
    VisualLock::UpdateAll();
}

// The bonus on top of an unlocked item; its number is drawn afresh and doesn't depend on rNum.
void VisualUnlocker::RandomCoinAdd() {
    monAdd = BonusCoins(eng::Random::Instance().Range(0, 100));
    if (MoneyTextAdd) MoneyTextAdd->text = core::NumberText(monAdd);
    Show(MoneyImageAdd, true);
    PayCoins(monAdd);
}

void VisualUnlocker::RandomCoins() {
    monAdd = PrizeCoins(eng::Random::Instance().Range(0, 100));
    if (MoneyText) MoneyText->text = core::NumberText(monAdd);
    Show(MoneyImage, true);
    // Hides the item side of the panel, which an earlier ChangeImage and RandomCoinAdd may have
    // left showing.
    Show(MoneyImageAdd, false);
    Show(BG_mon, true);
    Show(CarICON, false);
    Show(BG, false);
    if (CaseScript) CaseScript->Money = true;
    PayCoins(monAdd);
}

} // namespace game

using game::VisualUnlocker;
CREST_COMPONENT(VisualUnlocker) {
    t.Field("percentSide", &VisualUnlocker::percentSide);
    t.Field("percentTop", &VisualUnlocker::percentTop);
    t.Field("CarGroops", &VisualUnlocker::CarGroops);
    t.Field("side", &VisualUnlocker::side);
    t.Field("top", &VisualUnlocker::top);
    t.Field("rim", &VisualUnlocker::rim);
    t.Field("SideB", &VisualUnlocker::SideB);
    t.Field("TopB", &VisualUnlocker::TopB);
    t.Field("CarICONS", &VisualUnlocker::CarICONS);
    t.Field("CaseScript", &VisualUnlocker::CaseScript);
    t.Field("CarICON", &VisualUnlocker::CarICON);
    t.Field("BG", &VisualUnlocker::BG);
    t.Field("BG_mon", &VisualUnlocker::BG_mon);
    t.Field("SideImage", &VisualUnlocker::SideImage);
    t.Field("TopImage", &VisualUnlocker::TopImage);
    t.Field("RimImage", &VisualUnlocker::RimImage);
    t.Field("MoneyImage", &VisualUnlocker::MoneyImage);
    t.Field("MoneyImageAdd", &VisualUnlocker::MoneyImageAdd);
    t.Field("MoneyText", &VisualUnlocker::MoneyText);
    t.Field("MoneyTextAdd", &VisualUnlocker::MoneyTextAdd);
    t.Op("RandomUnlock", &VisualUnlocker::RandomUnlock);
    t.Op("RandomCoinAdd", &VisualUnlocker::RandomCoinAdd);
    t.Op("RandomCoins", &VisualUnlocker::RandomCoins);
}
