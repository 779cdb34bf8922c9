#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/HouseAd.h"
#include "platform/HouseAdverts.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "tests/platform/TestScenes.h"

namespace {

// A world with a bare house-advert screen: skip control, close control.
struct AdWorld {
    testing_support::DataDir data;
    eng::World world;
    eng::HouseAdverts ads;
    std::vector<eng::ShowResult> results;

    AdWorld() {
        data.Template("ads/HouseAd", R"({"name": "HouseAd",
            "components": [{"type": "HouseAd", "fields": {"AdSkip": "AdSkip", "AdClose": "AdClose"}}],
            "children": [{"name": "AdSkip", "active": false}, {"name": "AdClose"}]})");
        world.loader().SetDataDir(data.path());
        data.Scene("Empty", R"({"objects": []})");
        world.SetBuildList({"Empty"});
        world.LoadSceneNow("Empty");
        eng::HouseAdverts::SetAdSeconds(15.0f);
    }
    eng::HouseAd* Showing() {
        auto* o = world.Find("HouseAd");
        return o ? o->GetComponent<eng::HouseAd>() : nullptr;
    }
    void Show() {
        ads.Show("rewardedVideo", [this](eng::ShowResult r) { results.push_back(r); });
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) world.Frame(0.1f);
    }
};

TEST(HouseAdverts, NotReadyBeforeInitialisingAndWhileShowing) {
    AdWorld w;
    EXPECT_FALSE(w.ads.IsReady("rewardedVideo"));
    w.Show();
    ASSERT_EQ(w.results.size(), 1u);
    EXPECT_EQ(w.results[0], eng::ShowResult::Failed);

    w.ads.Initialize("test-game", true);
    EXPECT_EQ(w.ads.gameId(), "test-game");
    EXPECT_TRUE(w.ads.IsReady("rewardedVideo"));
    w.Show();
    w.Run(0.2f);
    EXPECT_FALSE(w.ads.IsReady("rewardedVideo"));
    w.Show(); // a second request while one is on screen
    EXPECT_EQ(w.results.back(), eng::ShowResult::Failed);
}

// Each way an advert can end, and what it reports, once.
TEST(HouseAdverts, EachEndReportsHonestlyOnce) {
    struct Case {
        const char* what;
        float watch;              // seconds before the action
        void (*act)(eng::HouseAd&); // nullptr: let it run
        std::optional<eng::ShowResult> result;
    } cases[] = {
        {"watched to the end", 16.0f, nullptr, eng::ShowResult::Finished},
        {"closed early", 3.0f, [](eng::HouseAd& ad) { ad.Close(); }, eng::ShowResult::Skipped},
        {"skipped after five seconds", 6.0f, [](eng::HouseAd& ad) { ad.Skip(); }, eng::ShowResult::Skipped},
        {"skip pressed before it is offered", 2.0f, [](eng::HouseAd& ad) { ad.Skip(); }, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AdWorld w;
        w.ads.Initialize("test-game", true);
        w.Show();
        w.Run(k.watch);
        if (k.act) {
            eng::HouseAd* ad = w.Showing();
            ASSERT_NE(ad, nullptr);
            EXPECT_EQ(ad->AdSkip->activeSelf(), k.watch >= 5.0f);
            k.act(*ad);
        }
        w.Run(0.2f);
        if (k.result) {
            ASSERT_EQ(w.results.size(), 1u);
            EXPECT_EQ(w.results[0], *k.result);
            EXPECT_EQ(w.Showing(), nullptr);
            EXPECT_TRUE(w.ads.IsReady("rewardedVideo"));
        } else {
            EXPECT_TRUE(w.results.empty());
            EXPECT_NE(w.Showing(), nullptr);
        }
        w.Run(20.0f);
        EXPECT_EQ(w.results.size(), 1u);
    }
}

TEST(HouseAdverts, AnAdvertGoneWithItsSceneWasNotWatched) {
    AdWorld w;
    w.ads.Initialize("test-game", true);
    w.Show();
    w.Run(1.0f);
    w.world.LoadSceneNow("Empty");
    ASSERT_EQ(w.results.size(), 1u);
    EXPECT_EQ(w.results[0], eng::ShowResult::Skipped);
}

TEST(HouseAdverts, TheLengthComesFromTheCommandLine) {
    AdWorld w;
    w.ads.Initialize("test-game", true);
    eng::HouseAdverts::SetAdSeconds(3.0f);
    w.Show();
    w.Run(3.3f);
    ASSERT_EQ(w.results.size(), 1u);
    EXPECT_EQ(w.results[0], eng::ShowResult::Finished);
    eng::HouseAdverts::SetAdSeconds(-1.0f); // refused
    EXPECT_FLOAT_EQ(eng::HouseAdverts::AdSeconds(), 3.0f);
    eng::HouseAdverts::SetAdSeconds(eng::HouseAdverts::kDefaultSeconds);
}

} // namespace
