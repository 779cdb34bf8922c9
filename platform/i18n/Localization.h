#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// The phrase tables of every language and the current language, one of the
// engine's registries. A table is data/lang/<Language>.json:
//   {"code": "ru", "phrases": {"Play": "Играть", "Level": "Уровень {0}"}}
// The language's name is its file name; "code" (optional) is the ISO 639
// code matched against the device language. A phrase missing from the current
// language falls back to English, then to its own name; each miss is logged
// once per name. "{0}", "{1}", ... take the arguments.
class Localization {
public:
    static constexpr const char* kFallback = "English";

    static Localization& Instance();

    // Reads every table in `folder`; broken tables are skipped and reported
    // (the others still load). Keeps the current language if it still exists,
    // else English, else the first language.
    bool Load(const std::filesystem::path& folder, std::string* error = nullptr);
    // Loads data/lang of the world's data folder the first time anything is asked.
    void EnsureLoaded();

    // Language names in alphabetical order.
    const std::vector<std::string>& languages();
    const std::string& currentLanguage();
    // False (and logged) for a language without a table; the current one stays.
    bool SetLanguage(std::string_view name);

    bool HasPhrase(std::string_view name);
    std::string Get(std::string_view name);
    std::string Format(std::string_view name, const std::vector<std::string>& args);
    // Puts args[i] where "{i}" stands; "{{" and "}}" are literal braces; a
    // placeholder without an argument stays as written.
    static std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args);

    // Changes whenever the language or the tables change; labels compare it.
    unsigned version() const { return version_; }

    // The device's preferred language by name ("English", "Russian", ...):
    // the table whose code matches, else a common name for the code, else "Unknown".
    std::string DeviceLanguage();
    static std::string LanguageForCode(std::string_view iso639, const Localization* tables = nullptr);

private:
    struct Table {
        std::string name, code;
        std::unordered_map<std::string, std::string> phrases;
    };
    const Table* Current() const;
    const Table* Find(std::string_view name) const;
    const std::string* Lookup(std::string_view name);

    std::vector<Table> tables_;
    std::vector<std::string> names_;
    std::string current_;
    std::unordered_set<std::string> warned_;
    unsigned version_ = 1;
    bool loaded_ = false;
};

} // namespace eng
