#include "replay/nrbf/FrameListWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "replay/nrbf/NrbfFormat.h"

namespace game::nrbf {

namespace {

// Object ids as the platform serialiser hands them out for this graph: the
// list, then the game library (named while the list's member types are
// written), then the item array, then one id per sample.
constexpr std::int32_t kListId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kArrayId = 3;
constexpr std::int32_t kFirstFrameId = 4;

// Appends little-endian fields into a buffer sized up front.
class ByteWriter {
public:
    explicit ByteWriter(std::size_t bound) : buf_(bound) {}

    void U8(std::uint8_t v) { buf_[pos_++] = v; }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U32(std::uint32_t v) {
        std::uint8_t* p = buf_.data() + pos_;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        p[3] = static_cast<std::uint8_t>(v >> 24);
        pos_ += 4;
    }
    // Bit pattern copied as is, so NaN payloads survive.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Str(std::string_view s) {
        std::size_t n = s.size();
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        std::memcpy(buf_.data() + pos_, s.data(), s.size());
        pos_ += s.size();
    }

    std::vector<std::uint8_t> Take() {
        buf_.resize(pos_);
        return std::move(buf_);
    }

private:
    std::vector<std::uint8_t> buf_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteFrameList(std::span<const Frame> frames, int capacity) {
    if (frames.size() > static_cast<std::size_t>(kMaxFrames)) return {};
    const auto count = static_cast<std::int32_t>(frames.size());
    const std::int32_t length = std::clamp<std::int32_t>(capacity, count, kMaxCapacity);

    // Fixed records stay well under 1 KB; per sample a reference (5 bytes) and
    // a record (21 bytes), plus one run of nulls (at most 5 bytes).
    ByteWriter w(1024 + static_cast<std::size_t>(count) * 26 + 5);

    w.U8(record::kSerializationHeader);
    w.I32(kListId);  // root
    w.I32(-1);       // no header object
    w.I32(1);        // major version
    w.I32(0);        // minor version

    w.U8(record::kBinaryLibrary);
    w.I32(kLibraryId);
    w.Str(kGameLibraryName);

    // The list class lives in the system library, so it needs no library id.
    w.U8(record::kSystemClassWithMembersAndTypes);
    w.I32(kListId);
    std::string listName(kListNamePrefix);
    listName += kGameLibraryName;
    listName += kListNameSuffix;
    w.Str(listName);
    w.I32(3);
    w.Str(kItemsMember);
    w.Str(kSizeMember);
    w.Str(kVersionMember);
    w.U8(binary_type::kClass);
    w.U8(binary_type::kPrimitive);
    w.U8(binary_type::kPrimitive);
    w.Str(kFrameArrayName);
    w.I32(kLibraryId);
    w.U8(primitive_type::kInt32);
    w.U8(primitive_type::kInt32);
    // Member values: the array by reference, the count, and a version that a
    // list which only ever had samples appended would carry.
    w.U8(record::kMemberReference);
    w.I32(kArrayId);
    w.I32(count);
    w.I32(count);

    w.U8(record::kBinaryArray);
    w.I32(kArrayId);
    w.U8(kArrayKindSingle);
    w.I32(1);  // rank
    w.I32(length);
    w.U8(binary_type::kClass);
    w.Str(kFrameClassName);
    w.I32(kLibraryId);
    for (std::int32_t i = 0; i < count; ++i) {
        w.U8(record::kMemberReference);
        w.I32(kFirstFrameId + i);
    }
    const std::int32_t nulls = length - count;
    if (nulls == 1) {
        w.U8(record::kObjectNull);
    } else if (nulls > 1 && nulls < 256) {
        w.U8(record::kObjectNullMultiple256);
        w.U8(static_cast<std::uint8_t>(nulls));
    } else if (nulls >= 256) {
        w.U8(record::kObjectNullMultiple);
        w.I32(nulls);
    }

    for (std::int32_t i = 0; i < count; ++i) {
        const Frame& f = frames[static_cast<std::size_t>(i)];
        if (i == 0) {
            w.U8(record::kClassWithMembersAndTypes);
            w.I32(kFirstFrameId);
            w.Str(kFrameClassName);
            w.I32(3);
            for (std::string_view m : kFrameMembers) w.Str(m);
            for (int k = 0; k < 3; ++k) w.U8(binary_type::kPrimitive);
            for (int k = 0; k < 3; ++k) w.U8(primitive_type::kSingle);
            w.I32(kLibraryId);
        } else {
            // Later samples share the first one's class description.
            w.U8(record::kClassWithId);
            w.I32(kFirstFrameId + i);
            w.I32(kFirstFrameId);
        }
        w.F32(f.x);
        w.F32(f.y);
        w.F32(f.Rx);
    }

    w.U8(record::kMessageEnd);
    return w.Take();
}

int GrownCapacity(std::size_t count, int reserved) {
    std::int64_t cap = std::max(reserved, 0);
    while (cap < static_cast<std::int64_t>(count) && cap < kMaxCapacity) cap = cap == 0 ? 4 : cap * 2;
    return static_cast<int>(std::min<std::int64_t>(cap, kMaxCapacity));
}

}  // namespace game::nrbf
