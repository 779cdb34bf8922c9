#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimationClip.h"

namespace eng {

// Animation clips by name, one of the engine's registries: clips added by
// code first, else data/anim/<name>.json under the world's data folder, read
// once. A missing or broken file reads as null with the reason (logged once).
class ClipLibrary {
public:
    static ClipLibrary& Instance();

    std::shared_ptr<const AnimationClip> Get(std::string_view name, std::string* error = nullptr);
    void Add(AnimationClip clip);
    // Forgets files read so far (tests, data reloads); added clips stay.
    void ClearFiles();

private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::string error;
    };
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> added_;
    std::unordered_map<std::string, Entry> files_;  // by full path
};

} // namespace eng
