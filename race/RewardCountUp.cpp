#include "race/RewardCountUp.h"

#include <algorithm>
#include <cctype>

#include "core/TextFormat.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace game {

bool RewardCountUp::ParseAmount(const std::string& text, long long& out) {
    long long value = 0;
    bool digits = false;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        if (value > 1'000'000'000'000LL) return false;
        value = value * 10 + (c - '0');
        digits = true;
    }
    if (!digits) return false;
    out = negative ? -value : value;
    return true;
}

void RewardCountUp::Update() {
    auto* label = gameObject().GetComponent<eng::Text>();
    if (!label) return;
    if (label->text != shown_) {
        // Someone else wrote the label: count towards the new amount.
        long long amount = 0;
        if (!ParseAmount(label->text, amount)) {
            shown_ = label->text;
            counting_ = false;
            return;
        }
        from_ = current_;
        to_ = amount;
        target_ = label->text;
        elapsed_ = 0.0f;
        counting_ = true;
    }
    if (!counting_) return;
    elapsed_ += gameObject().world().time().unscaledDeltaTime;
    const float k = Duration > 0.0f ? std::min(elapsed_ / Duration, 1.0f) : 1.0f;
    if (k >= 1.0f) {
        current_ = to_;
        label->text = target_;
        counting_ = false;
    } else {
        current_ = from_ + (long long)(double(to_ - from_) * double(k));
        label->text = core::NumberText(std::int64_t(current_));
    }
    shown_ = label->text;
}

} // namespace game

using game::RewardCountUp;
CREST_COMPONENT(RewardCountUp) { t.Field("Duration", &RewardCountUp::Duration); }
