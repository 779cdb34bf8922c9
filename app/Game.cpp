#include "app/Game.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/SaveKeys.h"
#include "platform/HouseAdverts.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "replay/GhostFiles.h"
#include "rewards/GetCoins.h"
#include "shell/FPSmeter.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Earlier builds named both the organisation and the game, so their profile
// sits in ".../Crestline/Crestline". A profile found there moves up once, so
// that nobody's progress stays behind under the old name.
void MoveNestedProfile(const std::filesystem::path& profile) {
    namespace fs = std::filesystem;
    const fs::path nested = profile / "Crestline";
    std::error_code ec;
    if (!fs::is_directory(nested, ec) || fs::exists(profile / core::SaveStore::kFileName, ec)) return;
    bool moved = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(nested, ec)) {
        const fs::path to = profile / entry.path().filename();
        std::error_code move;
        if (!fs::exists(to, move)) fs::rename(entry.path(), to, move);
        if (move || fs::exists(entry.path(), move)) moved = false;
    }
    if (ec || !moved) {
        eng::Log::Warning("could not move the whole profile from " + nested.string() + " to " + profile.string() +
                          "; what is left stays there");
        return;
    }
    fs::remove(nested, ec);
    eng::Log::Info("moved the profile from " + nested.string() + " to " + profile.string());
}

std::filesystem::path DefaultProfile() {
    // An empty organisation gives the game's own folder, ".../Crestline/".
    char* pref = SDL_GetPrefPath("", "Crestline");
    if (!pref) return std::filesystem::current_path() / "profile";
    std::filesystem::path p = pref;
    SDL_free(pref);
    MoveNestedProfile(p);
    return p;
}
} // namespace

Game::Game() = default;

Game::~Game() {
    world_.reset(); // components may still write the store on their way out
    if (store_) store_->Flush();
    core::SaveStore::SetCurrent(nullptr);
    store_.reset();
    eng::Log::CloseFile();
    if (sdlInit_) SDL_Quit();
}

bool Game::Start(const Options& options, std::string& error) {
    headless_ = options.headless;
    if (!options.frameTimes.empty()) SetFrameTimes(options.frameTimes);
    if (headless_) {
        // No window and no sound device: the dummy drivers keep SDL and OpenAL quiet.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("CRESTLINE_NO_AUDIO", "1", 1);
        // No browser either: the address a page would open is printed.
        eng::UrlOpener::SetHandler([](const std::string& url) { std::printf("OpenURL=%s\n", url.c_str()); });
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    sdlInit_ = true;

    profile_ = options.profile.empty() ? DefaultProfile() : options.profile;
    std::error_code ec;
    std::filesystem::create_directories(profile_, ec);
    if (ec) {
        error = "cannot create the profile folder " + profile_.string() + ": " + ec.message();
        return false;
    }
    // A second game on the same profile would overwrite the first one's
    // progress with its own; it stops here, before it opens (or rotates) anything.
    if (!lock_.Acquire(profile_, error)) return false;
    eng::Paths::SetPersistentData(profile_);
    eng::Log::OpenFile(profile_ / "crestline.log");
    store_ = std::make_unique<core::SaveStore>(profile_);
    core::SaveStore::SetCurrent(store_.get());
    // Replay saves a crash cut short are settled against the record the store
    // holds, before any race reads the files.
    game::SettleReplayFiles(profile_, *store_);
    if (options.ghosts) core::keys::SetGhostRecording(true, *store_);
    if (options.adSeconds > 0) eng::HouseAdverts::SetAdSeconds(float(options.adSeconds));
    game::GetCoins::AllowDeveloperMenu(options.developer);
    game::FPSmeter::ShowAlways(options.developer);
    // The interface speaks the stored language from the first frame on.
    if (std::string language = core::keys::Language(*store_); !language.empty())
        eng::Localization::Instance().SetLanguage(language);

    if (options.seed) eng::Random::Instance().Seed(*options.seed);
    else eng::Random::Instance().Seed(std::uint64_t(SDL_GetPerformanceCounter()));

    world_ = std::make_unique<eng::World>();
    world_->OnEndOfFrame([this] { store_->EndFrame(); });

    eng::RenderDeviceConfig config;
    config.headless = headless_;
    config.width = options.width;
    config.height = options.height;
    // A benchmark measures what a frame costs, not how long the display waits.
    if (!options.benchmark.empty()) config.vsync = false;
    config.fullscreen = core::keys::FullScreen(*store_);
    render_ = &world_->System<eng::RenderSystem>();
    if (!render_->Open(config, world_->loader().dataDir(), &error)) return false;
    world_->System<eng::Input>().SetWindowSize(WindowSize());
    world_->System<eng::AudioSystem>().Open(headless_);

    std::vector<std::string> scenes;
    if (!world_->loader().ReadBuildList(scenes, error)) return false;
    world_->SetBuildList(scenes);
    std::string first = options.scene.empty() ? (scenes.empty() ? "" : scenes.front()) : options.scene;
    if (first.empty()) {
        error = "the build list names no scene";
        return false;
    }
    if (world_->SceneIndex(first) < 0) {
        error = "scene '" + first + "' is not in the build list";
        return false;
    }
    if (!world_->LoadSceneNow(first, &error)) return false;
    ApplySettings();
    // A benchmark draws as fast as it can; everything else in a window is paced.
    paced_ = !headless_ && options.benchmark.empty();
    if (paced_) SetUpPacing();
    lastTicks_ = SDL_GetPerformanceCounter();
    eng::Log::Info("started in scene " + first + ", profile " + profile_.string());
    return true;
}

// Finger positions arrive as fractions of the window, so input needs the window's
// size (not the drawable's, which differs on high-density screens).
eng::Vec2 Game::WindowSize() const {
    if (SDL_Window* window = render_->device().Window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {float(w), float(h)};
    }
    return render_->device().OutputSize();
}

bool Game::DesktopKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode key = e.key.keysym.scancode;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))) {
        ToggleFullScreen();
        return true;
    }
    if (key == SDL_SCANCODE_F12) {
        // After the frame, so the picture is what the player saw.
        screenshotDue_ = true;
        return true;
    }
    return false;
}

