#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace core {

// A save-store key built from a literal stem and decimal numbers, written
// without leading zeros or separators ("EngineU" + 10 -> "EngineU10"). Keys are
// formed on hot paths (every frame, every purchase), so the text lives in an
// inline buffer; only keys longer than that fall back to the heap. Converts
// to std::string_view, which is what the store's operations take.
class Key {
public:
    explicit Key(std::string_view stem);
    Key(std::string_view stem, std::int32_t number);

    std::string_view view() const { return longText_.empty() ? std::string_view(text_, size_) : longText_; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }

    // Appenders used by the other key forms. A negative number keeps its minus
    // sign; the game never forms one.
    Key& Append(std::string_view text);
    Key& Append(std::int32_t number);

    friend bool operator==(const Key& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Key& a, const Key& b) { return a.view() == b.view(); }

private:
    static constexpr std::size_t kInline = 47;
    char text_[kInline] = {};
    std::uint8_t size_ = 0;
    std::string longText_; // used once the key outgrows text_
};

// `Mission` + boss number + mission number: MissionKey(2, 1) -> "Mission21".
// Two-digit numbers make these ambiguous (1,12 and 11,2 both give "Mission112");
// the game's key scheme has always been that way, so it is kept.
Key MissionKey(std::int32_t boss, std::int32_t mission);

// car id + stem + item: CarItemKey(3, "TopDecal", 7) -> "3TopDecal7".
Key CarItemKey(std::int32_t carId, std::string_view stem, std::int32_t item);

// `m` + daily-mission slot + stem: SlotKey(2, "Count") -> "m2Count".
Key SlotKey(std::int32_t slot, std::string_view stem);

// Keys of components that may exist more than once: instance 0 uses the stem
// alone, any other instance the stem, an underscore and its id
// ("TimedRewardsTime", 3 -> "TimedRewardsTime_3").
Key InstanceKey(std::string_view stem, std::int32_t instanceId);

std::ostream& operator<<(std::ostream& out, const Key& key);

} // namespace core
