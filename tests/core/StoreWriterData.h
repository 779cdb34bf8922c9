#pragma once
// What the store writer puts into the store at frame n, shared by the writer
// and the test that checks a killed writer's store.
#include <cstdint>
#include <string>

namespace storetest {

// A short string per frame, different for every frame.
inline std::string SmallText(std::int32_t n) { return "frame " + std::to_string(n) + " of the writer"; }

// A value that spans several database pages, so that a half-written commit
// would show as a torn value.
inline std::string BigText(std::int32_t n) {
    std::string text;
    text.reserve(12 * 1024);
    std::string tag(1, '<');
    tag += std::to_string(n);
    tag += '>';
    while (text.size() + tag.size() <= 12 * 1024) text += tag;
    return text;
}

constexpr int kSlots = 16;

} // namespace storetest
