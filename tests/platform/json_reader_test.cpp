#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/JsonReader.h"

namespace {

using nlohmann::json;

// Equal and of the same kinds all the way down: nlohmann's own == takes 5 and
// 5u (and 5.0) for one value, but a field codec asking is_number_unsigned does not.
::testing::AssertionResult Same(const json& a, const json& b, const std::string& at = "") {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": kinds differ";
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no " << it.key();
            if (auto r = Same(*it, b[it.key()], at + "/" + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        if (std::signbit(x) != std::signbit(y) || !(x == y))
            return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << at << ": values differ";
}

} // namespace

// Whatever the quick reader takes on, it reads as the usual parser does;
// whatever it turns down is left to the usual parser.
TEST(JsonReader, ReadsAsTheUsualParserOrLeavesTheTextToIt) {
    struct Case {
        const char* text;
        bool quick;  // read by the quick reader itself
    };
    const Case cases[] = {
        {R"({"a": 1, "b": -2, "c": 0, "d": -0, "e": 1.5, "f": -0.0, "g": 2e3, "h": 1E-2, "i": 12.5e+1})", true},
        {"18446744073709551615", true},                       // the largest unsigned
        {"18446744073709551616", true},                       // one more: floating point
        {"-9223372036854775808", true},                       // the smallest signed
        {"-9223372036854775809", true},                       // one less: floating point
        {"0.1000000000000000055511151231257827", true},       // rounds as strtod does
        {R"({"k": 1, "k": {"x": [1, 2]}})", true},            // the later value wins, whole
        {R"(["a\"b\\c\/d\b\f\n\r\t", "", [], {}, [[[]]]])", true},
        {" \t\r\n{ \"spaced\" : [ true , false , null ] } \n", true},
        {R"("\u00e9")", false},                               // escapes by number
        {"\"caf\xc3\xa9\"", false},                           // beyond ASCII
        {"\xef\xbb\xbf{}", false},                            // byte-order mark
        {"1e400", false}, {"01", false}, {"1.", false}, {".5", false}, {"-", false}, {"+1", false},
        {"[1,]", false}, {"{\"a\" 1}", false}, {"{\"a\": 1,}", false}, {"[1] 2", false}, {"tru", false},
        {"\"tab\there\"", false}, {"\"open", false}, {"// note\n{}", false}, {"", false}, {"nul", false},
    };
    for (const Case& c : cases) {
        json quick;
        const bool read = eng::JsonReader::Read(c.text, quick);
        EXPECT_EQ(read, c.quick) << c.text;
        if (!read) continue;
        json usual = json::parse(c.text, nullptr, false);
        ASSERT_FALSE(usual.is_discarded()) << c.text;
        EXPECT_TRUE(Same(quick, usual)) << c.text;
    }
    std::string deep(2000, '[');
    deep += std::string(2000, ']');
    json out;
    EXPECT_FALSE(eng::JsonReader::Read(deep, out)) << "deep nesting is the usual parser's";
}

// Every file the game ships comes out the same as with the usual parser.
TEST(JsonReader, EveryDataFileReadsTheSame) {
    int quick = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CRESTLINE_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json usual = json::parse(text.str(), nullptr, false);
        json mine;
        if (!eng::JsonReader::Read(text.str(), mine)) continue;
        ++quick;
        ASSERT_FALSE(usual.is_discarded()) << entry.path();
        EXPECT_TRUE(Same(mine, usual)) << entry.path();
    }
    EXPECT_GT(quick, 0) << "the quick reader read none of the data files";
}
