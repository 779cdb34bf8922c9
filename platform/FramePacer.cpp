#include "platform/FramePacer.h"

#include <algorithm>

namespace eng {
namespace {
// Presents that take at least this share of the refresh interval are paced by
// the display; a real vsync lands near 1, an ignored one near 0.
constexpr double kPacedShare = 0.7;
} // namespace

void FramePacer::SetTarget(int framesPerSecond) { target_ = std::clamp(framesPerSecond, 1, 1000); }

void FramePacer::SetVsync(bool promised, int refreshHz) {
    vsyncPromised_ = promised;
    refresh_ = 1.0 / double(refreshHz > 0 ? refreshHz : 60);
    count_ = next_ = 0;
}

bool FramePacer::DisplayPaces() const {
    if (!vsyncPromised_ || count_ < kWindow) return false;
    // The median, so one stall or one quick frame does not flip the judgement.
    std::array<double, kWindow> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    return sorted[kWindow / 2] >= kPacedShare * refresh_;
}

double FramePacer::SleepAfter(double frameSeconds) {
    recent_[std::size_t(next_)] = std::max(0.0, frameSeconds);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    if (DisplayPaces()) return 0.0;
    return std::max(0.0, 1.0 / double(target_) - frameSeconds);
}

} // namespace eng
