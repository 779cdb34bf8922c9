#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Code points in `s`; a malformed byte counts as one, so the count never
// exceeds the byte length and never throws.
std::size_t Length(std::string_view s);
// Byte offset of code point `index` (clamped to the end).
std::size_t Offset(std::string_view s, std::size_t index);
// The first `count` code points of `s`.
std::string_view Prefix(std::string_view s, std::size_t count);
// `s` with malformed sequences and control characters (newlines included) removed.
std::string Sanitise(std::string_view s);

} // namespace eng::utf8
