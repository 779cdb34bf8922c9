#pragma once
#include <string>
#include <vector>

#include "platform/AdvertService.h"
#include "platform/Component.h"

namespace eng {

class LocalizedText;
class Text;
class UIImage;

// The house advert on screen: one of the game's own pictures with its
// caption, a countdown, a skip control that appears after `skipAfter` seconds
// and a close control. It runs on real time (a paused race does not stop it),
// reports Finished when the countdown ends and Skipped when it is left before,
// then removes itself.
class HouseAd : public Component {
public:
    float seconds = 15.0f;
    float skipAfter = 5.0f;
    std::vector<std::string> pictures; // texture names, one drawn per showing
    std::vector<std::string> captions; // the phrase for each picture
    UIImage* picture = nullptr;
    LocalizedText* caption = nullptr;
    Text* countdown = nullptr;
    GameObject* AdSkip = nullptr;
    GameObject* AdClose = nullptr;

    // Set by the service before the first frame.
    void Begin(float length, AdvertService::Done done);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Skip();  // the skip control
    void Close(); // the close control

    float elapsed() const { return elapsed_; }

private:
    void End(ShowResult result);
    void Refresh();
    AdvertService::Done done_;
    float elapsed_ = 0.0f;
    bool ended_ = false;
    int shownSecond_ = -1;
};

} // namespace eng
