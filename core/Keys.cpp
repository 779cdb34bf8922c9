#include "core/Keys.h"

#include <charconv>
#include <cstring>
#include <ostream>

namespace core {

Key::Key(std::string_view stem) { Append(stem); }

Key::Key(std::string_view stem, std::int32_t number) {
    Append(stem);
    Append(number);
}

Key& Key::Append(std::string_view text) {
    if (longText_.empty() && size_ + text.size() <= kInline) {
        if (!text.empty()) std::memcpy(text_ + size_, text.data(), text.size());
        size_ = static_cast<std::uint8_t>(size_ + text.size());
        return *this;
    }
    if (longText_.empty()) longText_.assign(text_, size_);
    longText_.append(text);
    return *this;
}

Key& Key::Append(std::int32_t number) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

Key MissionKey(std::int32_t boss, std::int32_t mission) {
    Key key("Mission", boss);
    key.Append(mission);
    return key;
}

Key CarItemKey(std::int32_t carId, std::string_view stem, std::int32_t item) {
    Key key{std::string_view{}};
    key.Append(carId).Append(stem).Append(item);
    return key;
}

Key SlotKey(std::int32_t slot, std::string_view stem) {
    Key key("m", slot);
    key.Append(stem);
    return key;
}

Key InstanceKey(std::string_view stem, std::int32_t instanceId) {
    Key key(stem);
    if (instanceId != 0) key.Append("_").Append(instanceId);
    return key;
}

std::ostream& operator<<(std::ostream& out, const Key& key) { return out << key.view(); }

} // namespace core
