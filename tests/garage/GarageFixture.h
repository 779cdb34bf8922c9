#pragma once
// A garage built in code: car templates in a throw-away data folder, the
// garage controller with its buttons and labels, and a daily-mission manager.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TestScenes.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "garage/NavigationS.h"
#include "garage/PriceList.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"

struct CarSpec {
    int group;
    int price;
    std::string children = ""; // JSON list of the model's children, when a test needs them
};

class GarageTest : public ::testing::Test {
protected:
    void SetUp() override { core::SaveStore::SetCurrent(&store); }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }

    // Writes one car template per entry (car id = position) and builds the
    // garage; `start` runs the start-up too (the first frame).
    void Build(const std::vector<CarSpec>& cars, bool start = true) {
        for (size_t i = 0; i < cars.size(); ++i) {
            data.Template("cars/T" + std::to_string(i),
                          R"({"name": "Car)" + std::to_string(i) + R"(", "tag": "Player", "components": [
                                {"type": "CarGrID", "fields": {"CarID": )" + std::to_string(i) +
                              R"(, "CarGroupID": )" + std::to_string(cars[i].group) + "}}]" +
                              (cars[i].children.empty() ? "" : ", \"children\": " + cars[i].children) + "}");
        }
        world.loader().SetDataDir(data.path());
        daily = &world.CreateObject("Daily").AddComponent<game::DailyMissionsManager>();
        carrier = &world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();

        spawn = &world.CreateObject("SpawnPoint");
        spawn->transform().localPosition = {1.0f, 2.0f, 3.0f};
        buy = &world.CreateObject("BuyButton");
        startButton = &world.CreateObject("StartButton");
        locked = &world.CreateObject("LockedButton");
        shop = &world.CreateObject("ShopPanel");
        shop->SetActive(false);
        price = &world.CreateObject("Price").AddComponent<eng::Text>();
        coins = &world.CreateObject("Coins").AddComponent<eng::Text>();

        scripts = &world.CreateObject("_Scripts");
        scripts->SetActive(false); // fields first, then Awake
        prices = &scripts->AddComponent<game::PriceList>();
        for (size_t i = 0; i < cars.size(); ++i) {
            game::Price p;
            p.CarPrice = cars[i].price;
            prices->Prices.push_back(p);
        }
        nav = &scripts->AddComponent<game::NavigationS>();
        map = &scripts->AddComponent<game::MapNavigation>();
        for (size_t i = 0; i < cars.size(); ++i) nav->CarsMenu.push_back({"cars/T" + std::to_string(i)});
        nav->SpawnPoint = spawn;
        nav->BuyButton = buy;
        nav->StartButton = startButton;
        nav->LockedButton = locked;
        nav->ShopPanel = shop;
        nav->CarPrice = price;
        nav->Coins = coins;
        scripts->SetActive(true);
        if (start) Frame();
    }

    void Frame() { world.Frame(1.0f / 60.0f); }

    std::vector<eng::GameObject*> Showroom() const { return world.FindGameObjectsWithTag("CarMenu"); }
    int ShownId() const {
        auto cars = Showroom();
        if (cars.size() != 1) return -1;
        return nav->showroomCar() == cars[0] ? nav->CurrentIDcar : -2;
    }
    bool Shown(eng::GameObject* o) const { return o->activeSelf(); }

    // The buttons and the price label as one word: B(uy), S(tart), L(ocked), P(rice).
    std::string Buttons() const {
        std::string s;
        if (Shown(buy)) s += 'B';
        if (Shown(startButton)) s += 'S';
        if (Shown(locked)) s += 'L';
        if (price->gameObject().activeSelf()) s += 'P';
        return s;
    }

    int Pref(const std::string& key) const { return store.GetInt(key); }

    core::SaveStore store;
    testing_support::DataDir data;
    eng::World world;
    game::DailyMissionsManager* daily = nullptr;
    game::MissionsManager* carrier = nullptr;
    eng::GameObject* spawn = nullptr;
    eng::GameObject* buy = nullptr;
    eng::GameObject* startButton = nullptr;
    eng::GameObject* locked = nullptr;
    eng::GameObject* shop = nullptr;
    eng::Text* price = nullptr;
    eng::Text* coins = nullptr;
    eng::GameObject* scripts = nullptr;
    game::PriceList* prices = nullptr;
    game::NavigationS* nav = nullptr;
    game::MapNavigation* map = nullptr;
};

// Lines the debug log wrote while it lived.
class LogCapture {
public:
    LogCapture() : path_(std::filesystem::temp_directory_path() / ("crest-garage-log-" + std::to_string(::getpid()))) {
        eng::Log::OpenFile(path_);
    }
    ~LogCapture() {
        eng::Log::CloseFile();
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    int Count(const std::string& line) const {
        std::ifstream in(path_);
        std::string l;
        int n = 0;
        while (std::getline(in, l)) n += l == line;
        return n;
    }

private:
    std::filesystem::path path_;
};
