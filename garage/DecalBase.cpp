/*
 * Answers questions about vinyls and rims from parallel lists that share one index, and mirrors
 * the unlock flags of the store into the lock lists. Start refreshes that mirror before it asks
 * the boss reward table to update. A picture is found by texture name through the running world's
 * texture cache; TextureOf also works without a catalogue object, from built-in names.
 */
#include "garage/DecalBase.h"

#include "core/SaveKeys.h"
#include "progression/BossRewardDB.h"
#include "platform/Links.h"
#include "garage/VinylArt.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"

namespace game {

namespace {
// The parallel lists may differ in length, so each read is checked against its own list: a vinyl
// missing from a short price list costs the fallback.
template <class T>
T At(const std::vector<T>& list, int id, T fallback) {
    return id >= 0 && id < int(list.size()) ? list[std::size_t(id)] : fallback;
}

// Without a name, world, render system or cache the result is null, which ColorCahnger takes as no
// vinyl.
std::shared_ptr<eng::Texture> Named(const std::string& name) {
    if (name.empty() || !eng::World::HasCurrent()) return nullptr;
    auto* rs = eng::World::Current().FindSystem<eng::RenderSystem>();
    eng::TextureCache* cache = rs ? rs->textures() : nullptr;
    return cache ? cache->Get(name) : nullptr;
}
} // namespace

DecalBase* DecalBase::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<DecalBase>(true);
}

void DecalBase::Start() {
    UpdateBase();
    // The boss reward table refreshes itself after the catalogue, where a scene has one.
    if (BossRewardDB* table = BossRewardDB::Find()) table->UpdateBase();
}

void DecalBase::UpdateBase() {
    const core::SaveStore& prefs = core::Prefs();
    auto copy = [&](const core::KeyDef& key, std::size_t count, std::vector<int>& locks) {
        if (locks.size() < count) locks.resize(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const int flag = prefs.GetInt(key.Of(int(i)));
            // Only 0 and 1 count as flags; a stored 2 leaves the entry as it was.
            if (flag == 0 || flag == 1) locks[i] = flag;
        }
    };
    copy(core::keys::kTopDecal, TopDecal.size(), TopDecalLock);
    copy(core::keys::kSideDecal, SideDecal.size(), SideDecalLock);
    // Rims have no name list here, so the lock list's own length decides how many flags are read.
    copy(core::keys::kRimsLock, RimsLock.size(), RimsLock);
}

bool DecalBase::Has(bool roof, int id) const { return id >= 0 && id < int((roof ? TopDecal : SideDecal).size()); }
int DecalBase::Price(bool roof, int id) const { return At(roof ? TopDecalPrice : SideDecalPrice, id, 0); }
bool DecalBase::Colorable(bool roof, int id) const { return At(roof ? TopDecalColor : SideDecalColor, id, 0) == 1; }
int DecalBase::Bonus(bool roof, int id) const { return At(roof ? TopDecalMultip : SideDecalMultip, id, 0); }
int DecalBase::RimBonus(int rimId) const { return At(RimMultip, rimId, 0); }

std::shared_ptr<eng::Texture> DecalBase::Texture(bool roof, int id) const {
    // Id 0 is the plain vinyl and has no picture, even if the list names one there.
    if (id <= 0) return nullptr;
    return Named(At(roof ? TopDecal : SideDecal, id, std::string()));
}

std::shared_ptr<eng::Texture> DecalBase::TextureOf(bool roof, int id) {
    if (id <= 0) return nullptr;
    // Where a catalogue exists its answer is final: an id beyond its list gives null, not the
    // built-in name.
    if (const DecalBase* base = Find()) return base->Texture(roof, id);
    return Named(VinylArt::TextureName(roof, id));
}

} // namespace game

using game::DecalBase;
CREST_COMPONENT(DecalBase) {
    t.Field("TopDecal", &DecalBase::TopDecal);
    t.Field("TopDecalPrice", &DecalBase::TopDecalPrice);
    t.Field("TopDecalColor", &DecalBase::TopDecalColor);
    t.Field("TopDecalMultip", &DecalBase::TopDecalMultip);
    t.Field("SideDecal", &DecalBase::SideDecal);
    t.Field("SideDecalPrice", &DecalBase::SideDecalPrice);
    t.Field("SideDecalColor", &DecalBase::SideDecalColor);
    t.Field("SideDecalMultip", &DecalBase::SideDecalMultip);
    t.Field("RimMultip", &DecalBase::RimMultip);
    t.Field("TopDecalLock", &DecalBase::TopDecalLock);
    t.Field("SideDecalLock", &DecalBase::SideDecalLock);
    t.Field("RimsLock", &DecalBase::RimsLock);
    t.Op("UpdateBase", &DecalBase::UpdateBase);
}
