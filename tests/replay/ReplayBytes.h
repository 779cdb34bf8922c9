#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/nrbf/Frame.h"

namespace replay_test {

// Byte assembler for hand-made replay files, with named marks at offsets.
class ByteBuilder {
public:
    ByteBuilder& Hex(std::string_view hex) {
        int hi = -1;
        for (char c : hex) {
            int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (v < 0) continue;
            if (hi < 0) {
                hi = v;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(hi * 16 + v));
                hi = -1;
            }
        }
        return *this;
    }
    ByteBuilder& Text(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    ByteBuilder& F32(float v) { return I32(std::bit_cast<std::int32_t>(v)); }
    ByteBuilder& Str(std::string_view s) {
        std::size_t n = s.size();
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        return Text(s);
    }
    ByteBuilder& Mark(const std::string& name) {
        marks[name] = bytes.size();
        return *this;
    }

    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::size_t> marks;
};

inline void PutI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

inline bool SameBits(const game::Frame& a, const game::Frame& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.Rx) == std::bit_cast<std::uint32_t>(b.Rx);
}

inline bool SameBits(std::span<const game::Frame> a, std::span<const game::Frame> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

inline constexpr std::string_view kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The two samples of the hand-made fixture below.
inline const game::Frame kFixtureFrames[2] = {{1.5f, -2.25f, 90.0f}, {3.0f, 0.5f, -45.0f}};

// What the platform's binary serialiser writes for a List<Frame> holding the
// two samples above with capacity 4, assembled by hand from the format
// document: ids 1 list, 2 library, 3 array, 4 and 5 samples.
inline std::vector<std::uint8_t> HandMadeFixture() {
    ByteBuilder b;
    b.Hex("00 01000000 FFFFFFFF 01000000 00000000");  // header: root 1, no headers, v1.0
    b.Hex("0C 02000000 46").Text(kLib);               // library 2, 70-byte name
    b.Hex("04 01000000 72")                           // system class 1, 114-byte name
        .Text("System.Collections.Generic.List`1[[Frame, ").Text(kLib).Text("]]");
    b.Hex("03000000 06").Text("_items").Hex("05").Text("_size").Hex("08").Text("_version");
    b.Hex("04 00 00");                                // Class, Primitive, Primitive
    b.Hex("07").Text("Frame[]").Hex("02000000");      // _items: Frame[] of library 2
    b.Hex("08 08");                                   // _size, _version: Int32
    b.Hex("09 03000000");                             // _items -> object 3
    b.Hex("02000000 02000000");                       // _size 2, _version 2
    b.Hex("07 03000000 00 01000000 04000000");        // array 3: single, rank 1, length 4
    b.Hex("04 05").Text("Frame").Hex("02000000");     // of class Frame, library 2
    b.Hex("09 04000000 09 05000000");                 // slots 0, 1 -> objects 4, 5
    b.Hex("0D 02");                                   // slots 2, 3: two nulls
    b.Hex("05 04000000 05").Text("Frame");            // class 4 with member types
    b.Hex("03000000 01").Text("x").Hex("01").Text("y").Hex("02").Text("Rx");
    b.Hex("00 00 00 0B 0B 0B 02000000");              // Primitive x3, Single x3, library 2
    b.Hex("0000C03F 000010C0 0000B442");              // 1.5, -2.25, 90
    b.Hex("01 05000000 04000000");                    // object 5, class of object 4
    b.Hex("00004040 0000003F 000034C2");              // 3, 0.5, -45
    b.Hex("0B");                                      // message end
    return b.bytes;
}

}  // namespace replay_test
