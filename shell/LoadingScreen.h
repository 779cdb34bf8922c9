#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace game {

// The curtain between scenes: one persistent overlay that fades in over the old
// scene, loads the next one, and stays up until the arriving scene closes it.
class LoadingScreen : public eng::Component {
public:
    std::vector<std::string> LoadingImages; // pictures by world: MainMenu, Forest, Port, Canyon, Cliff
    eng::GameObject* ScreenImage = nullptr;
    eng::GameObject* Text = nullptr;
    eng::GameObject* BG = nullptr;
    std::string LevelName;
    bool Replay = false;

    // The overlay of the running game, or nullptr before the first scene made one.
    static LoadingScreen* Find();

    void Awake() override;

    // Saves the daily-mission progress and fades in; the load follows after 0.25 s.
    void ShowLoading(std::string sceneName);
    void SetLoadingImage(core::levelNames world);
    void CloseLoading();
    eng::Routine FadeInLoading();
    eng::Routine FadeOutLoading();

    // Index into LoadingImages for a world, or -1 when the picture stays.
    static int ImageIndexFor(core::levelNames world);
    int currentImage() const { return currentImage_; }

private:
    // The curtain catches the pointer while it closes and while the scene
    // loads, and lets go as soon as it starts to open.
    void BlockPointer(bool on);
    int currentImage_ = 0;
};

} // namespace game
