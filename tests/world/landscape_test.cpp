#include <gtest/gtest.h>

#include <cstdlib>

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

// The map's pictures are painted taller than their band so that a taller view
// has sky over it and ground under it: the band must be the picture it always
// was (within a rounding step), and the added rows whole.
TEST(LandscapeArt, ATallerPictureKeepsItsBandAndFillsTheRest) {
    for (int w = 0; w <= int(core::levelNames::MainMenu); ++w) {
        const auto world = core::levelNames(w);
        SCOPED_TRACE(w);
        const game::WorldLook look = game::WorldLook::For(world);
        const eng::Image band = game::PaintLandscape(look, 320, 120, 11);
        const eng::Image tall = game::PaintLandscape(look, 320, 120, 11, 40, 30);
        ASSERT_EQ(tall.Width(), 320);
        ASSERT_EQ(tall.Height(), 190);
        int off = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 320; ++x) {
                const eng::Color a = band.At(x, y), b = tall.At(x, y + 40);
                if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++off;
            }
        EXPECT_EQ(off, 0) << "pixels of the band moved or changed";
        for (int y : {0, 20, 39, 160, 189})
            for (int x = 0; x < 320; x += 7) EXPECT_EQ(tall.At(x, y).a, 255) << "holes at row " << y;
        // The ground goes on under the road rather than stopping in a line of sky.
        EXPECT_EQ(tall.At(100, 189), tall.At(100, 160));
    }
}
