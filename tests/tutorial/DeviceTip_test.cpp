// Tutorial tips name the controls of the device in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/input/Input.h"
#include "tutorial/DeviceTip.h"

TEST(DeviceTip, FollowsTheDeviceInUseAndEveryVariantIsInBothLanguages) {
    eng::World world;
    auto& o = world.CreateObject("Tip");
    auto& text = o.AddComponent<eng::LocalizedText>();
    auto& tip = o.AddComponent<game::DeviceTip>();
    tip.phrase = "TutWelcomeText";
    auto& input = world.System<eng::Input>();
    struct Case {
        eng::InputDevice device;
        const char* phrase;
    };
    for (const Case c : {Case{eng::InputDevice::Keyboard, "TutWelcomeTextKeys"},
                         {eng::InputDevice::Gamepad, "TutWelcomeTextPad"},
                         {eng::InputDevice::Pointer, "TutWelcomeText"},
                         {eng::InputDevice::Keyboard, "TutWelcomeTextKeys"}}) {
        input.SetLastDevice(c.device);
        world.Frame(1.0f / 60);
        EXPECT_EQ(text.phrase, c.phrase);
    }

    // Every tip that names controls has its three texts in every language.
    for (const char* language : {"English", "Russian"}) {
        std::ifstream in(std::filesystem::path(CRESTLINE_DATA_DIR) / "lang" / (std::string(language) + ".json"));
        ASSERT_TRUE(in) << language;
        const nlohmann::json table = nlohmann::json::parse(in).at("phrases");
        for (const char* base : {"TutWelcomeText", "TutAirText"})
            for (int device = 0; device < 3; ++device) {
                const std::string name = game::DeviceTip::PhraseFor(base, device);
                EXPECT_TRUE(table.contains(name) && !table[name].get<std::string>().empty()) << language << " " << name;
            }
    }
}
