// The painted medal pictures: one per grade, found by name, each in its own
// metal, with a see-through background around the disc and ribbon.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/render/TextureRecipes.h"
#include "race/MedalArt.h"

using core::NededMedal;
using game::MedalArt;

TEST(MedalArt, EveryGradePaintsItsOwnMetal) {
    // Holds the face colour of each grade. Two grades painted alike would fall together into one
    // entry and leave fewer than four.
    std::set<std::tuple<int, int, int>> centres;
    for (NededMedal m : {NededMedal::Bronze, NededMedal::Silver, NededMedal::Gold, NededMedal::Platina}) {
        const std::string name = MedalArt::PictureOf(m);
        SCOPED_TRACE(name);
        // The painter is looked up by the picture's name and then given that name again, since the
        // name is what tells it which grade to paint.
        const auto* painter = eng::TextureRecipes::Instance().Find(name);
        ASSERT_NE(painter, nullptr);
        const eng::Image image = (*painter)(name);
        ASSERT_EQ(image.Width(), MedalArt::kWidth);
        ASSERT_EQ(image.Height(), MedalArt::kHeight);
        EXPECT_EQ(image.At(0, image.Height() - 1).a, 0) << "the corner beside the disc is clear";
        EXPECT_EQ(image.At(image.Width() / 2, 2).a, 0) << "between the two straps";
        // A point on the face, off the star: opaque metal.
        const eng::Color face = image.At(image.Width() / 2, image.Height() - 16);
        EXPECT_EQ(face.a, 255);
        centres.insert({face.r, face.g, face.b});
    }
    EXPECT_EQ(centres.size(), 4u);
    // An unknown grade still finds a painter; the refusal comes from the painter itself, as an
    // empty image.
    const auto* painter = eng::TextureRecipes::Instance().Find("art/medals/Wood");
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE((*painter)("art/medals/Wood").Empty()) << "no such grade";
}

TEST(MedalArt, StoredMedalValues) {
    // Stored values 1 to 4 run from Bronze to Platina. Anything on either side, such as 0, 5 or
    // -1, means no medal, and the medal given in those rows is only a filler.
    struct Case {
        int stored;
        bool won;
        NededMedal medal;
    } cases[] = {{0, false, NededMedal::Bronze}, {1, true, NededMedal::Bronze}, {2, true, NededMedal::Silver},
                 {3, true, NededMedal::Gold},    {4, true, NededMedal::Platina}, {5, false, NededMedal::Bronze},
                 {-1, false, NededMedal::Bronze}};
    for (const Case& c : cases) {
        NededMedal m = NededMedal::Bronze;
        EXPECT_EQ(MedalArt::FromStored(c.stored, m), c.won) << c.stored;
        // The output is looked at only when a medal was won; for the other values just the false
        // result counts.
        if (c.won) {
            EXPECT_EQ(m, c.medal) << c.stored;
        }
    }
}
