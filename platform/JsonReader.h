#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// A quick reader for the plain JSON the data files are written in, giving the
// very document nlohmann::json::parse would (the same value types, the last of
// a repeated key winning). Anything it does not read itself -- an error of any
// kind, a \u escape, bytes beyond ASCII, a byte-order mark, deep nesting --
// makes it answer false, and the caller parses the text the usual way, which
// either reads it or says where it broke. Loading a scene reads about a
// megabyte of these files.
class JsonReader {
public:
    static bool Read(std::string_view text, nlohmann::json& out);

private:
    explicit JsonReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}
    bool Value(nlohmann::json& out, int depth);
    bool String(std::string& out);
    bool Number(nlohmann::json& out);
    bool Word(std::string_view word);
    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    const char* p_;
    const char* end_;
};

} // namespace eng
