#include <gtest/gtest.h>

#include "world/LandscapeArt.h"

// The loading pictures are painted; each world must come out distinct and whole.
TEST(LandscapeArt, EveryWorldPaintsAFullPicture) {
    core::levelNames worlds[] = {core::levelNames::MainMenu, core::levelNames::Forest, core::levelNames::Port,
                                 core::levelNames::Canyon, core::levelNames::Cliff};
    eng::Color centre[5];
    for (int i = 0; i < 5; ++i) {
        eng::Image img = game::PaintLandscape(game::WorldLook::For(worlds[i]), 320, 180, 7);
        ASSERT_EQ(img.Width(), 320);
        ASSERT_EQ(img.Height(), 180);
        for (int y = 0; y < 180; y += 17)
            for (int x = 0; x < 320; x += 13) EXPECT_EQ(img.At(x, y).a, 255) << "holes in the picture";
        centre[i] = img.At(160, 150);
        if (std::getenv("CRESTLINE_ART_DIR"))
            img.SavePng(std::string(std::getenv("CRESTLINE_ART_DIR")) + "/land" + std::to_string(i) + ".png");
    }
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(centre[i] == centre[0]);
}
