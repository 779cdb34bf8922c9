#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
class Selectable;
} // namespace eng

namespace game {

// The chosen level's five best finishes (time, car, date) on the map's level
// panel, and the button that watches its record run. Both show once a level
// is chosen (the race button is live) and it has been finished.
class PersonalBestsPanel : public eng::Component {
public:
    eng::Text* Label = nullptr;
    eng::GameObject* WatchButton = nullptr;
    eng::Selectable* RaceButton = nullptr;  // "StartRace"

    void Start() override;
    void Update() override;
    // Writes the list of `level` (or clears it for a negative level).
    void ShowLevel(int level);
    // Asks the race scene the race button starts next to play the record run
    // (the button binds this before the race start).
    void Watch();
    // The lines shown, one finish a line.
    static std::string Lines(int level);

private:
    int shown_ = -2;
};

} // namespace game
