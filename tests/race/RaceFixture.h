/*
 * Builds a complete race in memory and gives tests the means to drive it and read it back. A test
 * may first choose its own carrier or daily missions, then calls BuildRace, which fills in
 * defaults for whatever is still missing and starts the components. After that it advances time by
 * frames, physics steps or seconds, or jumps straight to the finish, and looks at the screens,
 * labels, mission counts and saved records. The fixture makes its store the global current one for
 * as long as it lives, so two fixtures must not be alive at the same time.
 */
#pragma once
// A small race scene built in code: the mission carrier, the daily missions,
// the control panel with the clock, the finish with its result screen, the
// pause screens and a player car with its crash detector.
#include <string>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/MissionsManager.h"
#include "race/DeadTriggerCar.h"
#include "race/EndOfGame.h"
#include "race/NiceTimer.h"
#include "race/Pause.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/TouchButton.h"
#include "vehicle/m2DCarControll.h"

namespace racetest {

constexpr float kFrame = 1.0f / 60.0f;

struct RaceFixture {
    // Stays unused when a shared store is passed in. Both stand before the world, so an own store
    // outlives the components.
    core::SaveStore ownStore;
    core::SaveStore& store;  // a run may share the store of earlier runs
    eng::World world;
    game::MissionsManager* carrier = nullptr;
    game::DailyMissionsManager* daily = nullptr;
    game::NiceTimer* clock = nullptr;
    eng::Text* clockLabel = nullptr;
    eng::UIImage* gauge = nullptr;
    game::EndOfGame* finish = nullptr;
    game::Pause* pause = nullptr;
    game::DeadTriggerCar* detector = nullptr;
    game::TouchButton* pedals = nullptr;
    game::CameraFollow* camera = nullptr;
    game::m2DCarControll* controller = nullptr;
    eng::GameObject* car = nullptr;
    eng::GameObject* road = nullptr;
    eng::GameObject* rock = nullptr;

    // A shared store is only referenced, so it must outlive the fixture. Passing the same one to
    // several fixtures in turn lets a later race see the records of an earlier one.
    explicit RaceFixture(core::SaveStore* shared = nullptr) : store(shared ? *shared : ownStore) {
        core::SaveStore::SetCurrent(&store);
    }
    // Leaves no current store behind, whichever one was set before the fixture was built.
    ~RaceFixture() { core::SaveStore::SetCurrent(nullptr); }

    // Without a parent the object becomes a root. An inactive object is still created and can be
    // given components.
    eng::GameObject& Object(const std::string& name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject& o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(active);
        return o;
    }
    eng::Text& Label(const std::string& name, eng::GameObject* parent, std::string text = "") {
        eng::Text& t = Object(name, parent).AddComponent<eng::Text>();
        t.text = std::move(text);
        return t;
    }

    // Carrier values as the map hands them over: level, level to open, reward.
    void Carrier(int level, int next, int reward) {
        eng::GameObject& o = Object("MissionsGO");
        o.tag = "Missions";
        carrier = &o.AddComponent<game::MissionsManager>();
        carrier->CurrentLevel = level;
        carrier->NextLevelToOpen = next;
        carrier->RevardMoney = reward;
    }

    // Daily slots 1-3 count these kinds for any qualifier.
    void Daily(core::MissionType a, core::MissionType b, core::MissionType c) {
        // Slots count from 1 while the array counts from 0, so slot k takes kinds[k - 1] and index
        // 0 of the manager's lists is left alone.
        daily = &Object("Daily").AddComponent<game::DailyMissionsManager>();
        const core::MissionType kinds[] = {a, b, c};
        for (int k = 1; k <= 3; ++k) {
            daily->mt[size_t(k)] = kinds[k - 1];
            daily->mct[size_t(k)] = core::MissionCountType::Any;
            daily->mCount[size_t(k)] = 0;
        }
    }
    // The slot must be 1 to 3, as set up by Daily, and is not checked.
    int Count(int slot) const { return daily->mCount[size_t(slot)]; }

