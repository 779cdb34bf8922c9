#include "platform/ui/Utf8.h"

namespace eng::utf8 {

namespace {
// Length of the well-formed sequence starting at s[i], or 0 when malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (n == 2 && b < 0xC2) return 0;  // overlong
    if (n == 3) {
        auto b1 = static_cast<unsigned char>(s[i + 1]);
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0;  // overlong, surrogate
    }
    if (n == 4) {
        auto b1 = static_cast<unsigned char>(s[i + 1]);
        if ((b == 0xF0 && b1 < 0x90) || b > 0xF4 || (b == 0xF4 && b1 >= 0x90)) return 0;
    }
    return n;
}
} // namespace

std::size_t Length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        std::size_t n = SequenceLength(s, i);
        i += n ? n : 1;
    }
    return count;
}

std::size_t Offset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < index && i < s.size(); ++k) {
        std::size_t n = SequenceLength(s, i);
        i += n ? n : 1;
    }
    return i;
}

std::string_view Prefix(std::string_view s, std::size_t count) { return s.substr(0, Offset(s, count)); }

std::string Sanitise(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        auto b = static_cast<unsigned char>(s[i]);
        bool control = n == 1 && (b < 0x20 || b == 0x7F);
        bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
        if (!control && !c1) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace eng::utf8
