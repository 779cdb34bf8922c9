#pragma once
#include <string>
#include <vector>

struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace app {

class Game;

// Runs the automation commands of --exec and --script against the game, the way
// tests and tools drive it. A command that fails prints why and stops the run.
class Automation {
public:
    explicit Automation(Game& game) : game_(game) {}
    // False when a command failed (the message is already printed).
    bool Run(const std::vector<std::string>& commands);

private:
    bool Execute(const std::string& command, std::string& error);
    bool RunFrames(long long frames, std::string& error);
    // Runs frames for `seconds` of frame time.
    bool RunFor(float seconds, std::string& error);
    // Runs frames until done() holds; fails after `seconds` of frame time.
    template <class Done>
    bool RunUntil(Done done, float seconds, const std::string& what, std::string& error);
    std::string Status();

    bool Gamepad(const std::vector<std::string>& words, std::string& error);

    Game& game_;
    SDL_Joystick* pad_ = nullptr; // the virtual controller of `gamepad attach`
};

} // namespace app
