#include "replay/GhostSplit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "replay/ReplaySystem.h"

namespace game {

int GhostSplit::Format(float split, char* out, int size) {
    const float hundredths = std::round(split * 100.0f);
    if (hundredths == 0.0f) return std::snprintf(out, size_t(size), "0.00");
    // The typographic minus is as wide as the plus, so the digits stay put.
    return std::snprintf(out, size_t(size), "%s%.2f", hundredths < 0.0f ? "\xE2\x88\x92" : "+",
                         double(std::fabs(hundredths) / 100.0f));
}

void GhostSplit::Start() {
    if (!Label) Label = gameObject().GetComponent<eng::Text>();
    if (!Replay) Replay = gameObject().world().FindObjectOfType<ReplaySystem>();
    if (Label) Label->text.clear();
}

void GhostSplit::Update() {
    if (!Label || !Replay || !Replay->Playing) return;
    if (split_.empty()) split_.Build(Replay->Lframes, eng::Time::fixedDeltaTime);
    if (Replay->Rframes.empty()) return;
    // The player's last sample and the time it was taken, counted in physics
    // steps from the start as the ghost's samples are.
    const std::size_t k = Replay->Rframes.size() - 1;
    const std::optional<float> split = split_.Split(Replay->Rframes.back().x, float(k) * eng::Time::fixedDeltaTime);
    if (!split) return;  // beyond where the record run went: the last split stays
    shown_ = *split;
    hasSplit_ = true;
    char text[24];
    const int n = Format(shown_, text, int(sizeof text));
    if (n > 0 && Label->text != std::string_view(text, size_t(n))) Label->text.assign(text, size_t(n));
    Label->color = text[0] == '+' ? BehindColor : text[0] == '0' ? EvenColor : AheadColor;
}

} // namespace game

using game::GhostSplit;
CREST_COMPONENT(GhostSplit) {
    t.Field("Label", &GhostSplit::Label);
    t.Field("Replay", &GhostSplit::Replay);
    t.Field("AheadColor", &GhostSplit::AheadColor);
    t.Field("BehindColor", &GhostSplit::BehindColor);
    t.Field("EvenColor", &GhostSplit::EvenColor);
}
