// Game code reaches the save store only through core/SaveKeys.h. This check
// reads the game's sources and fails on any string literal that spells a
// stored key (a stem of the catalogue, alone or formed with numbers), so a
// key cannot creep back in as a loose literal that a rename would miss.
#include "core/SaveKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string text;   // as written, escapes left alone
    std::string before; // the line up to the literal
    int line = 0;
};

// The string literals of a C++ source, outside comments; raw strings included.
std::vector<Literal> Literals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    std::size_t lineStart = 0;
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            lineStart = ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n')
                ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? src.size() : end + 2;
            for (; i < stop; ++i)
                if (src[i] == '\n') ++line, lineStart = i + 1;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
                   (i == 0 || !ident(src[i - 1]) || src[i - 1] == '8' || src[i - 1] == 'L' || src[i - 1] == 'u' ||
                    src[i - 1] == 'U')) {
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open + 1);
            const std::size_t stop = end == std::string::npos ? src.size() : end + close.size();
            out.push_back({src.substr(open + 1, (end == std::string::npos ? src.size() : end) - open - 1),
                           src.substr(lineStart, i - lineStart), line});
            for (; i < stop; ++i)
                if (src[i] == '\n') ++line, lineStart = i + 1;
        } else if (c == '"' || (c == '\'' && (i == 0 || !ident(src[i - 1])))) {
            std::size_t j = i + 1;
            while (j < src.size() && src[j] != c && src[j] != '\n')
                j += src[j] == '\\' ? 2 : 1;
            if (c == '"') out.push_back({src.substr(i + 1, j - i - 1), src.substr(lineStart, i - lineStart), line});
            i = std::min(j + 1, src.size());
        } else {
            ++i;
        }
    }
    return out;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True if the text is a stored name of the key: its stem alone or formed the
// way the key's form adds numbers.
bool SpellsKey(std::string_view text, const core::KeyDef& def) {
    const std::string_view stem = def.stem;
    if (text == stem) return true;
    const std::size_t at = text.find(stem);
    if (at == std::string_view::npos) return false;
    const std::string_view head = text.substr(0, at), tail = text.substr(at + stem.size());
    switch (def.form) {
    case core::KeyForm::Plain:
        return false;
    case core::KeyForm::Numbered:
    case core::KeyForm::BossMission:
        return head.empty() && AllDigits(tail);
    case core::KeyForm::CarItem:
        return (head.empty() || AllDigits(head)) && AllDigits(tail);
    case core::KeyForm::Slot:
        return tail.empty() && head.size() > 1 && head[0] == 'm' && AllDigits(head.substr(1));
    case core::KeyForm::Instance:
        return head.empty() && tail.size() > 1 && tail[0] == '_' && AllDigits(tail.substr(1));
    }
    return false;
}

// Literals that share a key's spelling without being a key: the names under
// which a component declares its fields and operations to scene data, scene
// names, and the registered type names that calls by name look up.
bool NotAKey(const Literal& literal) {
    static const std::regex contexts[] = {
        std::regex(R"((\.|\bt\.)(Field|Op)\(\s*$)"),                // CREST_COMPONENT declarations
        std::regex(R"(\bLoadScene\()"),                             // scene names
        std::regex(R"(\b(Call|CallAll|All)\(\s*[\w.>-]+\s*,\s*$)"), // a type name looked up by name
    };
    for (const std::regex& re : contexts)
        if (std::regex_search(literal.before, re)) return true;
    return false;
}

std::vector<std::string> StrayKeys(const std::string& source) {
    std::vector<std::string> found;
    for (const Literal& literal : Literals(source)) {
        if (NotAKey(literal)) continue;
        for (const core::KeyDef& def : core::keys::kCatalogue)
            if (SpellsKey(literal.text, def)) {
                found.push_back(std::to_string(literal.line) + ": \"" + literal.text + "\" (key " +
                                std::string(def.stem) + ")");
                break;
            }
    }
    return found;
}

TEST(KeyLiterals, TheCheckFindsKeysInCodeButNotInCommentsOrDeclarations) {
    const std::string sample = R"src(
        // prefs.GetInt("Coins") in a comment is no use of the key
        /* nor "CurrentCar" here */
        int a = store.GetInt("Coins");
        int b = store.GetInt("EngineU10");
        store.SetInt("3TopDecal7", 1);
        bool c = store.HasKey("m1mt");
        auto d = store.GetString("TimedRewardsTime_2");
        const char* e = R"(Mission21)";
        char f = '"'; int g = 1'000;
        t.Field("Gass", &Car::Gass);
        world.LoadScene(done ? "MainMenu" : "Tutorial");
        Links::Call(world, "CarLvl", "UpdateCarLevel");
        Log("Coins: " + n);
        Show("CoinsPanel");
        std::string h = "Level";
    )src";
    const std::vector<std::string> expected = {
        "4: \"Coins\" (key Coins)",
        "5: \"EngineU10\" (key EngineU)",
        "6: \"3TopDecal7\" (key TopDecal)",
        "7: \"m1mt\" (key mt)",
        "8: \"TimedRewardsTime_2\" (key TimedRewardsTime)",
        "9: \"Mission21\" (key Mission)",
        "16: \"Level\" (key Level)",
    };
    EXPECT_EQ(StrayKeys(sample), expected);
}

TEST(KeyLiterals, GameCodeNamesNoKeyOutsideTheKeyCatalogue) {
    const fs::path root = CRESTLINE_SOURCE_DIR;
    // The key helpers themselves, and the enumeration and component names that
    // happen to share a spelling with a key ("Car" is also a daily-mission
    // qualifier, "CarLvl" also a component called by name).
    const std::vector<fs::path> own = {"core/SaveKeys.h", "core/SaveKeys.cpp", "core/Keys.h", "core/Keys.cpp",
                                       "core/Enums.cpp", "core/OptionalReceivers.h"};
    std::vector<std::string> problems;
    int files = 0;
    for (const char* folder : {"vehicle", "race", "replay", "progression", "garage", "daily", "rewards", "shell",
                               "world", "tutorial", "tools", "app", "core"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const fs::path relative = entry.path().lexically_relative(root);
            if (std::find(own.begin(), own.end(), relative) != own.end()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (const std::string& p : StrayKeys(text.str()))
                problems.push_back(relative.string() + ":" + p);
        }
    }
    ASSERT_GT(files, 0) << "no sources under " << root;
    std::string report;
    for (const std::string& p : problems)
        report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "save keys spelled as literals; use the accessors or key definitions of "
                                     "core/SaveKeys.h (or, for a name that is no key, teach NotAKey why):"
                                  << report;
}

} // namespace
