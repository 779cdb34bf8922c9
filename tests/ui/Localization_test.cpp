#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Localization;

const std::filesystem::path kLang = std::filesystem::path(CRESTLINE_DATA_DIR) / "lang";

// Puts the shared registry back to the shipped tables after each test.
class LocalizationTest : public UiTest {
protected:
    void TearDown() override {
        Localization::Instance().Load(kLang);
        Localization::Instance().SetLanguage("English");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path Tables(std::initializer_list<std::pair<const char*, const char*>> files) {
        dir_ = std::filesystem::temp_directory_path() / ("crest-lang-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        for (auto [name, text] : files) std::ofstream(dir_ / (std::string(name) + ".json")) << text;
        return dir_;
    }
    std::filesystem::path dir_;
};

TEST_F(LocalizationTest, ShippedTablesHaveTheSamePhrases) {
    Localization& l = Localization::Instance();
    std::string error;
    ASSERT_TRUE(l.Load(kLang, &error)) << error;
    ASSERT_EQ(l.languages(), (std::vector<std::string>{"English", "Russian"}));
    // Some, and those the code shows by name (the level panel's " " is one space).
    for (const char* phrase : {"Play", "Garage", "Coins", "Back", "RecordTime", "NoRecordTime", "OtherCar", " "}) {
        for (const std::string& lang : l.languages()) {
            l.SetLanguage(lang);
            EXPECT_TRUE(l.HasPhrase(phrase)) << phrase << " in " << lang;
        }
    }
    // Every phrase of one table is in the other, so no label falls back by accident.
    auto keys = [&](const std::string& lang) {
        std::ifstream in(kLang / (lang + ".json"));
        auto j = nlohmann::json::parse(in);
        std::vector<std::string> k;
        for (auto it = j["phrases"].begin(); it != j["phrases"].end(); ++it) k.push_back(it.key());
        std::sort(k.begin(), k.end());
        return k;
    };
    EXPECT_EQ(keys("English"), keys("Russian"));
    l.SetLanguage("Russian");
    EXPECT_EQ(l.Format("Level", {"7"}), "Уровень 7");
}

TEST_F(LocalizationTest, MissingPhrasesFallBackToEnglishThenToTheirName) {
    Localization& l = Localization::Instance();
    auto dir = Tables({{"English", R"({"phrases": {"Hi": "Hello", "Lap": "Lap {0} of {1}"}})"},
                       {"Russian", R"({"code": "ru", "phrases": {"Hi": "Привет"}})"},
                       {"Broken", R"({"phrases": {"Hi": 5}})"}});
    std::string error;
    EXPECT_FALSE(l.Load(dir, &error));
    EXPECT_NE(error.find("Broken"), std::string::npos) << error;
    EXPECT_EQ(l.languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(l.currentLanguage(), "English");

    ASSERT_TRUE(l.SetLanguage("Russian"));
    struct Case {
        const char* phrase;
        std::vector<std::string> args;
        const char* want;
    } cases[] = {
        {"Hi", {}, "Привет"},
        {"Lap", {"2", "3"}, "Lap 2 of 3"},  // not translated: English
        {"Nope", {}, "Nope"},               // nowhere: its name
        {"", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(l.Format(c.phrase, c.args), c.want) << c.phrase;

    EXPECT_FALSE(l.SetLanguage("Klingon"));
    EXPECT_EQ(l.currentLanguage(), "Russian");
    EXPECT_EQ(Localization::LanguageForCode("ru", &l), "Russian");
    EXPECT_EQ(Localization::LanguageForCode("de"), "German");
    EXPECT_EQ(Localization::LanguageForCode("xx"), "Unknown");
}

TEST(PhraseFormat, PlaceholdersAndBraces) {
    struct Case {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"{0} and {1}", "a and b"}, {"{1}{0}", "ba"},        {"{{0}} {0}", "{0} a"},
        {"{2} left", "{2} left"},   {"{x} {0", "{x} {0"},    {"}} {", "} {"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::FormatPattern(c.pattern, {"a", "b"}), c.want) << c.pattern;
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageAndTheirArguments) {
    Localization& l = Localization::Instance();
    ASSERT_TRUE(l.Load(kLang));
    l.SetLanguage("English");
    eng::GameObject& canvas = MakeCanvas();
    eng::GameObject& o = MakeRect("Caption", canvas, {.5f, .5f}, {300, 60});
    auto& text = o.AddComponent<eng::Text>();
    auto& label = o.AddComponent<eng::LocalizedText>();
    label.SetPhrase("Level");
    label.SetArgument(0, "3");
    EXPECT_EQ(text.text, "Level 3");
    l.SetLanguage("Russian");
    Frame();
    EXPECT_EQ(text.text, "Уровень 3");
    label.SetArguments({"12"});
    EXPECT_EQ(text.text, "Уровень 12");
    label.SetPhrase("");
    EXPECT_EQ(text.text, "");
}

} // namespace
