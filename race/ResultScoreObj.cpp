#include "race/ResultScoreObj.h"

#include "core/TextFormat.h"
#include "platform/Reflect.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"

namespace game {

void ResultScoreObj::SetResultObj() {
    // Rivals' names are phrases, so they read in the player's language; the
    // player's own name is shown as typed.
    if (NameText) {
        eng::Localization& phrases = eng::Localization::Instance();
        NameText->text = phrases.HasPhrase(Name) ? phrases.Get(Name) : Name;
    }
    if (ScoreText) ScoreText->text = std::to_string(Score);
    if (TimeText) TimeText->text = PlayerDNF ? "DNF" : core::TimeText(TimeResult);
}

} // namespace game

using game::ResultScoreObj;
CREST_COMPONENT(ResultScoreObj) {
    t.Field("Name", &ResultScoreObj::Name);
    t.Field("NameText", &ResultScoreObj::NameText);
    t.Field("TimeResult", &ResultScoreObj::TimeResult);
    t.Field("TimeText", &ResultScoreObj::TimeText);
    t.Field("Score", &ResultScoreObj::Score);
    t.Field("ScoreText", &ResultScoreObj::ScoreText);
    t.Field("PlayerDNF", &ResultScoreObj::PlayerDNF);
    t.Op("SetResultObj", &ResultScoreObj::SetResultObj);
}
