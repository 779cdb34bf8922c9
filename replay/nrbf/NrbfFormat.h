#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Record and type codes of the binary object-graph format, and the names and
// limits of the one graph replay files hold: a generic list of Frame.
namespace game::nrbf {

namespace record {
inline constexpr std::uint8_t kSerializationHeader = 0;
inline constexpr std::uint8_t kClassWithId = 1;
inline constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t kClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t kBinaryArray = 7;
inline constexpr std::uint8_t kMemberReference = 9;
inline constexpr std::uint8_t kObjectNull = 10;
inline constexpr std::uint8_t kMessageEnd = 11;
inline constexpr std::uint8_t kBinaryLibrary = 12;
inline constexpr std::uint8_t kObjectNullMultiple256 = 13;
inline constexpr std::uint8_t kObjectNullMultiple = 14;
}  // namespace record

namespace binary_type {
inline constexpr std::uint8_t kPrimitive = 0;
inline constexpr std::uint8_t kClass = 4;
}  // namespace binary_type

namespace primitive_type {
inline constexpr std::uint8_t kInt32 = 8;
inline constexpr std::uint8_t kSingle = 11;
}  // namespace primitive_type

inline constexpr std::uint8_t kArrayKindSingle = 0;

// Library of the game's own script classes, as the platform names it.
inline constexpr std::string_view kGameLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kListNamePrefix = "System.Collections.Generic.List`1[[Frame, ";
inline constexpr std::string_view kListNameSuffix = "]]";
inline constexpr std::string_view kFrameClassName = "Frame";
inline constexpr std::string_view kFrameArrayName = "Frame[]";
inline constexpr std::string_view kItemsMember = "_items";
inline constexpr std::string_view kSizeMember = "_size";
inline constexpr std::string_view kVersionMember = "_version";
inline constexpr std::string_view kFrameMembers[3] = {"x", "y", "Rx"};

// Longer than four hours of samples at 60 steps a second.
inline constexpr std::int32_t kMaxFrames = 1'000'000;
// A list grown by doubling never holds more than twice its count.
inline constexpr std::int32_t kMaxCapacity = 2 * kMaxFrames;
inline constexpr std::size_t kMaxNameBytes = 1024;
inline constexpr std::size_t kMaxLibraries = 8;
inline constexpr std::size_t kMaxFrameClassRecords = 4;
// A full list of kMaxFrames samples takes about 26 MB.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

}  // namespace game::nrbf
