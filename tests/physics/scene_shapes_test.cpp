// A loaded scene's shapes: laid with the load, and moving as if laid by the
// first step.
#include <cmath>
#include <string>

#include "platform/SceneLoader.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/platform/TestScenes.h"

namespace physics_test {
namespace {

// A hilly ground of many edges and balls dropped on it, one of them so low
// that it meets the ground at once.
struct Drop {
    static constexpr int kPoints = 300;
    static float Height(float x) { return 0.4f * std::sin(0.7f * x); }
    static constexpr float kBallX[] = {0.0f, 3.3f, 7.1f, 12.6f};
    static float BallY(int i) { return Height(kBallX[i]) + (i == 0 ? 0.32f : 1.0f + float(i)); }

    static std::string SceneJson() {
        std::string points;
        for (int i = 0; i < kPoints; ++i) {
            float x = -20.0f + 0.25f * float(i);
            points += (i ? ", [" : "[") + std::to_string(x) + ", " + std::to_string(Height(x)) + "]";
        }
        std::string json = R"({"objects": [{"name": "Ground", "components": [{"type": "EdgeCollider", "fields": {"points": [)" +
                           points + "]}}]}";
        for (int i = 0; i < 4; ++i)
            json += R"(, {"name": "Ball)" + std::to_string(i) + R"(", "position": [)" + std::to_string(kBallX[i]) + ", " +
                    std::to_string(BallY(i)) +
                    R"(, 0], "components": [{"type": "Rigidbody", "fields": {"mass": 1}}, {"type": "CircleCollider", "fields": {"radius": 0.3}}]})";
        return json + "]}";
    }
};

std::vector<eng::Vec3> Fall(eng::World& w, std::vector<eng::GameObject*> balls) {
    std::vector<eng::Vec3> path;
    for (int f = 0; f < 150; ++f) {
        w.Frame(eng::Time::fixedDeltaTime);
        for (eng::GameObject* b : balls) path.push_back(b->transform().position());
    }
    return path;
}

TEST(SceneShapes, ALoadedSceneHasItsShapesAtOnceAndMovesAsIfTheyCameWithTheFirstStep) {
    std::vector<eng::Vec3> built, loaded;
    {
        // The same objects made in code: their shapes come with the first step.
        eng::World w;
        auto& ground = w.CreateObject("Ground").AddComponent<eng::EdgeCollider>();
        for (int i = 0; i < Drop::kPoints; ++i) {
            float x = std::stof(std::to_string(-20.0f + 0.25f * float(i))); // as the scene text has it
            ground.points.push_back({x, std::stof(std::to_string(Drop::Height(x)))});
        }
        std::vector<eng::GameObject*> balls;
        for (int i = 0; i < 4; ++i) {
            auto& o = w.CreateObject("Ball" + std::to_string(i));
            o.transform().localPosition = {std::stof(std::to_string(Drop::kBallX[i])),
                                           std::stof(std::to_string(Drop::BallY(i))), 0.0f};
            o.AddComponent<eng::Rigidbody>().mass = 1.0f;
            o.AddComponent<eng::CircleCollider>().radius = 0.3f;
            balls.push_back(&o);
        }
        EXPECT_FALSE(ground.attached());
        built = Fall(w, balls);
    }
    {
        testing_support::DataDir data;
        data.Scene("Drop", Drop::SceneJson());
        eng::World w;
        w.loader().SetDataDir(data.path());
        w.SetBuildList({"Drop"});
        ASSERT_TRUE(w.LoadSceneNow("Drop"));
        auto* ground = w.Find("Ground")->GetComponent<eng::EdgeCollider>();
        EXPECT_TRUE(ground->attached()) << "laid with the scene, not in the race's first step";
        EXPECT_GT(w.System<eng::PhysicsWorld>().box2d().GetContactCount(), 0) << "the low ball already paired";
        std::vector<eng::GameObject*> balls;
        for (int i = 0; i < 4; ++i) balls.push_back(w.Find("Ball" + std::to_string(i)));
        loaded = Fall(w, balls);
    }
    ASSERT_EQ(built.size(), loaded.size());
    for (size_t i = 0; i < built.size(); ++i) {
        ASSERT_EQ(built[i].x, loaded[i].x) << "sample " << i;
        ASSERT_EQ(built[i].y, loaded[i].y) << "sample " << i;
    }
}

} // namespace
} // namespace physics_test
