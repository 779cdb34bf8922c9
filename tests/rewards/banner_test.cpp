/*
 * Runs the banner component against the house advert service in a small world and checks when its
 * banner shows. BannerScene makes its own store and advert service the current ones, then loads an
 * empty scene from a temporary set of templates. Carry adds a banner object and runs frames, after
 * which the test asks the service, and once the world, what is shown.
 */
#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "platform/AdvertService.h"
#include "platform/GameObject.h"
#include "platform/HouseAdverts.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "rewards/Ads_Baner.h"
#include "tests/platform/TestScenes.h"

namespace {

// A scene with a banner object, on the house adverts.
struct BannerScene {
    testing_support::DataDir data;
    core::SaveStore store;
    eng::World world;
    eng::HouseAdverts ads;

    BannerScene() {
        core::SaveStore::SetCurrent(&store);
        eng::AdvertService::SetInstance(&ads);
        data.Template("ads/HouseAd", R"({"name": "HouseAd", "components": [{"type": "HouseAd"}]})");
        data.Template("ads/HouseBanner", R"({"name": "HouseBanner"})");
        data.Scene("Result", R"({"objects": []})");
        world.loader().SetDataDir(data.path());
        world.SetBuildList({"Result"});
        world.LoadSceneNow("Result");
        ads.Initialize("test-game", true);
    }
    ~BannerScene() {
        eng::AdvertService::SetInstance(nullptr);
        core::SaveStore::SetCurrent(nullptr);
    }
    void Carry(bool inMenu) {
        eng::GameObject& o = world.CreateObject("Banner");
        // Kept inactive until inMenu is set, so the flag is in place when the object becomes
        // active.
        o.SetActive(false);
        o.AddComponent<game::Ads_Baner>().inMenu = inMenu;
        o.SetActive(true);
        // 90 frames of 1/60 s give the banner 1.5 s to appear or go.
        for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60.0f);
    }
};

TEST(Banner, ShownUnlessSwitchedOffAndHiddenInTheMenu) {
    {
        BannerScene s;
        s.Carry(false);
        EXPECT_TRUE(s.ads.bannerShown());
        EXPECT_NE(s.world.Find("HouseBanner"), nullptr);
        s.Carry(true); // the garage: no banner there
        EXPECT_FALSE(s.ads.bannerShown());
    }
    {
        BannerScene s;
        // Despite the key's name, 1 switches the banner off.
        s.store.SetInt("AdsOn", 1);
        s.Carry(false);
        EXPECT_FALSE(s.ads.bannerShown());
        // The interstitial is not the banner: it still shows.
        EXPECT_TRUE(s.ads.IsReady("video"));
    }
}

} // namespace
