#pragma once
// A throw-away data folder for scene and template files written by a test.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

class DataDir {
public:
    DataDir() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("crest-test-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& path() const { return root_; }
    void Scene(const std::string& name, const std::string& json) const { Write(root_ / "scenes" / (name + ".json"), json); }
    void Template(const std::string& name, const std::string& json) const {
        auto p = root_ / "templates" / (name + ".json");
        std::filesystem::create_directories(p.parent_path());
        Write(p, json);
    }

private:
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p) << text;
    }
    std::filesystem::path root_;
};

} // namespace testing_support
