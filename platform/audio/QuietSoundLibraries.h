#pragma once

namespace eng {

// The sound libraries under OpenAL write their own complaints to standard
// error: OpenAL Soft its "AL lib: (EE)" lines, and the ALSA library about
// eight lines when a machine has no sound card. The game says in one line of
// its own log that sound is off; this keeps the libraries quiet before the
// first device is opened. A level the player set (ALSOFT_LOGLEVEL) stays.
class QuietSoundLibraries {
public:
    // Safe to call more than once; only the first call does anything.
    static void Apply();
};

} // namespace eng
