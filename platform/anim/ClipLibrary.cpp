#include "platform/anim/ClipLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace eng {

ClipLibrary& ClipLibrary::Instance() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::Add(AnimationClip clip) {
    std::string name = clip.name;
    added_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

void ClipLibrary::ClearFiles() { files_.clear(); }

std::shared_ptr<const AnimationClip> ClipLibrary::Get(std::string_view name, std::string* error) {
    if (auto it = added_.find(std::string(name)); it != added_.end()) return it->second;
    std::filesystem::path dir = World::HasCurrent() ? World::Current().loader().dataDir()
                                                    : std::filesystem::path(CRESTLINE_DATA_DIR);
    // Names are plain file names under data/anim, never paths out of it.
    bool plain = !name.empty() && name.find("..") == std::string_view::npos && name.find('\\') == std::string_view::npos &&
                 name.front() != '/';
    std::string path = (dir / "anim" / (std::string(name) + ".json")).string();
    auto it = files_.find(path);
    if (it == files_.end()) {
        Entry e;
        if (!plain) {
            e.error = "'" + std::string(name) + "' is not a clip name";
        } else {
            std::ifstream in(path);
            if (!in) {
                e.error = "no animation clip '" + std::string(name) + "' (" + path + ")";
            } else {
                auto j = nlohmann::json::parse(in, nullptr, false);
                AnimationClip clip;
                clip.name = std::string(name);
                std::string why;
                if (j.is_discarded()) e.error = path + ": not valid JSON";
                else if (!AnimationClip::Parse(j, clip, why)) e.error = path + ": " + why;
                else e.clip = std::make_shared<const AnimationClip>(std::move(clip));
            }
        }
        if (!e.error.empty()) Log::Error(e.error);
        it = files_.emplace(path, std::move(e)).first;
    }
    if (error) *error = it->second.error;
    return it->second.clip;
}

} // namespace eng
