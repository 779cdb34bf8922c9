#pragma once
#include <string_view>

namespace core {

// Components that game code calls by registered name although no feature
// builds them yet: calls to them are skipped quietly (see eng::Links). Every
// other name that does not resolve is logged as an unresolved link. When a
// feature builds one of these, it leaves this table and its callers call it
// directly.
inline constexpr std::string_view kOptionalReceivers[] = {
    "SpriteRenderer",  // world-space opponent icons
};

} // namespace core
