#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

// A world that draws: the render system opened off-screen, so a test can load
// scenes and templates and look at what comes out.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = width;
        cfg.height = height;
        std::string error;
        ASSERT_TRUE(world->System<eng::RenderSystem>().Open(cfg, world->loader().dataDir(), &error)) << error;
    }
    void TearDown() override { world.reset(); }

    eng::RenderSystem& render() { return world->System<eng::RenderSystem>(); }

    eng::Camera& MakeCamera(eng::Vec3 at, eng::Vec3 euler, float fov = 60.0f) {
        auto& o = world->CreateObject("Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        auto& cam = o.AddComponent<eng::Camera>();
        cam.fieldOfView = fov;
        cam.farClipPlane = 5000.0f;
        return cam;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(eng::Time::fixedDeltaTime);
    }

    // Draws a frame, writes it to the temp folder and reads it back.
    eng::Image Shot(const std::string& name) {
        auto path = std::filesystem::temp_directory_path() / ("crest_look_" + name + ".png");
        std::string error;
        EXPECT_TRUE(render().Screenshot(path, &error)) << error;
        eng::Image img;
        EXPECT_TRUE(img.Load(path, &error)) << error;
        return img;
    }

    int width = 640;
    int height = 360;
    std::unique_ptr<eng::World> world;
};
