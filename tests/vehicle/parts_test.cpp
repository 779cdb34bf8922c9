#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "tests/vehicle/VehicleFixture.h"
#include "vehicle/CreateWheels.h"
#include "vehicle/MudDetector.h"

namespace vehicle_test {
namespace {

// A throw-away data folder holding copies of chosen templates and test files.
class TempData {
public:
    TempData() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("crest-vehicle-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates" / "rims");
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Copy(const std::string& templateName) const {
        std::filesystem::copy_file(std::filesystem::path(CRESTLINE_DATA_DIR) / "templates" / (templateName + ".json"),
                                   root_ / "templates" / (templateName + ".json"));
    }
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(root_ / relative) << text; }
    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST_F(VehicleTest, TheUpgradeTableIsOneObjectForTheWholeRun) {
    TempData data;
    data.Copy("CarUpgrades");
    data.Write("scenes/Garage.json", R"({"objects": [{"template": "CarUpgrades"}]})");
    data.Write("scenes/Race.json", R"({"objects": [{"template": "CarUpgrades"}, {"name": "Track"}]})");
    world.loader().SetDataDir(data.path());
    world.SetBuildList({"Garage", "Race"});
    ASSERT_TRUE(world.LoadSceneNow("Garage"));
    auto* first = world.FindObjectOfType<game::CarUpgrades>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().persistent());
    EXPECT_EQ(first->Cars.size(), 7u);
    EXPECT_EQ(first->Cars_wcu.size(), 7u);
    // The garage hands over the shown car's id the way its race button does.
    const auto* op = first->type()->FindOperation("SetCarID");
    ASSERT_NE(op, nullptr);
    std::string error;
    ASSERT_TRUE(op->call(*first, eng::Value(4), error)) << error;
    EXPECT_EQ(first->CurrentCarID, 4);

    for (const char* scene : {"Race", "Garage", "Race"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        world.Frame(eng::Time::fixedDeltaTime);
        auto tables = world.FindObjectsOfType<game::CarUpgrades>(true);
        ASSERT_EQ(tables.size(), 1u) << "the copy the scene brought removed itself";
        EXPECT_EQ(tables[0], first);
        EXPECT_EQ(tables[0]->CurrentCarID, 4);
    }
}

TEST_F(VehicleTest, TheCentreOfMassSitsOnTheMarker) {
    FlatGround();
    auto& car = Spawn(3);
    Frames(2);
    eng::GameObject* marker = car.COM.get();
    ASSERT_NE(marker, nullptr);
    eng::Vec3 local = car.rb->localCenterOfMass();
    EXPECT_EQ(local, marker->transform().localPosition);
    // In the body's own frame the marker's forward offset lies along x.
    ASSERT_NE(car.rb->body(), nullptr);
    EXPECT_NEAR(car.rb->body()->GetLocalCenter().x, marker->transform().localPosition.z, 1e-5f);
    EXPECT_NEAR(car.rb->body()->GetLocalCenter().y, marker->transform().localPosition.y, 1e-5f);
}

TEST_F(VehicleTest, MudThickensTheDragAndDryGroundThinsIt) {
    FlatGround();
    // Mud zones on layer 12 reach only the detectors on layer 11.
    for (int layer = 0; layer < eng::PhysicsWorld::kLayerCount; ++layer)
        physics().SetLayerCollision(11, layer, layer == 12);
    auto& mud = world.CreateObject("Mud");
    mud.layer = 12;
    mud.transform().localPosition = {0.0f, 0.5f, 0.0f};
    auto& zone = mud.AddComponent<eng::BoxCollider>();
    zone.size = {6.0f, 1.0f};
    zone.isTrigger = true;

    auto& car = Spawn(0);
    car.mud_drag = 1.2f; // the controller's default; the shipped models drag less
    if (auto* own = car.gameObject().FindChild("MudDetector")) own->SetActive(false); // this test brings its own
    auto& sensor = world.CreateObject("MudSensor", &car.transform());
    sensor.layer = 11;
    sensor.AddComponent<eng::CircleCollider>().radius = 0.5f;
    auto& detector = sensor.AddComponent<game::MudDetector>();
    world.RunPendingStarts();
    EXPECT_TRUE(sensor.GetComponent<eng::CircleCollider>()->isTrigger);
    EXPECT_EQ(detector.CC, &car);

    // The detector starts later than the car here, so give it the car's value
    // the way the car does for detectors that exist at its start.
    detector.drag = car.mud_drag;
    int steps = 0;
    while (!detector.inMud && steps < 200) {
        Frames(1);
        ++steps;
    }
    ASSERT_TRUE(detector.inMud);
    // 0.1 to 1.2 at 5 per second: about 11 steps (0.22 s), counted here the
    // way the floats add up.
    int expected = 0;
    for (float d = 0.1f; d < car.mud_drag; d += 5.0f * eng::Time::fixedDeltaTime) ++expected;
    EXPECT_NEAR(expected, 11, 1);
    int rising = 0;
    while (car.rb->drag < car.mud_drag && rising < 100) {
        Frames(1);
        ++rising;
    }
    EXPECT_EQ(rising, expected);
    float top = car.rb->drag;
    Frames(10);
    EXPECT_EQ(car.rb->drag, top) << "not raised past mud_drag";
    zone.SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(detector.inMud);
    EXPECT_EQ(car.rb->drag, 0.1f);
}

TEST_F(VehicleTest, TheCarSetsEveryMudDetectorsDragAtItsStart) {
    FlatGround();
    auto& other = world.CreateObject("Detector");
    auto& detector = other.AddComponent<game::MudDetector>();
    auto& car = Spawn(0);
    car.mud_drag = 2.5f;
    Frames(1);
    EXPECT_EQ(detector.drag, 2.5f);
}

// A rim with a size operation, like the garage's rims.
class RimProbe : public eng::Component {
public:
    int size = -1;
    void ChangeWheelSize(int s) { size = s; }
};

} // namespace
} // namespace vehicle_test

