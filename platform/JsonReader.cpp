#include "platform/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace eng {

using nlohmann::json;

namespace {
// Deeper than any data file goes; the usual parser takes what lies beyond.
constexpr int kMaxDepth = 256;

bool Digit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool JsonReader::Read(std::string_view text, json& out) {
    JsonReader r(text);
    r.Space();
    json value;
    if (!r.Value(value, 0)) return false;
    r.Space();
    if (r.p_ != r.end_) return false;
    out = std::move(value);
    return true;
}

bool JsonReader::Word(std::string_view word) {
    if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
}

bool JsonReader::Value(json& out, int depth) {
    if (p_ == end_ || depth > kMaxDepth) return false;
    switch (*p_) {
    case '{': {
        ++p_;
        out = json::object();
        auto& object = out.get_ref<json::object_t&>();
        Space();
        if (p_ < end_ && *p_ == '}') return ++p_, true;
        std::string key;
        for (;;) {
            Space();
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            Space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            Space();
            // A repeated key takes the later value whole, as the usual parser does.
            if (!Value(object[key], depth + 1)) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == '}') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
        }
    }
    case '[': {
        ++p_;
        out = json::array();
        auto& array = out.get_ref<json::array_t&>();
        Space();
        if (p_ < end_ && *p_ == ']') return ++p_, true;
        for (;;) {
            Space();
            array.emplace_back();
            if (!Value(array.back(), depth + 1)) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == ']') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
        }
    }
    case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
    }
    case 't':
        out = true;
        return Word("true");
    case 'f':
        out = false;
        return Word("false");
    case 'n':
        out = nullptr;
        return Word("null");
    default: return Number(out);
    }
}

bool JsonReader::String(std::string& out) {
    ++p_;  // the opening quote
    out.clear();
    for (;;) {
        const char* run = p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\' && (unsigned char)*p_ >= 0x20 && (unsigned char)*p_ < 0x80) ++p_;
        out.append(run, p_);
        if (p_ == end_) return false;
        if (*p_ == '"') return ++p_, true;
        if (*p_ != '\\' || end_ - p_ < 2) return false;  // a control byte, or one beyond ASCII
        char e = p_[1];
        p_ += 2;
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything wrong
        }
    }
}

bool JsonReader::Number(json& out) {
    const char* start = p_;
    const char* q = p_;
    if (q < end_ && *q == '-') ++q;
    if (q == end_ || !Digit(*q)) return false;
    if (*q == '0') ++q;
    else
        while (q < end_ && Digit(*q)) ++q;
    bool whole = true;
    if (q < end_ && *q == '.') {
        whole = false;
        ++q;
        if (q == end_ || !Digit(*q)) return false;
        while (q < end_ && Digit(*q)) ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        whole = false;
        ++q;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        if (q == end_ || !Digit(*q)) return false;
        while (q < end_ && Digit(*q)) ++q;
    }
    p_ = q;
    // Whole numbers are signed when negative, unsigned otherwise, and those
    // too big for 64 bits are read as floating point, as the usual parser does.
    if (whole) {
        if (*start == '-') {
            std::int64_t v = 0;
            auto [end, ec] = std::from_chars(start, q, v);
            if (ec == std::errc() && end == q) return out = v, true;
        } else {
            std::uint64_t v = 0;
            auto [end, ec] = std::from_chars(start, q, v);
            if (ec == std::errc() && end == q) return out = v, true;
        }
    }
    double d = 0.0;
    auto [end, ec] = std::from_chars(start, q, d);
    // Out of range either way: the usual parser decides what that means.
    if (ec != std::errc() || end != q) return false;
    out = d;
    return true;
}

} // namespace eng