void Game::ToggleFullScreen() {
    const bool on = !core::keys::FullScreen(*store_);
    core::keys::SetFullScreen(on, *store_);
    render_->device().SetFullscreen(on);
    world_->System<eng::Input>().SetWindowSize(WindowSize());
}

void Game::SaveScreenshot() {
    namespace fs = std::filesystem;
    const fs::path folder = profile_ / "screenshots";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Named by the wall clock, with a counter for several in one second.
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path path = folder / (std::string("crestline-") + stamp + ".png");
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / (std::string("crestline-") + stamp + "-" + std::to_string(n) + ".png");
    std::string error;
    if (ec || !render_->Screenshot(path, &error))
        eng::Log::Warning("screenshot not saved: " + (ec ? ec.message() : error));
    else
        eng::Log::Info("screenshot saved: " + path.string());
}

void Game::PumpEvents() {
    // Headless there is no window or device to ask each frame; what the
    // automation sends is queued already. Pads (the automation's virtual one)
    // still report every frame, and a regular pump keeps Ctrl+C working.
    if (!headless_ || nextFrame_ % 32 == 0 || SDL_NumJoysticks() > 0) SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (DesktopKey(e)) continue;
        if (render_->device().HandleEvent(e)) world_->System<eng::Input>().SetWindowSize(WindowSize());
        world_->System<eng::Input>().HandleEvent(e);
    }
}

void Game::Draw() { world_->RenderFrame(); }

void Game::SetFrameTimes(std::vector<float> times) {
    if (times.empty()) return;
    frameTimes_ = std::move(times);
    nextFrame_ = 0;
}

void Game::ApplySettings() {
    auto& audio = world_->System<eng::AudioSystem>();
    audio.Sfx().SetVolume(core::keys::Volume(core::keys::SoundKind::Effects, *store_));
    audio.Music().SetVolume(core::keys::Volume(core::keys::SoundKind::Music, *store_));
    // The switches silence every source of their kind, not only those that read them at start.
    audio.SetSfxMuted(core::keys::SoundEffectsOff(*store_));
    audio.SetMusicMuted(core::keys::MusicOff(*store_));
    auto& input = world_->System<eng::Input>();
    using Action = core::keys::DriveAction;
    using Dir = eng::Input::AxisKey;
    const std::pair<Action, Dir> bindings[] = {
        {Action::Gas, Dir::Up}, {Action::Brake, Dir::Down}, {Action::TiltLeft, Dir::Left}, {Action::TiltRight, Dir::Right}};
    for (const auto& [action, dir] : bindings) input.BindAxisKey(dir, SDL_Scancode(core::keys::KeyBinding(action, *store_)));
}

void Game::ApplyDisplay() {
    // The options write these keys; the window follows them at the next frame.
    eng::RenderDevice& device = render_->device();
    const bool full = core::keys::FullScreen(*store_);
    if (device.Window() && device.Fullscreen() != full) {
        device.SetFullscreen(full);
        world_->System<eng::Input>().SetWindowSize(WindowSize());
    }
}

void Game::SetUpPacing() {
    bool vsync = false;
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = render_->device().Renderer(); r && SDL_GetRendererInfo(r, &info) == 0)
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int refresh = 0;
    SDL_DisplayMode mode{};
    if (SDL_Window* window = render_->device().Window())
        if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0) refresh = mode.refresh_rate;
    pacer_.SetVsync(vsync, refresh);
    if (const int target = core::keys::FrameRateTarget(*store_); target > 0) pacer_.SetTarget(target);
}

void Game::Pace(std::uint64_t frameStart) {
    // The options may change the target at any time; the store answers from memory.
    if (const int target = core::keys::FrameRateTarget(*store_); target > 0) pacer_.SetTarget(target);
    const double freq = double(SDL_GetPerformanceFrequency());
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
    const double sleep = pacer_.SleepAfter(spent);
    if (sleep <= 0.0) return;
    // SDL_Delay may oversleep by a millisecond or so, never undersleep: the
    // cap holds, at worst a frame or two short of the target.
    SDL_Delay(Uint32(std::ceil(sleep * 1000.0)));
}

void Game::RunFrame() {
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    PumpEvents();
    float dt = NextFrameTime();
    ++nextFrame_;
    if (!headless_) {
        std::uint64_t now = frameStart;
        dt = float(double(now - lastTicks_) / double(SDL_GetPerformanceFrequency()));
        lastTicks_ = now;
        if (dt > 0.1f) dt = 0.1f; // a stall (dragging the window) must not launch the car
        if (dt <= 0.0f) dt = kHeadlessFrame;
    }
    lastFrameTime_ = dt;
    if (nextFrame_ % 60 == 0) ApplySettings();
    ApplyDisplay();
    world_->Frame(dt);
    if (!headless_) Draw();
    if (screenshotDue_) {
        screenshotDue_ = false;
        SaveScreenshot();
    }
    if (paced_) Pace(frameStart);
}

bool Game::Screenshot(const std::filesystem::path& path, std::string& error) {
    return render_->Screenshot(path, &error);
}

void Game::EndingProcess() {
    if (world_) world_->loader().KeepFilesUntilExit();
}

bool Game::TakeLoadError(std::string& error) {
    error = world_->TakeLoadError();
    return !error.empty();
}

} // namespace app