    // The limits are times in seconds, so a better medal has the smaller number: silver 70, gold
    // 60, platina 50.
    void BuildRace(float silver = 70.0f, float gold = 60.0f, float platina = 50.0f) {
        if (!carrier) Carrier(1, 2, 100);
        // The order of these defaults matters to the tests: the crash tests read slot 2 for
        // destroyed cars.
        if (!daily) Daily(core::MissionType::CompliteTrack, core::MissionType::DestroyCar, core::MissionType::EarnMoney);

        eng::GameObject& panel = Object("InputEasy");
        clockLabel = &Label("RaceTime", &panel, "00:00:000");
        eng::GameObject& gaugeObject = Object("FuelGauge", &panel);
        gauge = &gaugeObject.AddComponent<eng::UIImage>();
        pedals = &panel.AddComponent<game::TouchButton>();
        clock = &panel.AddComponent<game::NiceTimer>();
        // The label and the gauge are handed to the clock directly, so tests can read what it
        // shows through the same pointers.
        clock->TimerText = clockLabel;
        clock->CheckpointGassSlider = gauge;
        Object("TouchControlPanel", &panel);
        // Must exist before the pause component is wired below, which looks it up by name.
        Object("Pause");  // the pause button

        eng::GameObject& screens = Object("Screens");
        eng::GameObject& end = Object("EndScreen", &screens);
        Label("CurrentTime00", &end);
        Label("BestTime00", &end);
        // Starts hidden, like the mission sign below, so that a test can see whether the finish
        // turned it on.
        Object("NewRecord", &end, false);
        eng::GameObject& reward = Object("Reward00", &end);
        reward.AddComponent<eng::Text>();
        Object("MissionComplite", &end, false);
        Object("Repeat", &end);
        Object("MainMenu", &end);

        eng::GameObject& finishObject = Object("EndOfGame");
        finish = &finishObject.AddComponent<game::EndOfGame>();
        finish->Silver = silver;
        finish->Gold = gold;
        finish->Platina = platina;

        eng::GameObject& pauseObject = Object("PauseScreens");
        pause = &pauseObject.AddComponent<game::Pause>();
        pause->PauseMenu = &Object("PauseMenu", &pauseObject);
        pause->PauseButton = world.Find("Pause");
        // The result windows start hidden, so Shown turns true for them only once the race has
        // opened one.
        pause->GameOver = &Object("GameOver", &pauseObject, false);
        pause->TimeOver = &Object("TimeOver", &pauseObject, false);
        pause->ConfurmeExit = &Object("ConfurmeExit", &pauseObject, false);
        // Sits under the pause menu and is therefore visible only while the menu is.
        pause->ReplayButton = &Object("PauseRetry", pause->PauseMenu);
        pause->ReplayButtonMain = &Object("GameOverRetry", &pauseObject);

        camera = &Object("Camera").AddComponent<game::CameraFollow>();
        car = &Object("Car");
        // Fuel stations and deadly zones recognise the car by this tag.
        car->tag = "Player";
        controller = &car->AddComponent<game::m2DCarControll>();
        eng::GameObject& cabin = Object("Cabin", car);
        // The detector sits on a child of the car, so contacts are judged for the cabin and not
        // for the wheels or the chassis.
        detector = &cabin.AddComponent<game::DeadTriggerCar>();
        road = &Object("Ground");
        // The tag makes contact with the ground count for more than contact with the rock, which
        // is left untagged.
        road->tag = "Road";
        rock = &Object("Rock");

        // Has to come last, after all references are set. The zero time step starts the components
        // without moving the clock or the fuel. Objects a test adds later need a frame of their
        // own.
        world.Frame(0.0f);  // every Start
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // `n` frames of exactly one physics step each: the clock, the fuel, the
    // start lights and the crash detector count physics steps.
    void Steps(int n) {
        // Feeding the physics step in as the frame time keeps the two in lockstep, so 750 steps
        // are exactly 15 s of fuel.
        for (int i = 0; i < n; ++i) world.Frame(eng::Time::fixedDeltaTime);
    }
    // Runs frames until `seconds` of game time have passed.
    void Run(float seconds, float dt = kFrame) {
        // The end time is a double and the loop stops a hair early, so that rounding in the summed
        // frames does not add one more. Run(1.0f, 0.25f) is four frames. If dt does not divide the
        // time evenly, the last frame overshoots, and dt must be above zero.
        const double until = world.time().time + seconds;
        while (world.time().time < until - 1e-6) world.Frame(dt);
    }

    // The car crosses the finish with the clock at `t` seconds.
    void Finish(float t) {
        // The number and its text are set together because the clock would normally keep them in
        // step, and the finish is called without a frame in between.
        clock->timer = t;
        clock->FinalTime = core::TimeText(t);
        finish->EndScreenOperation();
    }
    float Record(int level) const { return store.GetFloat(core::Key("TimeRecordLevel", level)); }
    // Counts hidden parents too. A name that does not exist also gives false, so a misspelled one
    // passes an expectation that something is hidden.
    bool Shown(const char* name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Looks through the object and its children, inactive ones included, so a label can be read
    // before its screen opens. A missing object or label gives a marker text, which differs from
    // an empty label.
    std::string Text(const char* name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        auto* t = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
};

} // namespace racetest
