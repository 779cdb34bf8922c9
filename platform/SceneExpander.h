#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Merges the "base" templates of scene and template files into the plain
// documents the loader builds; the merge rules are written down with the file
// format in SceneLoader.h. Each merged object, component and overridden field
// keeps a note of the file it was written in ("@file", "@fields"), so that an
// error in a file that inherits still names the file a person has to open.
class SceneExpander {
  public:
    // Reads a template by name: the parsed file and its path, or nullptr with
    // the error.
    using Reader = std::function<const nlohmann::json*(std::string_view name, std::string& file, std::string& error)>;

    static constexpr const char* kFileKey = "@file";
    static constexpr const char* kFieldFilesKey = "@fields";
    // Bases used inside bases multiply; a file may grow this far and no further.
    static constexpr size_t kMaxObjects = 100000;

    explicit SceneExpander(Reader read) : read_(std::move(read)) {}

    // One object node of `file`, with everything it inherits merged in.
    bool ExpandNode(const nlohmann::json& node, const std::string& file, nlohmann::json& out, std::string& error);
    // A whole template file by name.
    bool ExpandTemplate(std::string_view name, nlohmann::json& out, std::string& error);

    // Drops the origin notes, leaving the document a person would have written
    // without inheritance.
    static void StripOrigins(nlohmann::json& doc);

  private:
    bool ExpandAt(const nlohmann::json& node, const std::string& file, const std::string& parentPath, int depth,
                  nlohmann::json& out, std::string& error);
    bool LoadBase(const std::string& name, const nlohmann::json* params, int depth, nlohmann::json& out,
                  std::string& error);
    bool MergeNode(nlohmann::json& base, const std::string& baseFile, const nlohmann::json& derived,
                   const std::string& file, const std::string& parentPath, bool entry, int depth, std::string& error);
    bool MergeComponents(nlohmann::json& node, const std::string& baseFile, const nlohmann::json& list,
                         const std::string& file, const std::string& path, std::string& error);
    bool MergeChildren(nlohmann::json& node, const std::string& baseFile, const nlohmann::json& list,
                       const std::string& file, const std::string& path, int depth, std::string& error);

    Reader read_;
    std::vector<std::string> chain_; // the bases being merged, outermost first, to catch cycles
    size_t objects_ = 0;             // objects made for the current file
};

} // namespace eng
