/*
 * Follows a race from the level map to the moment the clock starts. Preparing a level hands its
 * numbers to the carrier and the daily missions, writes weather and ground to the store, and sets
 * the race button by the car restriction. The later tests draw the rivals' times, dress their
 * markers, cross the start line and spawn the chosen car. Data passes between these stages mostly
 * through the save store and the carrier, so the tests fill those first and then read back what
 * was written.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include <unistd.h>

#include "RaceFixture.h"
#include "progression/CarDependIcons.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Button.h"
#include "race/MedalArt.h"
#include "race/OponentSpriteChanger.h"
#include "race/StartLevel.h"
#include "race/CupRules.h"
#include "race/StartLine.h"
#include "platform/ui/UIImage.h"
#include "vehicle/m2DCarControll.h"
#include "progression/levelControl.h"

using racetest::RaceFixture;

namespace {
// The level map's pieces that PrepareLevel talks to.
struct MapFixture : RaceFixture {
    game::levelControl* level = nullptr;
    eng::Button* raceButton = nullptr;
    eng::UIImage* raceImage = nullptr;
    eng::LocalizedText* description = nullptr;
    eng::LocalizedText* argument = nullptr;
    game::CarDependIcons* icons = nullptr;
    eng::UIImage* icon0 = nullptr;
    eng::UIImage* icon1 = nullptr;

    MapFixture() {
        // The carrier starts with zeros, so a 12, 13 or 300 found in it later can only have come
        // from the level.
        Carrier(0, 0, 0);
        Daily(core::MissionType::CompliteTrack, core::MissionType::DestroyCar, core::MissionType::EarnMoney);
        eng::GameObject& start = Object("StartRace");
        start.tag = "StartRace";
        raceButton = &start.AddComponent<eng::Button>();
        raceImage = &start.AddComponent<eng::UIImage>();
        Label("Description", nullptr);
        description = &world.Find("Description")->AddComponent<eng::LocalizedText>();
        Label("Description_Arg", nullptr);
        argument = &world.Find("Description_Arg")->AddComponent<eng::LocalizedText>();
        eng::GameObject& strip = Object("CarIcons");
        icons = &strip.AddComponent<game::CarDependIcons>();
        icons->CarIcons = {"cars/icon0", "cars/icon1", "cars/icon2", "cars/icon3", "cars/icon4", "cars/icon5"};
        icons->CarIcon0 = &Object("CarIcon0", &strip);
        icon0 = &icons->CarIcon0->AddComponent<eng::UIImage>();
        icons->CarIcon1 = &Object("CarIcon1", &strip);
        icon1 = &icons->CarIcon1->AddComponent<eng::UIImage>();
        // A frame of zero length lets the pieces above start before the level is added. The level
        // itself has had no frame yet when a test receives the fixture.
        world.Frame(0.0f);
        level = &Object("Level12").AddComponent<game::levelControl>();
        level->Level = core::levelNames::Port;
        // The type number and the level number differ on purpose of the checks: the scene name is
        // built from the 3, while the record and medal keys use the 12.
        level->TypeLevelNum = 3;
        level->levelNum = 12;
        level->NextLevel = 13;
        level->Reward = 300;
    }
};
} // namespace

TEST(LevelPreparation, HandsTheLevelOver) {
    MapFixture f;
    // Both flags are set as if a mission had been prepared before; a plain level has to clear
    // them, or the coming race would be judged as a mission.
    f.carrier->LastMission = true;
    f.carrier->MissionLevel = true;
    f.level->PrepareLevel();
    EXPECT_EQ(f.carrier->CurrentLevel, 12);
    EXPECT_EQ(f.carrier->NextLevelToOpen, 13);
    EXPECT_EQ(f.carrier->RevardMoney, 300);
    EXPECT_FALSE(f.carrier->LastMission);
    EXPECT_FALSE(f.carrier->MissionLevel);
    EXPECT_EQ(f.daily->level, "Port");
    // World name plus type number gives the scene, Port and 3, and the level number 12 plays no
    // part.
    EXPECT_EQ(game::levelControl::SceneName(f.level->Level, f.level->TypeLevelNum), "Port3");
    EXPECT_TRUE(f.raceButton->interactable);
    EXPECT_EQ(f.raceImage->color, eng::Color(155, 191, 40, 255));
}

TEST(LevelPreparation, ShowsTheRecordOrNone) {
    MapFixture f;
    f.level->PrepareLevel();
    // No record has been stored yet, and that alone selects this phrase.
    EXPECT_EQ(f.argument->phrase, "NoRecordTime");
    EXPECT_EQ(f.description->phrase, "");
    f.store.SetFloat("TimeRecordLevel12", 83.5f);
    f.level->PrepareLevel();
    EXPECT_EQ(f.argument->phrase, "RecordTime");
    // 83.5 seconds is 1 minute, 23 seconds and 500 milliseconds. The time travels as an argument
    // beside the phrase key, so the wording can be translated without touching the number.
    EXPECT_EQ(f.argument->arguments, (std::vector<std::string>{"01:23:500"}));
}

TEST(LevelPreparation, WeatherAndGround) {
    struct Case {
        core::SkyBoxSet sky;
        core::Weather weather;
        core::LevelTypeForPaticles ground;
        int wather, particles;
        const char* type;
    } cases[] = {
        {core::SkyBoxSet::Sunn, core::Weather::Sunny, core::LevelTypeForPaticles::Dirt, 0, 0, "Dirt"},
        {core::SkyBoxSet::Rain, core::Weather::Rain, core::LevelTypeForPaticles::Gravi, 1, 1, "Gravi"},
        {core::SkyBoxSet::Sunn, core::Weather::Snow, core::LevelTypeForPaticles::Snow, 0, 2, "Snow"},
    };
    // Sky, particles and ground are stored separately. The third case shows it: a sunny sky stays
    // 0 while the particles are 2 and the ground is Snow.
    for (const auto& c : cases) {
        MapFixture f;
        f.level->Sky = c.sky;
        f.level->WeatherParticles = c.weather;
        f.level->TypeParticles = c.ground;
        f.level->PrepareLevel();
        EXPECT_EQ(f.store.GetInt("Wather"), c.wather);
        EXPECT_EQ(f.store.GetInt("WatherParticles"), c.particles);
        EXPECT_EQ(f.store.GetString("LevelType"), c.type);
    }
}

TEST(LevelPreparation, RandomSkyDecidesWeatherAndGround) {
    MapFixture f;
    f.level->Sky = core::SkyBoxSet::Random;
    // The level's own weather and ground are set to Snow, a value the random branch must override,
    // so leftovers from these fields would fail the checks below.
    f.level->WeatherParticles = core::Weather::Snow;
    f.level->TypeParticles = core::LevelTypeForPaticles::Snow;
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        f.level->PrepareLevel();
        const int sky = f.store.GetInt("Wather");
        seen.insert(sky);
        // One draw settles all three values: sky 1 brings particles 1 and Gravi, sky 0 brings
        // particles 0 and Dirt.
        EXPECT_EQ(f.store.GetInt("WatherParticles"), sky);
        EXPECT_EQ(f.store.GetString("LevelType"), sky == 1 ? "Gravi" : "Dirt");
    }
    // Both skies have to turn up within the 64 preparations. With even odds, missing one of them
    // would have a chance of 2 in 2^64.
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST(LevelPreparation, CarRestrictionUntilTheFirstFinish) {
    struct Case {
        const char* name;
        std::vector<int> admitted;
        int car;
        float record;
        bool allowed;
        const char* icon0;  // nullptr: hidden
        const char* icon1;
    } cases[] = {
        {"car 3 on a level for cars 2 and 5", {2, 5}, 3, 0.0f, false, "cars/icon2", "cars/icon5"},
        {"car 5 on a level for cars 2 and 5", {2, 5}, 5, 0.0f, true, nullptr, nullptr},
        {"car 2 is the first admitted car", {2, 5}, 2, 0.0f, true, nullptr, nullptr},
        {"one admitted car", {4}, 1, 0.0f, false, "cars/icon4", nullptr},
        {"after the first finish any car", {2, 5}, 3, 71.0f, true, nullptr, nullptr},
        {"an empty list admits every car", {}, 3, 0.0f, true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFixture f;
        f.store.SetInt("CurrentCar", c.car);  // no garage here: the car chosen to race
        // A stored record of 0 counts as never finished, so the restriction still applies in those
        // cases.
        f.store.SetFloat("TimeRecordLevel12", c.record);
        f.level->CarDependList = c.admitted;
        f.level->PrepareLevel();
        // This flag follows the record alone. It is true even for the empty list, where every car
        // is still admitted.
        EXPECT_EQ(f.level->CarDepend, c.record == 0.0f);
        EXPECT_EQ(f.level->NeedOtherCar, !c.allowed);
        EXPECT_EQ(f.raceButton->interactable, c.allowed);
        EXPECT_EQ(f.raceImage->color, c.allowed ? eng::Color(155, 191, 40, 255) : eng::Color(175, 175, 175, 255));
        if (!c.allowed) {
            EXPECT_EQ(f.description->phrase, "OtherCar");
            // The argument is blanked with a single space, not an empty string, so the comparison
            // must use the space too.
            EXPECT_EQ(f.argument->phrase, " ");
        }
        // The icons name the admitted cars only when the current one is refused. Cars {2, 5} with
        // car 3 show icon2 and icon5, the list {4} fills just the first icon, and an admitted car
        // hides both.
        EXPECT_EQ(f.icons->CarIcon0->activeSelf(), c.icon0 != nullptr);
        EXPECT_EQ(f.icons->CarIcon1->activeSelf(), c.icon1 != nullptr);
        if (c.icon0) {
            EXPECT_EQ(f.icon0->sprite, c.icon0);
        }
        if (c.icon1) {
            EXPECT_EQ(f.icon1->sprite, c.icon1);
        }
    }
}

// The map button wears the best medal won on its level; a level never
// finished, or a stored value out of range, shows none.
TEST(LevelPreparation, TheButtonShowsTheStoredMedal) {
    struct Case {
        int stored;
        const char* picture;  // nullptr: hidden
    } cases[] = {{0, nullptr},
                 {1, "art/medals/Bronze"},
                 {2, "art/medals/Silver"},
                 {3, "art/medals/Gold"},
                 {4, "art/medals/Platina"},
                 {7, nullptr},
                 {-2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MapFixture f;
        eng::GameObject& medal = f.Object("Medal", &f.level->gameObject());
        auto& image = medal.AddComponent<eng::UIImage>();
        f.level->MedalIcon = &medal;
        f.store.SetInt("MedalLevel12", c.stored);
        // The medal is chosen here and not by PrepareLevel, so the icon and the stored value must
        // both be in place before this frame.
        f.world.Frame(0.0f);  // the button's start
        EXPECT_EQ(medal.activeSelf(), c.picture != nullptr);
        if (c.picture) {
            EXPECT_EQ(image.sprite, c.picture);
            core::NededMedal grade{};
            // Stops the test if the stored number has no grade, since the next check would
            // otherwise compare against the default one.
            ASSERT_TRUE(game::MedalArt::FromStored(c.stored, grade));
            EXPECT_EQ(image.sprite, game::MedalArt::PictureOf(grade)) << "the painted picture of that grade";
        }
    }
}

// In the garage the car on show decides, not the car last chosen to race.
TEST(LevelPreparation, CarRestrictionAsksTheCarOnShow) {
    struct Case {
        int shown, chosen;
        // The two cases mirror each other, so a check that read the stored car instead of the
        // shown one would fail both.
        bool allowed;
    } cases[] = {{5, 3, true}, {3, 5, false}};
    for (const auto& c : cases) {
        MapFixture f;
        f.store.SetInt("CurrentCar", c.chosen);
        eng::GameObject& shown = f.Object("ShowroomCar");
        shown.tag = "CarMenu";
        // The car's number sits on a child of the tagged object, so the lookup has to reach below
        // the tag.
        f.Object("Body", &shown).AddComponent<game::m2DCarControll>().CarID = c.shown;
        f.level->CarDependList = {2, 5};
        f.level->PrepareLevel();
        EXPECT_EQ(f.level->NeedOtherCar, !c.allowed) << "car " << c.shown << " on show";
        EXPECT_EQ(f.raceButton->interactable, c.allowed);
    }
}

TEST(OponentTimes, DrawnAroundTheRecordOrBetweenTheMedalTimes) {
    struct Case {
        const char* name;
        float record;
        bool boss;
        float platina, gold, bronze;
        float low, high;
    } cases[] = {
        {"record", 60.0f, false, 50.0f, 60.0f, 80.0f, 55.0f, 75.0f},
        {"record, boss", 60.0f, true, 50.0f, 60.0f, 80.0f, 59.0f, 70.0f},
        // A cup level never finished: the rivals race the medal times, so a
        // good first run can win.
        {"no record", 0.0f, false, 47.9f, 53.4f, 71.7f, 53.4f, 71.7f},
        {"no record, boss", 0.0f, true, 47.9f, 53.4f, 71.7f, 47.9f, 53.4f},
        {"no record, no medal times", 0.0f, false, 0.0f, 0.0f, 0.0f, -5.0f, 15.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A record of 60 gives 60 - 5 = 55 to 60 + 15 = 75, and for a boss 60 - 1 = 59 to 60 + 10
        // = 70. Without a record the range is gold to bronze, or platina to gold for a boss. With
        // no medal times either, the same -5 and +15 are applied to zero.
        const game::CupRules::TimeRange range = game::CupRules::OponentTimes(c.record, c.boss, c.platina, c.gold, c.bronze);
        EXPECT_FLOAT_EQ(range.min, c.low);
        EXPECT_FLOAT_EQ(range.max, c.high);
        RaceFixture f;
        f.BuildRace();
        auto& line = f.Object("StartLine").AddComponent<game::StartLine>();
        f.Frames(1);
        // Both start far outside any range here, so the first draw replaces them.
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 500; ++i) {
            line.DrawOponentTimes(range, c.boss);
            // A boss race has a single rival, so only the first time is checked there. The
            // temporary vector lives as long as the loop over it.
            for (float t : c.boss ? std::vector<float>{line.Oponent1}
                                  : std::vector<float>{line.Oponent1, line.Oponent2, line.Oponent3}) {
                EXPECT_GE(t, c.low);
                EXPECT_LE(t, c.high);
                lowest = std::min(lowest, t);
                highest = std::max(highest, t);
            }
            // The finish ranks against its own copies of the times, so each draw has to reach it
            // as well as the line.
            EXPECT_EQ(f.finish->OponentRaceTime1, line.Oponent1);
            if (!c.boss) {
                EXPECT_EQ(f.finish->OponentRaceTime3, line.Oponent3);
            }
        }
        // The draws spread over the range rather than sticking to one value.
        EXPECT_LT(lowest, c.low + 1.0f);
        // The widest range is 20 seconds. If the draws are even, 500 of them all missing its last
        // second has a chance of about 0.95^500, below one in a billion.
        EXPECT_GT(highest, c.high - 1.0f);
    }
}

TEST(OponentTimes, MarkersGetPicturesAndStayHiddenOutsideCups) {
    RaceFixture f;
    f.BuildRace();
    std::vector<eng::UIImage*> icons;
    for (int i = 1; i <= 3; ++i) {
        eng::GameObject& marker = f.Object("OponentICO" + std::to_string(i));
        icons.push_back(&marker.AddComponent<eng::UIImage>());
        marker.AddComponent<game::OponentSpriteChanger>();
    }
    auto& line = f.Object("StartLine").AddComponent<game::StartLine>();
    line.OponentSprites = {"ui/opponent_a", "ui/opponent_b"};
    line.BossSprites = {"ui/boss0", "ui/boss1"};
    // The markers hide themselves during this first frame, because the race is not a cup.
    f.Frames(1);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.Shown(("OponentICO" + std::to_string(i)).c_str()));

    line.DressOponents(false, 0);
    // Dressing works on hidden markers too. The picture is drawn from the list, so either entry is
    // accepted.
    for (eng::UIImage* icon : icons) EXPECT_TRUE(icon->sprite == "ui/opponent_a" || icon->sprite == "ui/opponent_b");
    // For a boss the second argument picks the picture, index 1 giving ui/boss1, and it goes on
    // the first marker.
    line.DressOponents(true, 1);
    EXPECT_EQ(icons[0]->sprite, "ui/boss1");

    // Crossing the line starts the clock; a map race has no opponents to start.
    line.PlayerEntered(*f.rock);
    // The rock crossing the line must not start the clock; only then does the car's own crossing
    // prove anything.
    EXPECT_FALSE(f.clock->StarTimer);
    line.PlayerEntered(*f.car);
    EXPECT_TRUE(f.clock->StarTimer);
    EXPECT_TRUE(f.camera->StartMove);
    EXPECT_FALSE(line.activated);
    EXPECT_FALSE(f.Shown("OponentICO1"));
}

TEST(StartLevel, PutsTheChosenCarOnTheSpawnPoint) {
    struct Case {
        bool test;
        int current;
        // The test switch overrides the stored car, so {true, 1} spawns car 0. Index 9 lies beyond
        // the two cars in the list and falls back to the first.
        const char* expected;
    } cases[] = {{false, 1, "CarB"}, {true, 1, "CarA"}, {false, 9, "CarA"}};
    const auto dir = std::filesystem::temp_directory_path() / ("crest_race_cars_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates" / "cars");
    // Small templates are written to a folder of this process, and the loader is pointed there, so
    // the spawn does not depend on the game's own car data.
    for (const char* name : {"CarA", "CarB"})
        std::ofstream(dir / "templates" / "cars" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "tag": "Player", "components": [{"type": "m2DCarControll"}]})";
    for (const auto& c : cases) {
        RaceFixture f;
        f.world.loader().SetDataDir(dir);
        f.store.SetInt("CurrentCar", c.current);
        f.Object("SpawnPoint").transform().SetPosition({12.0f, 3.0f, 0.0f});
        eng::GameObject& holder = f.world.CreateObject("Start");
        // The car is spawned on activation, so the spawn point, the car list and the test switch
        // must all be set while the holder is still inactive.
        holder.SetActive(false);
        auto& start = holder.AddComponent<game::StartLevel>();
        start.Test = c.test;
        start.TestCar = 0;
        start.Cars = {{"cars/CarA"}, {"cars/CarB"}};
        holder.SetActive(true);
        // The lines below dereference the spawned car, so a missing one has to end the test here.
        ASSERT_NE(start.GO, nullptr);
        EXPECT_EQ(start.GO->name, c.expected);
        EXPECT_EQ(start.GO->transform().position(), (eng::Vec3{12.0f, 3.0f, 0.0f}));
        // The car is turned 90 degrees about the vertical axis as it is placed, whatever its
        // template says.
        EXPECT_NEAR(start.GO->transform().eulerAngles().y, 90.0f, 0.01f);
        f.Frames(1);
        EXPECT_TRUE(start.GO->GetComponent<game::m2DCarControll>()->StartCount);  // held for the start lights
    }
    std::filesystem::remove_all(dir);
}
