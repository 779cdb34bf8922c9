#include "world/RandomSpawn.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"

namespace game {

int RandomSpawn::Pick(std::uint32_t seed, int count) {
    if (count <= 0) return 0;
    // A fixed mix (not a library distribution, whose results differ between
    // standard libraries): the same seed picks the same look everywhere.
    std::uint64_t z = std::uint64_t(seed) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return int(z % std::uint64_t(count));
}

void RandomSpawn::Start() {
    if (GO.empty()) return;  // nothing to choose from: leave the prop as it is
    const int n = int(GO.size());
    num = Seed != 0 ? Pick(std::uint32_t(Seed), n) : eng::Random::Instance().Range(0, n);
    for (int i = 0; i < n; ++i)
        if (GO[size_t(i)]) GO[size_t(i)]->SetActive(i == num);
}

} // namespace game

using game::RandomSpawn;
CREST_COMPONENT(RandomSpawn) {
    t.Field("GO", &RandomSpawn::GO);
    t.Field("num", &RandomSpawn::num);
    t.Field("Seed", &RandomSpawn::Seed);
}
