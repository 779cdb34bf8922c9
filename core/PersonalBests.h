#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveStore.h"

namespace core {

// One finish among a level's personal bests.
struct BestFinish {
    float seconds = 0.0f;
    std::string date;  // "YYYY-MM-DD", the local date of the finish
    std::int32_t car = 0;
    bool operator==(const BestFinish&) const = default;
};

// The five best finishes of each level, best first, kept in the store as one
// text per level (PersonalBests + level) so a finish replaces the list whole.
// An entry that does not read as a finish is dropped when the list is read:
// it can be no one's best time.
class PersonalBests {
public:
    static constexpr std::size_t kKept = 5;

    static std::vector<BestFinish> Parse(std::string_view text);
    static std::string Format(std::span<const BestFinish> list);

    // Puts a finish in its place; its place 1 to 5, or 0 when it is not among
    // the five (the list then stays as it was). A time equal to a kept one
    // goes after it, as the earlier finish set it first.
    static int Insert(std::vector<BestFinish>& list, const BestFinish& finish);

    static std::vector<BestFinish> Read(std::int32_t level, const SaveStore& store = Prefs());
    // Inserts and stores the finish; its place as Insert gives it.
    static int Record(std::int32_t level, const BestFinish& finish, SaveStore& store = Prefs());

    // Today's local date as "YYYY-MM-DD".
    static std::string Today();
};

} // namespace core
