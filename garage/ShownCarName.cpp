#include "garage/ShownCarName.h"

#include <string>

#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/i18n/LocalizedText.h"

namespace game {

void ShownCarName::Start() {
    if (!NS) NS = NavigationS::Find();
    if (!Label) Label = gameObject().GetComponentInChildren<eng::LocalizedText>(true);
}

// The phrase changes only when another car comes on show.
void ShownCarName::LateUpdate() {
    if (!NS || !Label) return;
    const int car = NS->ShownCarId();
    if (car == shown_) return;
    shown_ = car;
    Label->SetPhrase(car >= 0 ? "CarName" + std::to_string(car) : std::string());
}

} // namespace game

using game::ShownCarName;
CREST_COMPONENT(ShownCarName) {
    t.Field("NS", &ShownCarName::NS);
    t.Field("Label", &ShownCarName::Label);
}
