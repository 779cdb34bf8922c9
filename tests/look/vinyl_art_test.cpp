// Paints every vinyl and writes a contact sheet of them to the temp folder
// (crest_vinyls.png) for a person to look at; the checks pin down what the
// body shader relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "garage/VinylArt.h"

using game::VinylArt;

namespace {
// Rows of the picture with any coverage, as [first, last].
std::pair<int, int> CoveredRows(const eng::Image& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).a) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

long Coverage(const eng::Image& image) {
    long sum = 0;
    for (int i = 0; i < image.Width() * image.Height(); ++i) sum += image.Data()[i].a;
    return sum;
}
} // namespace

TEST(VinylArt, EveryDesignIsItsOwnWhiteShapeInItsBand) {
    eng::Image sheet(VinylArt::kWidth * 2 + 8, (VinylArt::kHeight + 4) * VinylArt::kRoofDesigns, eng::Color(40, 44, 60));
    for (bool roof : {true, false}) {
        std::set<std::uint64_t> seen; // FNV-1a of the alpha plane
        const int count = roof ? VinylArt::kRoofDesigns : VinylArt::kSideDesigns;
        for (int d = 0; d < count; ++d) {
            SCOPED_TRACE(std::string(roof ? "roof " : "side ") + std::to_string(d) + " " +
                         std::string(VinylArt::DesignName(roof, d)));
            eng::Image image = VinylArt::Paint(roof, d);
            ASSERT_EQ(image.Width(), VinylArt::kWidth);
            ASSERT_EQ(image.Height(), VinylArt::kHeight);
            const long cover = Coverage(image);
            const long full = 255L * image.Width() * image.Height();
            if (d == 0) {
                EXPECT_EQ(cover, 0) << "design 0 is the plain car";
                continue;
            }
            // Enough to see, never the whole band.
            EXPECT_GT(cover, full / 50);
            EXPECT_LT(cover, full / 2);
            auto [first, last] = CoveredRows(image);
            if (roof) {
                EXPECT_LT(last, image.Height() * 2 / 5) << "a roof vinyl stays on the roof";
            } else {
                EXPECT_GT(first, image.Height() / 3) << "a side vinyl stays on the doors";
                EXPECT_LT(last, image.Height() * 5 / 6);
            }
            std::uint64_t hash = 14695981039346656037ull;
            for (int i = 0; i < image.Width() * image.Height(); ++i) {
                const eng::Color c = image.Data()[i];
                hash = (hash ^ c.a) * 1099511628211ull;
                if (c.a) {
                    ASSERT_TRUE(c.r == 255 && c.g == 255 && c.b == 255) << "white, for the vinyl colour to tint";
                }
            }
            EXPECT_TRUE(seen.insert(hash).second) << "a copy of another design";
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    if (image.At(x, y).a)
                        sheet.At(x + (roof ? 0 : VinylArt::kWidth + 8), y + d * (VinylArt::kHeight + 4)) = image.At(x, y);
        }
    }
    sheet.SavePng(std::filesystem::temp_directory_path() / "crest_vinyls.png");
}
