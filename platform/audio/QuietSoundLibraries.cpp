#include "platform/audio/QuietSoundLibraries.h"

#include <cstdlib>

#include <dlfcn.h>

namespace eng {

namespace {
// The ALSA library's error handler type (snd_lib_error_handler_t).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft loads the ALSA library itself, at run time. Loading it here
// first gives it the silent handler; OpenAL's later load gets this same copy.
// It is never unloaded, so the handler stays in place.
void QuietAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return; // no ALSA, so no ALSA noise either
    if (auto set = reinterpret_cast<AlsaSetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}
} // namespace

void QuietSoundLibraries::Apply() {
    static const bool done = [] {
        // 0: OpenAL Soft logs nothing (it reads this when first used).
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        QuietAlsa();
        return true;
    }();
    (void)done;
}

} // namespace eng
