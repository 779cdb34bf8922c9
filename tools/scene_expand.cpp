// crestline-expand: print a scene or template as the game reads it, with every
// "base" merged in, so a person can see what a file that inherits amounts to.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/SceneExpander.h"

namespace {

using nlohmann::json;

int Usage() {
    std::cerr << "usage: crestline-expand [--data DIR] scene NAME\n"
                 "       crestline-expand [--data DIR] template NAME\n"
                 "DIR defaults to the data folder of the source tree.\n";
    return 2;
}

// Applied to the command line name and to each base name before it becomes part of a path.
// "cars/red" passes; an empty name, "/red", "../red" and any name with a backslash do not. Two
// dots in a row are refused anywhere, even in "a..b".
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

// The files read so far, so that a base used many times is parsed once.
class Files {
  public:
    // The returned pointer stays valid as long as this object, since an unordered_map does not
    // move its elements when it grows. Callers rely on that: main walks one document while the
    // expander may load others. Failures are not remembered, so a later call tries the file again.
    const json* Read(const std::string& path, std::string& error) {
        if (auto it = docs_.find(path); it != docs_.end()) return &it->second;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot open the file";
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off; broken text comes back as a discarded value
        // instead.
        json doc = json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            error = path + ": broken JSON";
            return nullptr;
        }
        return &docs_.emplace(path, std::move(doc)).first->second;
    }

  private:
    std::unordered_map<std::string, json> docs_;
};

} // namespace

int main(int argc, char** argv) {
    std::string dataDir = CRESTLINE_DATA_DIR;
    int i = 1;
    // The option is recognised only in first place and with a value after it; exactly two
    // arguments must then remain.
    if (i + 1 < argc && std::string_view(argv[i]) == "--data") {
        dataDir = argv[i + 1];
        i += 2;
    }
    if (argc - i != 2) return Usage();
    std::string_view kind = argv[i];
    std::string name = argv[i + 1];
    if ((kind != "scene" && kind != "template") || !SafeName(name)) return Usage();

    Files files;
    // Sets file before reading, so the path is known even when the read fails. The lambda holds
    // references to files and dataDir, which must outlive the expander.
    eng::SceneExpander expander([&](std::string_view base, std::string& file, std::string& error) -> const json* {
        if (!SafeName(base)) {
            error = "bad template name '" + std::string(base) + "'";
            return nullptr;
        }
        file = dataDir + "/templates/" + std::string(base) + ".json";
        return files.Read(file, error);
    });

    json out;
    std::string error;
    bool ok = true;
    if (kind == "template") {
        ok = expander.ExpandTemplate(name, out, error);
    } else {
        std::string path = dataDir + "/scenes/" + name + ".json";
        const json* doc = files.Read(path, error);
        ok = doc && doc->is_object() && doc->contains("objects") && (*doc)["objects"].is_array();
        // When the document could not be read at all, Read has already set the error, so it is not
        // overwritten.
        if (doc && !ok) error = path + ": object '', field 'objects': expected a list of objects";
        if (ok) {
            // Copying the whole document keeps its other top-level fields; only the object list is
            // emptied and refilled, in its original order.
            out = *doc;
            out["objects"] = json::array();
            for (const json& node : (*doc)["objects"]) {
                json one;
                // The first failing object ends the loop, and the partial result is never printed.
                if (!(ok = expander.ExpandNode(node, path, one, error))) break;
                out["objects"].push_back(std::move(one));
            }
        }
    }
    if (!ok) {
        std::cerr << "crestline-expand: " << error << "\n";
        return 1;
    }
    eng::SceneExpander::StripOrigins(out);
    std::cout << out.dump(1) << "\n";
    return 0;
}
