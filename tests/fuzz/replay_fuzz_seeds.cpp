// Writes replay files of a few sample counts and capacities into a folder, as
// seeds for replay_fuzz.

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/ReplayFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    struct Seed {
        int count;
        int capacity;
    };
    for (const Seed s : {Seed{0, 0}, Seed{0, 4}, Seed{1, 1}, Seed{2, 4}, Seed{3, 4}, Seed{5, 300}, Seed{40, 64}}) {
        std::vector<game::Frame> frames;
        for (int i = 0; i < s.count; ++i)
            frames.emplace_back(static_cast<float>(i) * 1.5f, -static_cast<float>(i),
                                i % 3 == 2 ? std::bit_cast<float>(0x7FC00001u) : 90.0f);
        const auto file = dir / ("seed_" + std::to_string(s.count) + "_" + std::to_string(s.capacity) + ".dat");
        std::string error;
        if (!game::nrbf::SaveFramesAtomic(file, frames, s.capacity, &error)) {
            std::fprintf(stderr, "replay_fuzz_seeds: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
