/*
 * Averages the frame rate over short intervals and writes it to a text. Start decides whether the
 * meter runs, from its own field, the shared gShowAlways switch or the saved setting; Update then
 * feeds each frame's unscaled length to Count.
 */
#include "shell/FPSmeter.h"

#include <cstdio>

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace game {
namespace {
// Shared by all meters but read only in Start, so ShowAlways has to be called before a meter
// starts.
bool gShowAlways = false;
} // namespace

void FPSmeter::ShowAlways(bool on) { gShowAlways = on; }

void FPSmeter::Start() {
    if (!FPStext) FPStext = gameObject().GetComponent<eng::Text>();
    if (gShowAlways || core::keys::FpsMeterShown()) FPS_On = true;
    timeleft = UpdateInterval;
    if (!FPS_On && FPStext) FPStext->SetEnabled(false);
}

void FPSmeter::Update() {
    if (!FPS_On) return;
    const auto& time = gameObject().world().time();
    Count(time.unscaledDeltaTime, time.timeScale);
}

void FPSmeter::Count(float frameTime, float timeScale) {
    // A zero-length frame (the first after a load) would divide by nothing.
    if (frameTime <= 0.0f) return;
    timeleft -= frameTime;
    // Sums the rates of single frames, so the result is their mean, not frames divided by time:
    // frames of 0.01 s and 0.03 s give (100 + 33.33) / 2 = 66.67. The time scale is a factor, so a
    // pause at scale 0 adds 0.
    accum += timeScale / frameTime;
    ++frames;
    if (timeleft > 0.0f) return;
    if (FPStext) {
        char buf[32];
        // frames is at least 1 here, since this call has already counted its own frame.
        std::snprintf(buf, sizeof buf, "FPS - %.2f", double(accum / float(frames)));
        FPStext->text = buf;
    }
    timeleft = UpdateInterval;
    accum = 0.0f;
    frames = 0;
}

} // namespace game

using game::FPSmeter;
CREST_COMPONENT(FPSmeter) {
    t.Field("FPS_On", &FPSmeter::FPS_On);
    t.Field("FPStext", &FPSmeter::FPStext);
    t.Field("UpdateInterval", &FPSmeter::UpdateInterval);
    t.Field("timeleft", &FPSmeter::timeleft);
    t.Field("accum", &FPSmeter::accum);
    t.Field("frames", &FPSmeter::frames);
}
