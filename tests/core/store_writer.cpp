// store_writer PROFILE: writes a few keys into the store of PROFILE every
// frame, commits the frame and then reports its number on standard output, so
// that whoever kills it knows which frames were complete.
#include "core/Keys.h"
#include "core/SaveStore.h"
#include "StoreWriterData.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer PROFILE\n");
        return 2;
    }
    core::SaveStore store(argv[1]);
    if (!store.IsPersistent()) return 3;
    std::int32_t n = store.GetInt("Frame");
    // Bounded, so that a writer nobody kills still ends.
    for (int i = 0; i < 200000; ++i) {
        ++n;
        store.SetInt("Frame", n);
        store.SetInt(core::Key("K", n), n);
        store.SetFloat(core::Key("F", n), static_cast<float>(n) * 0.5f);
        store.SetString(core::Key("S", n), storetest::SmallText(n));
        store.SetString("Big", storetest::BigText(n));
        store.SetInt(core::Key("Slot", n % storetest::kSlots), n);
        if (!store.EndFrame()) return 4;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