using vehicle_test::RimProbe;
CREST_COMPONENT(RimProbe) { t.Op("ChangeWheelSize", &RimProbe::ChangeWheelSize); }

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, EveryWheelGetsARimOfTheChosenSize) {
    TempData data;
    data.Write("templates/rims/SizedRim.json",
               R"({"name": "Rim", "tag": "Rim", "scale": [3, 3, 3], "components": [{"type": "RimProbe"}]})");
    data.Write("templates/rims/PlainRim.json", R"({"name": "Rim", "tag": "Rim"})");
    world.loader().SetDataDir(data.path());
    for (const char* rim : {"rims/SizedRim", "rims/PlainRim"}) {
        SCOPED_TRACE(rim);
        auto& car = world.CreateObject("Car");
        car.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        std::vector<eng::ObjectRef> mounts;
        for (float z : {1.2f, -1.2f}) {
            auto& m = world.CreateObject("Mount", &car.transform());
            m.transform().localPosition = {0.7f, -0.2f, z};
            mounts.push_back(&m);
        }
        auto& builder = car.AddComponent<game::CreateWheels>();
        builder.WheelSize = 4;
        builder.Rim.name = rim;
        builder.Wheels = mounts;
        world.RunPendingStarts();
        for (auto& m : mounts) {
            ASSERT_EQ(m->transform().childCount(), 1);
            eng::Transform* r = m->transform().GetChild(0);
            EXPECT_EQ(r->localPosition, eng::Vec3{});
            EXPECT_EQ(r->localRotation, eng::Quat{});
            EXPECT_EQ(r->localScale, (eng::Vec3{1.0f, 1.0f, 1.0f}));
            if (auto* probe = r->gameObject().GetComponent<RimProbe>()) {
                EXPECT_EQ(probe->size, 4);
            }
        }
        world.Destroy(car);
        world.Frame(0.0f);
    }
}

} // namespace
} // namespace vehicle_test
