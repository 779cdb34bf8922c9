#pragma once
// A world with input and the UI system, and builders for small UI trees.
#include <gtest/gtest.h>

#include <string>

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Resize({1280.0f, 720.0f}); }

    void Resize(eng::Vec2 window) {
        ui.SetOutputSize(window);
        input.SetWindowSize(window);
        ui.Layout();
    }

    eng::GameObject& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        eng::GameObject& o = world.CreateObject(name);
        o.AddComponent<eng::Canvas>().sortingOrder = order;
        return o;
    }

    // An element anchored at one point of its parent.
    eng::GameObject& MakeRect(const std::string& name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 size,
                              eng::Vec2 pos = {}, eng::Vec2 pivot = {0.5f, 0.5f}) {
        eng::GameObject& o = world.CreateObject(name, &parent.transform());
        o.AddComponent<eng::UIRect>().Place(anchor, size, pos, pivot);
        return o;
    }

    eng::GameObject& MakeImage(const std::string& name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 size,
                               eng::Vec2 pos = {}) {
        eng::GameObject& o = MakeRect(name, parent, anchor, size, pos);
        o.AddComponent<eng::UIImage>();
        return o;
    }

    eng::Button& MakeButton(const std::string& name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 size,
                            eng::Vec2 pos = {}) {
        return MakeImage(name, parent, anchor, size, pos).AddComponent<eng::Button>();
    }

    void Frame() { world.Frame(1.0f / 60.0f); }

    // Window pixels of the centre of an element, as of the last layout.
    eng::Vec2 Centre(eng::GameObject& o) {
        ui.Layout();
        float scale = o.GetComponentInParent<eng::Canvas>()->scale();
        return o.GetComponent<eng::UIRect>()->screenRect().Center() * scale;
    }

    void Down(eng::Vec2 p, int id = 0) {
        input.InjectPointerDown(id, p);
        Frame();
    }
    void Move(eng::Vec2 p, int id = 0) {
        input.InjectPointerMove(id, p);
        Frame();
    }
    void Up(eng::Vec2 p, int id = 0) {
        input.InjectPointerUp(id, p);
        Frame();
    }
    void Tap(eng::Vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }

    eng::World world;
    eng::Input& input = world.System<eng::Input>();
    eng::UISystem& ui = world.System<eng::UISystem>();
};

// Counts calls of an event list.
struct Counter {
    int n = 0;
    void Hook(eng::Event& e) {
        e.AddListener([this] { ++n; });
    }
};
