#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SceneExpander.h"

namespace eng {

class World;
class GameObject;
class Transform;
struct LoadContext;

// Reads scene and template files (JSON under the data folder) into object
// trees. Everything is built and checked before any object goes live, so a
// broken file stops with an error naming the file, the object and the field and
// leaves nothing half-built behind.
//
// An object: {"name", "tag", "layer", "active", "persistent", "position",
// "rotation", "scale", "components": [{"type", "enabled", "fields": {...}}],
// "children": [...]}; or {"template": "cars/Car0", ...} to build a template there,
// with "overrides": [{"object": "Child", "component": "T", "fields": {...}}].
// A scene file is {"objects": [...]}; a template file is one object.
//
// Inheritance. Any object, in a scene or a template, may say
// {"base": "cars/CarBase", ...} and then list only what differs from that
// template. The base is merged in when the file is read, as if the result had
// been written out in full right there: its objects belong to the file that
// names the base (they answer its references by name, unlike "template", which
// builds a separate instance). Bases may have bases; a cycle is an error.
// The merge, from the base outwards:
// - Object keys (name, tag, layer, active, position, ...) replace the base's.
// - "components": each entry finds the base's component of its "type"; for a
//   repeated type "index" picks which (0 = the first, counted in the base as
//   inherited). Its "enabled" replaces, its "fields" merge one by one: a value
//   that is an object (a struct field) merges member by member, anything else
//   (numbers, texts, lists, null) replaces the base's value whole.
//   {"type": "T", "add": true, ...} adds a new component after the inherited
//   ones; {"type": "T", "remove": true} (with "index" if repeated) drops one.
// - "children": each entry finds the base's child of its "name", at any depth
//   by nesting entries, and merges into it by these same rules. A name the base
//   holds twice cannot be changed by name. {"name": "X", "remove": true} drops
//   the child with its subtree; {"add": true, ...} appends a new child, which
//   may have a base of its own. Inherited children keep their order.
// - An entry that matches nothing in the base is an error, never a silent new
//   object: a misspelt name must not leave the inherited one unchanged.
// - "with": {"n": 1, "area": "Forest"} fills "${n}" and "${area}" in every text
//   of the base (names, field values, references) before the merge; a text
//   that is only "${n}" takes the value as it is (a number stays a number).
//   A placeholder without a value, or a value no placeholder uses, is an error.
// Errors name the file that holds the bad value: an inherited field is the
// base's to answer for, an overridden one the inheriting file's. (The merged
// document notes this in "@file" and "@fields"; files never need to.)
// build/tools/crestline-expand prints what a file amounts to.
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();

    void SetDataDir(std::filesystem::path dir) {
        dataDir_ = std::move(dir);
        cache_.clear();
        expanded_.clear();
    }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // For a program about to end: the files read so far are handed to the end
    // of the process instead of being taken apart node by node when the world
    // goes (which costs more than the rest of the shutdown). They stay
    // reachable, so leak checkers do not count them.
    void KeepFilesUntilExit();
    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path TemplatePath(std::string_view name) const;
    bool TemplateExists(std::string_view name) const;

    // Reads data/scenes/build.json: {"scenes": ["Boot", "MainMenu", ...]}.
    bool ReadBuildList(std::vector<std::string>& out, std::string& error);

    bool BuildScene(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out, std::string& error);
    // Returns the root of the new tree, or nullptr with the error.
    GameObject* BuildTemplate(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out,
                              std::string& error);

    // What a scene or template file amounts to once every "base" is merged in:
    // the document the builder reads. It carries origin notes ("@file",
    // "@fields"); SceneExpander::StripOrigins removes them.
    const nlohmann::json* ExpandedScene(std::string_view name, std::string& error);
    const nlohmann::json* ExpandedTemplate(std::string_view name, std::string& error);

private:
    struct FileScope;
    struct PendingFields;
    const nlohmann::json* Document(const std::filesystem::path& path, std::string& error);
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, FileScope& scope,
                          std::vector<std::unique_ptr<GameObject>>& out, const std::string& parentPath,
                          const std::string& parentFile, int depth, std::string& error);
    SceneExpander Expander();
    GameObject* BuildTemplateInto(std::string_view name, FileScope* outer,
                                  std::vector<std::unique_ptr<GameObject>>& out, int depth, std::string& error);
    bool ApplyFields(std::string& error);

    World& world_;
    std::filesystem::path dataDir_;
    std::unordered_map<std::string, nlohmann::json> cache_;    // files as read
    std::unordered_map<std::string, nlohmann::json> expanded_; // with their bases merged in
    std::vector<std::unique_ptr<FileScope>> scopes_;
    std::vector<PendingFields> pending_;
};

} // namespace eng
