/*
 * Keeps the best finishes of a level as one line of text in the save store. Record runs the whole
 * path: Read fetches the text and Parse turns it into a sorted list, Insert finds the new finish
 * its place, and Format writes the list back if it got one. Parse sorts and trims what it reads,
 * which gives Insert the ascending order its binary search needs.
 */
#include "core/PersonalBests.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/SaveKeys.h"

namespace core {
namespace {

// Accepts an entry only when every field reads to its last character, and leaves out untouched
// otherwise. A third comma falls into the car field and fails the number check there.
bool ParseEntry(std::string_view entry, BestFinish& out) {
    // With no first comma the second search starts at npos and finds nothing; a + 1 would wrap
    // round to 0.
    const std::size_t a = entry.find(','), b = entry.find(',', a == std::string_view::npos ? a : a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) return false;
    const std::string_view seconds = entry.substr(0, a), date = entry.substr(a + 1, b - a - 1), car = entry.substr(b + 1);
    float t = 0.0f;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), t);
    // from_chars also reads "inf" and "nan", so the value is checked as well as the syntax; the
    // end test refuses "61.5s".
    if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(t) || !(t > 0.0f)) return false;
    std::int32_t id = 0;
    auto [carEnd, carEc] = std::from_chars(car.data(), car.data() + car.size(), id);
    if (carEc != std::errc() || carEnd != car.data() + car.size() || id < 0) return false;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    out = {t, std::string(date), id};
    return true;
}

} // namespace

std::vector<BestFinish> PersonalBests::Parse(std::string_view text) {
    std::vector<BestFinish> list;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        BestFinish f;
        if (ParseEntry(text.substr(0, end), f)) list.push_back(std::move(f));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // The stable sort leaves equal times in stored order, so the earlier finish stays ahead.
    std::stable_sort(list.begin(), list.end(), [](const BestFinish& l, const BestFinish& r) { return l.seconds < r.seconds; });
    if (list.size() > kKept) list.resize(kKept);
    return list;
}

std::string PersonalBests::Format(std::span<const BestFinish> list) {
    std::string text;
    for (const BestFinish& f : list) {
        // Nine significant digits bring the float back to the bit.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.9g", double(f.seconds));
        if (!text.empty()) text += ';';
        text += std::string(seconds) + "," + f.date + "," + std::to_string(f.car);
    }
    return text;
}

// The list must be in ascending order. With 60, 62, 62, 65 kept, a finish of 62 lands at index 3
// and returns place 4; a time equal to the last of five lands at index 5 and returns 0.
int PersonalBests::Insert(std::vector<BestFinish>& list, const BestFinish& finish) {
    // NaN compares false with every time, so one in the list would break the order the search
    // relies on.
    if (!std::isfinite(finish.seconds) || !(finish.seconds > 0.0f)) return 0;
    const auto at = std::upper_bound(list.begin(), list.end(), finish.seconds,
                                     [](float t, const BestFinish& f) { return t < f.seconds; });
    const std::size_t place = std::size_t(at - list.begin());
    if (place >= kKept) return 0;
    list.insert(at, finish);
    if (list.size() > kKept) list.resize(kKept);
    return int(place) + 1;
}

std::vector<BestFinish> PersonalBests::Read(std::int32_t level, const SaveStore& store) {
    return Parse(keys::PersonalBestsText(level, store));
}

// A finish without a place causes no write. When one is written, entries that Parse dropped
// disappear from the store too.
int PersonalBests::Record(std::int32_t level, const BestFinish& finish, SaveStore& store) {
    std::vector<BestFinish> list = Read(level, store);
    const int place = Insert(list, finish);
    if (place > 0) keys::SetPersonalBestsText(level, Format(list), store);
    return place;
}

std::string PersonalBests::Today() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, not the static one that localtime shares between
    // callers.
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace core
