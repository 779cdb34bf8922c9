#include "platform/i18n/Localization.h"

#include <SDL_locale.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace eng {

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

bool Localization::Load(const std::filesystem::path& folder, std::string* error) {
    loaded_ = true;
    std::vector<Table> tables;
    std::string problems;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) problems = folder.string() + ": " + ec.message();
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        auto j = nlohmann::json::parse(in, nullptr, false);
        std::string why;
        Table t;
        t.name = path.stem().string();
        if (j.is_discarded() || !j.is_object()) why = "not a JSON object";
        else if (!j.contains("phrases") || !j["phrases"].is_object()) why = "\"phrases\" must be an object";
        else if (j.contains("code") && !j["code"].is_string()) why = "\"code\" is a string";
        else {
            if (j.contains("code")) t.code = j["code"].get<std::string>();
            for (auto it = j["phrases"].begin(); it != j["phrases"].end(); ++it) {
                if (!it.value().is_string()) {
                    why = "phrase '" + it.key() + "' is not a string";
                    break;
                }
                t.phrases.emplace(it.key(), it.value().get<std::string>());
            }
        }
        if (!why.empty()) {
            std::string line = path.string() + ": " + why;
            Log::Error(line);
            problems += (problems.empty() ? "" : "\n") + line;
            continue;
        }
        tables.push_back(std::move(t));
    }
    tables_ = std::move(tables);
    names_.clear();
    for (const auto& t : tables_) names_.push_back(t.name);
    if (!Find(current_)) current_ = Find(kFallback) ? kFallback : names_.empty() ? std::string() : names_.front();
    warned_.clear();
    ++version_;
    if (error) *error = problems;
    return problems.empty();
}

void Localization::EnsureLoaded() {
    if (loaded_) return;
    std::filesystem::path dir = World::HasCurrent() ? World::Current().loader().dataDir()
                                                    : std::filesystem::path(CRESTLINE_DATA_DIR);
    Load(dir / "lang");
}

const std::vector<std::string>& Localization::languages() {
    EnsureLoaded();
    return names_;
}

const std::string& Localization::currentLanguage() {
    EnsureLoaded();
    return current_;
}

bool Localization::SetLanguage(std::string_view name) {
    EnsureLoaded();
    if (!Find(name)) {
        Log::Warning("no phrase table for language '" + std::string(name) + "'");
        return false;
    }
    if (current_ != name) {
        current_ = std::string(name);
        ++version_;
    }
    return true;
}

const Localization::Table* Localization::Find(std::string_view name) const {
    for (const auto& t : tables_)
        if (t.name == name) return &t;
    return nullptr;
}

const Localization::Table* Localization::Current() const { return Find(current_); }

const std::string* Localization::Lookup(std::string_view name) {
    EnsureLoaded();
    std::string key(name);
    if (const Table* t = Current())
        if (auto it = t->phrases.find(key); it != t->phrases.end()) return &it->second;
    const Table* fallback = Find(kFallback);
    const std::string* found = nullptr;
    if (fallback && fallback != Current())
        if (auto it = fallback->phrases.find(key); it != fallback->phrases.end()) found = &it->second;
    std::string miss = current_ + "/" + key;
    if (warned_.insert(miss).second)
        Log::Warning("phrase '" + key + "' is missing in " + (current_.empty() ? "every language" : current_) +
                     (found ? ", English shown" : ""));
    return found;
}

bool Localization::HasPhrase(std::string_view name) {
    EnsureLoaded();
    const Table* t = Current();
    return t && t->phrases.count(std::string(name));
}

std::string Localization::Get(std::string_view name) {
    if (name.empty()) return {};
    const std::string* p = Lookup(name);
    return p ? *p : std::string(name);
}

std::string Localization::Format(std::string_view name, const std::vector<std::string>& args) {
    return FormatPattern(Get(name), args);
}

std::string Localization::FormatPattern(std::string_view s, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if ((c == '{' || c == '}') && i + 1 < s.size() && s[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = s.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::string_view digits = s.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                    size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

std::string Localization::LanguageForCode(std::string_view code, const Localization* tables) {
    if (tables)
        for (const auto& t : tables->tables_)
            if (!t.code.empty() && t.code == code) return t.name;
    static constexpr std::pair<std::string_view, std::string_view> common[] = {
        {"en", "English"}, {"ru", "Russian"},  {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},   {"pt", "Portuguese"}, {"pl", "Polish"},
        {"tr", "Turkish"}, {"zh", "Chinese"},  {"ja", "Japanese"},  {"ko", "Korean"},     {"nl", "Dutch"},
        {"sv", "Swedish"}, {"cs", "Czech"},    {"fi", "Finnish"},   {"kk", "Kazakh"},     {"ar", "Arabic"},
    };
    for (auto [c, name] : common)
        if (c == code) return std::string(name);
    return "Unknown";
}

std::string Localization::DeviceLanguage() {
    EnsureLoaded();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "Unknown";
    if (locales && locales[0].language) result = LanguageForCode(locales[0].language, this);
    SDL_free(locales);
    return result;
}

} // namespace eng
