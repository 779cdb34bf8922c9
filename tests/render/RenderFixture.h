#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

// A small off-screen device per test, and a way to read back what it drew.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = width;
        cfg.height = height;
        std::string error;
        ASSERT_TRUE(device.Open(cfg, &error)) << error;
    }

    std::filesystem::path TempPng(const std::string& name) const {
        return std::filesystem::temp_directory_path() / ("crest_render_" + name + ".png");
    }

    // Screenshot to a file and load it back, as a viewer would see it.
    eng::Image Capture(const std::string& name) {
        auto path = TempPng(name);
        std::string error;
        EXPECT_TRUE(device.Screenshot(path, &error)) << error;
        eng::Image img;
        EXPECT_TRUE(img.Load(path, &error)) << error;
        return img;
    }

    int width = 320;
    int height = 180;
    eng::RenderDevice device;
};

inline bool Near(eng::Color a, eng::Color b, int tol = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}
