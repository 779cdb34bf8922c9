#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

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
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();

    void SetDataDir(std::filesystem::path dir) {
        dataDir_ = std::move(dir);
        cache_.clear();
    }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path TemplatePath(std::string_view name) const;
    bool TemplateExists(std::string_view name) const;

    // Reads data/scenes/build.json: {"scenes": ["Boot", "MainMenu", ...]}.
    bool ReadBuildList(std::vector<std::string>& out, std::string& error);

    bool BuildScene(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out, std::string& error);
    // Returns the root of the new tree, or nullptr with the error.
    GameObject* BuildTemplate(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out,
                              std::string& error);

private:
    struct FileScope;
    struct PendingFields;
    const nlohmann::json* Document(const std::filesystem::path& path, std::string& error);
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, FileScope& scope,
                          std::vector<std::unique_ptr<GameObject>>& out, const std::string& parentPath,
                          int depth, std::string& error);
    GameObject* BuildTemplateInto(std::string_view name, FileScope* outer,
                                  std::vector<std::unique_ptr<GameObject>>& out, int depth, std::string& error);
    bool ApplyFields(std::string& error);

    World& world_;
    std::filesystem::path dataDir_;
    std::unordered_map<std::string, nlohmann::json> cache_;
    std::vector<std::unique_ptr<FileScope>> scopes_;
    std::vector<PendingFields> pending_;
};

} // namespace eng
