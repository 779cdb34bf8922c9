#pragma once
#include <array>

namespace eng {

// Keeps a windowed game from drawing more frames than it needs. Where the
// display's refresh paces presenting (vsync that works), it leaves the pace to
// the display, as desktop engines do; where it does not (a virtual display, a
// driver without vsync, vsync refused), it asks for a sleep after each frame
// so that no more than the target frames per second are drawn, in menus too.
// It measures rather than trusts: a renderer that claims vsync but presents
// much faster than the refresh is capped all the same.
class FramePacer {
public:
    static constexpr int kWindow = 32; // frames the pace is judged over

    void SetTarget(int framesPerSecond);
    int Target() const { return target_; }
    // What the renderer promises: vsync on, and the display's refresh rate
    // (0 when unknown, which counts as 60 Hz).
    void SetVsync(bool promised, int refreshHz);

    // After a frame that took `frameSeconds` (work and present, before any
    // sleep): the seconds to sleep before the next one, 0 for none.
    double SleepAfter(double frameSeconds);
    // The display is taken to pace the frames (no sleeps are asked).
    bool DisplayPaces() const;

private:
    int target_ = 60;
    bool vsyncPromised_ = false;
    double refresh_ = 1.0 / 60.0;
    std::array<double, kWindow> recent_{};
    int count_ = 0;
    int next_ = 0;
};

} // namespace eng
