#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// A label with an English and a Russian text of its own (scene data), shown
// by the stored language (`Localis`): 0 English, 1 Russian. A language it has
// no text for leaves the label as it is. It follows a language changed while
// it is on screen.
class Localisation : public eng::Component {
public:
    eng::Text* text = nullptr; // the label on the same object unless linked
    std::string RU;
    std::string EN;
    int CurrentLoc = 0;

    // 0 for English (and no language stored yet), 1 for Russian, -1 otherwise.
    static int LocFor(const std::string& language);

    void Start() override;
    void Update() override;

private:
    void Show();
    unsigned version_ = 0; // of the phrase tables when last shown
};

} // namespace game
