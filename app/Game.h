#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/SaveStore.h"
#include "platform/FramePacer.h"
#include "platform/ProfileLock.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"

union SDL_Event;

namespace app {

// The program around the world: profile folder, save store, log, window or
// off-screen target, the frame loop and its pacing.
class Game {
public:
    Game();
    ~Game();

    // Opens everything and loads the first scene; false with `error` if the game cannot start.
    bool Start(const Options& options, std::string& error);
    // One frame: events, scripts and physics, drawing (in a window), end-of-frame commit.
    void RunFrame();
    // Draws the current state now (headless screenshots).
    bool Screenshot(const std::filesystem::path& path, std::string& error);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    bool headless() const { return headless_; }
    // Headless frame lengths, used in turn from the next frame on (not empty).
    void SetFrameTimes(std::vector<float> times);
    // The length the next headless frame will have.
    float NextFrameTime() const { return frameTimes_[nextFrame_ % frameTimes_.size()]; }
    // The length of the frame run last: the headless pattern's, or in a window the real one.
    float LastFrameTime() const { return lastFrameTime_; }
    const eng::FramePacer& pacer() const { return pacer_; }
    eng::World& world() { return *world_; }
    core::SaveStore& store() { return *store_; }
    const std::filesystem::path& profile() const { return profile_; }
    // A scene that failed to load since the last call (the runner stops on it).
    bool TakeLoadError(std::string& error);
    // The program ends with this game: what can be left to the end of the
    // process is (the files read). Everything is still closed in order.
    void EndingProcess();

private:
    void PumpEvents();
    eng::Vec2 WindowSize() const;
    void Draw();
    void SetUpPacing();
    // The stored volumes and driving keys, applied at start and then once a second
    // (the options write them while the game runs).
    void ApplySettings();
    void ApplyDisplay();
    // F11 and Alt+Enter (full screen), F12 (screenshot): true when the event was one of them.
    bool DesktopKey(const SDL_Event& e);
    void ToggleFullScreen();
    void SaveScreenshot();
    // Sleeps off what is left of the frame when the display does not pace it.
    void Pace(std::uint64_t frameStart);

    // First, so that it goes last: nothing of the profile is touched before
    // the lock is held or after it is dropped.
    eng::ProfileLock lock_;
    std::unique_ptr<core::SaveStore> store_;
    std::unique_ptr<eng::World> world_;
    eng::RenderSystem* render_ = nullptr; // owned by the world
    std::filesystem::path profile_;
    bool headless_ = false;
    bool quit_ = false;
    bool sdlInit_ = false;
    std::uint64_t lastTicks_ = 0;
    bool screenshotDue_ = false;
    bool paced_ = false;
    float lastFrameTime_ = 0.0f;
    eng::FramePacer pacer_;
    std::vector<float> frameTimes_{1.0f / 60.0f};
    std::size_t nextFrame_ = 0;
};

} // namespace app
