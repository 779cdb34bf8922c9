/*
 * Counts garage starts in the save store and opens the invitation or the rating window when its
 * count is reached. Each request has a counter and an "answered" flag; once the flag is nonzero,
 * its counter stands still and Start no longer opens that window. The button operations set the
 * flags, open the configured addresses and hide the windows. The coin bonus is paid by a coroutine
 * after a short wait.
 */
#include "rewards/OpenURL.h"

#include "core/SaveKeys.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/UrlOpener.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
int Get(const core::KeyDef& key) { return core::Prefs().GetInt(key.Of()); }
void Set(const core::KeyDef& key, int value) { core::Prefs().SetInt(key.Of(), value); }
} // namespace

void OpenURL::Start() {
    using namespace core::keys;
    // The invitation at every fourth garage start, the rating request at every ninth.
    if (Get(kaskVKjoin) == 0) {
        // Stored counts 0, 1 and 2 only step up; the start that finds 3 asks and puts the count
        // back to 0.
        if (Get(kopenVkWindow) <= 2) {
            Set(kopenVkWindow, Get(kopenVkWindow) + 1);
        } else {
            AskVkJoin();
            Set(kopenVkWindow, 0);
        }
    }
    if (Get(kaskRate) == 0) {
        // Counted apart from the invitation, so both can fall on one start: with neither answered,
        // the 36th opens both windows.
        if (Get(kopenRatewindow) <= 7) {
            Set(kopenRatewindow, Get(kopenRatewindow) + 1);
        } else {
            AskRate();
            Set(kopenRatewindow, 0);
        }
    }
    // Decided after the possible invitation, so kVKjoin has the last word on the two objects that
    // AskVkJoin may just have shown.
    const bool joined = Get(kVKjoin) != 0;
    Show(bonus, !joined);
    Show(never, !joined);
}

void OpenURL::AskVkJoin() {
    Show(bonus, true);
    Show(never, true);
    Show(VkBonusB, true);
    Show(VkNoBonusB, false);
    Show(VKwindow, true);
}

// The same window without the reward: VkNoBonusB takes the place of VkBonusB.
void OpenURL::OpenVKwindow() {
    Show(bonus, false);
    Show(never, false);
    Show(VkBonusB, false);
    Show(VkNoBonusB, true);
    Show(VKwindow, true);
}

void OpenURL::VKbonus() {
    // The bonus comes with the automatic invitation only, and ends it for good.
    if (Get(core::keys::kaskVKjoin) != 0) return;
    eng::UrlOpener::Open(CommunityPageAddress);
    // Stored before the delayed payment starts, so a second press during the wait stops at the
    // check above and the bonus is paid once.
    Set(core::keys::kaskVKjoin, 1);
    Show(VKwindow, false);
    StartCoroutine(VkMoneyUpdate());
}

eng::Routine OpenURL::VkMoneyUpdate() {
    co_await eng::WaitForSecondsRealtime(kBonusDelay);
    // The balance is read after the wait, so coins won or spent meanwhile are kept: 400 at that
    // moment become 1400.
    core::keys::SetCoins(core::keys::Coins() + kBonus);
    if (NavigationS* nav = NavigationS::Find()) nav->CoinsUpdate();
}

// Sets no flag, so the automatic invitation and its bonus remain available.
void OpenURL::VKnoBonus() { eng::UrlOpener::Open(CommunityPageAddress); }

// Sets the same flag as VKbonus, so refusing also gives up the bonus.
void OpenURL::NeverVKjoin() {
    Set(core::keys::kaskVKjoin, 1);
    Show(VKwindow, false);
}

void OpenURL::AskRate() { Show(RateWindow, true); }

void OpenURL::Rate() {
    Set(core::keys::kaskRate, 1);
    Show(RateWindow, false);
    eng::UrlOpener::Open(StorePageAddress);
}

void OpenURL::NeverRate() {
    Set(core::keys::kaskRate, 1);
    Show(RateWindow, false);
}

// Closes without an answer: no flag or counter changes, and the requests come round again.
void OpenURL::CloseWindows() {
    Show(VKwindow, false);
    Show(RateWindow, false);
}

} // namespace game

using game::OpenURL;
CREST_COMPONENT(OpenURL) {
    t.Field("VKwindow", &OpenURL::VKwindow);
    t.Field("bonus", &OpenURL::bonus);
    t.Field("never", &OpenURL::never);
    t.Field("VkBonusB", &OpenURL::VkBonusB);
    t.Field("VkNoBonusB", &OpenURL::VkNoBonusB);
    t.Field("RateWindow", &OpenURL::RateWindow);
    t.Field("StorePageAddress", &OpenURL::StorePageAddress);
    t.Field("CommunityPageAddress", &OpenURL::CommunityPageAddress);
    t.Op("AskVkJoin", &OpenURL::AskVkJoin);
    t.Op("AskRate", &OpenURL::AskRate);
    t.Op("NeverRate", &OpenURL::NeverRate);
    t.Op("NeverVKjoin", &OpenURL::NeverVKjoin);
    t.Op("OpenVKwindow", &OpenURL::OpenVKwindow);
    t.Op("VKnoBonus", &OpenURL::VKnoBonus);
    t.Op("VKbonus", &OpenURL::VKbonus);
    t.Op("Rate", &OpenURL::Rate);
    t.Op("CloseWindows", &OpenURL::CloseWindows);
}
