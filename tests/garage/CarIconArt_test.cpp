// The admitted-car pictures of the level panel, painted from the car templates.
#include <gtest/gtest.h>

#include <set>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/CarIconArt.h"
#include "platform/World.h"
#include "platform/render/TextureRecipes.h"

using game::CarIconArt;

namespace {
int Opaque(const eng::Image& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) n += image.At(x, y).a == 255;
    return n;
}
} // namespace

TEST(CarIconArt, EveryCarPaintsItsOwnPicture) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    std::set<int> sizes;
    for (int car = 0; car < 7; ++car) {
        SCOPED_TRACE(car);
        const std::string name = "art/cars/Car" + std::to_string(car);
        const auto* painter = eng::TextureRecipes::Instance().Find(name);
        ASSERT_NE(painter, nullptr);
        const eng::Image image = (*painter)(name);
        ASSERT_EQ(image.Width(), CarIconArt::kWidth);
        ASSERT_EQ(image.Height(), CarIconArt::kHeight);
        // The car fills the picture's width, on a clear background.
        const int opaque = Opaque(image);
        EXPECT_GT(opaque, image.Width() * image.Height() / 6);
        EXPECT_LT(opaque, image.Width() * image.Height() * 9 / 10);
        EXPECT_EQ(image.At(0, 0).a, 0);
        EXPECT_EQ(image.At(image.Width() - 1, 0).a, 0);
        bool leftEdge = false, rightEdge = false;
        for (int y = 0; y < image.Height(); ++y) {
            leftEdge = leftEdge || image.At(image.Width() / 10, y).a > 0;
            rightEdge = rightEdge || image.At(image.Width() * 9 / 10, y).a > 0;
        }
        EXPECT_TRUE(leftEdge && rightEdge);
        sizes.insert(opaque);
        // The hidden model it was painted from goes at the end of the frame.
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(world.FindIncludingInactive("Car" + std::to_string(car)), nullptr);
    }
    EXPECT_GE(sizes.size(), 6u) << "the cars look alike";

    // Not a car: nothing painted.
    for (const char* bad : {"art/cars/Car99", "art/cars/Carx", "art/cars/Car-1", "art/cars/Car"})
        EXPECT_TRUE((*eng::TextureRecipes::Instance().Find(bad))(bad).Empty()) << bad;
    core::SaveStore::SetCurrent(nullptr);
}

// The picture shows the car in its saved paint.
TEST(CarIconArt, PaintedInTheSavedColour) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    auto mean = [](const eng::Image& image) {
        long long r = 0, b = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.At(x, y).a == 255) r += image.At(x, y).r, b += image.At(x, y).b;
        return std::make_pair(r, b);
    };
    core::keys::SetCarColor1(0, 68, store);  // a red
    const auto red = mean(CarIconArt::Paint(0));
    core::keys::SetCarColor1(0, 24, store);  // a blue
    const auto blue = mean(CarIconArt::Paint(0));
    EXPECT_GT(red.first, blue.first);
    EXPECT_LT(red.second, blue.second);
    core::SaveStore::SetCurrent(nullptr);
}
