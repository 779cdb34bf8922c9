#include "race/OponentProgress.h"

#include <algorithm>
#include <string>

#include "platform/Reflect.h"
#include "platform/SplineFollower.h"
#include "platform/SplinePath.h"
#include "platform/World.h"
#include "race/EndOfGame.h"

namespace game {
namespace {
void PlaceDot(eng::GameObject* dot, float fraction, float width) {
    if (!dot) return;
    eng::Vec3 p = dot->transform().localPosition;
    p.x = (std::clamp(fraction, 0.0f, 1.0f) - 0.5f) * width;
    dot->transform().localPosition = p;
}
} // namespace

void OponentProgress::Start() {
    eng::World& world = gameObject().world();
    const EndOfGame* finish = world.FindObjectOfType<EndOfGame>(true);
    cup_ = finish && finish->IsCupRace();
    const bool boss = cup_ && finish->IsBossCup();
    gameObject().SetActive(cup_);
    if (!cup_) return;
    if (eng::GameObject* path = world.FindIncludingInactive("OponentPath")) path_ = path->GetComponent<eng::SplinePath>();
    for (size_t i = 0; i < RivalDots.size(); ++i) {
        eng::GameObject* marker = world.FindIncludingInactive("OponentICO" + std::to_string(i + 1));
        rivals_.push_back(marker ? marker->GetComponent<eng::SplineFollower>() : nullptr);
        // A boss races alone.
        if (RivalDots[i]) RivalDots[i]->SetActive(i == 0 || !boss);
    }
}

void OponentProgress::Update() {
    if (!cup_ || !path_ || path_->points.size() < 2) return;
    if (!player_) player_ = gameObject().world().FindWithTag("Player");
    const float x0 = path_->points.front().x;
    const float x1 = path_->points.back().x;
    if (player_ && x1 > x0) PlaceDot(PlayerDot, (player_->transform().position().x - x0) / (x1 - x0), Width);
    for (size_t i = 0; i < RivalDots.size() && i < rivals_.size(); ++i)
        if (rivals_[i]) PlaceDot(RivalDots[i], rivals_[i]->Progress(), Width);
}

} // namespace game

using game::OponentProgress;
CREST_COMPONENT(OponentProgress) {
    t.Field("Width", &OponentProgress::Width);
    t.Field("PlayerDot", &OponentProgress::PlayerDot);
    t.Field("RivalDots", &OponentProgress::RivalDots);
}
