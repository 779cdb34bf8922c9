#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayBytes.h"
#include "replay/nrbf/FrameListReader.h"
#include "replay/nrbf/FrameListWriter.h"

using game::Frame;
using game::nrbf::ReadFrameList;
using game::nrbf::ReadResult;
using replay_test::ByteBuilder;
using replay_test::kLib;
using replay_test::SameBits;

namespace {

// Shapes a standard serialiser (or another faithful writer) may give the graph.
struct Shape {
    int capacity = 4;
    bool listWithLibrary = false;  // list as ClassWithMembersAndTypes of a declared mscorlib library
    bool inlineArray = false;      // _items written in place instead of by reference
    bool inlineFrames = false;     // samples in place with negative ids, as for a value type
    bool sizeFirst = false;        // list members _size, _items, _version
    bool shuffledFrameMembers = false;  // Frame members y, Rx, x
    int nulls = 0;                 // 0 shortest form, 1 one ObjectNull each, 2 always ObjectNullMultiple
    bool libraryInsideArray = false;
    bool sameSampleTwice = false;  // slot 1 refers to the sample of slot 0
};

void PutFrame(ByteBuilder& b, const Shape& s, std::int32_t id, std::int32_t classId, bool first, const Frame& f,
              int index) {
    const std::string tag = "frame" + std::to_string(index);
    b.Mark(tag);
    if (first) {
        b.U8(5).I32(id).Mark(tag + "_name").Str("Frame").I32(3);
        if (s.shuffledFrameMembers)
            b.Str("y").Str("Rx").Str("x");
        else
            b.Str("x").Str("y").Str("Rx");
        b.U8(0).U8(0).U8(0).Mark(tag + "_prim").U8(11).U8(11).U8(11).I32(2);
    } else {
        b.U8(1).I32(id).Mark(tag + "_meta").I32(classId);
    }
    if (s.shuffledFrameMembers)
        b.F32(f.y).F32(f.Rx).F32(f.x);
    else
        b.F32(f.x).F32(f.y).F32(f.Rx);
}

void PutArray(ByteBuilder& b, const Shape& s, const std::vector<Frame>& frames) {
    const auto n = static_cast<std::int32_t>(frames.size());
    b.Mark("array").U8(7).I32(3).U8(0).I32(1).Mark("array_length").I32(s.capacity);
    b.U8(4).Str("Frame").I32(2);
    for (std::int32_t i = 0; i < n; ++i) {
        if (s.libraryInsideArray && i == 1) b.U8(12).I32(40).Str("Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        b.Mark("slot" + std::to_string(i));
        if (s.inlineFrames) {
            PutFrame(b, s, -(100 + i), -100, i == 0, frames[i], i);
        } else {
            b.U8(9).I32(s.sameSampleTwice && i == 1 ? 4 : 4 + i);
        }
    }
    const int rest = s.capacity - n;
    b.Mark("nulls");
    if (rest <= 0) return;
    if (s.nulls == 1) {
        for (int i = 0; i < rest; ++i) b.U8(10);
    } else if (s.nulls == 2 || rest >= 256) {
        b.U8(14).I32(rest);
    } else if (rest == 1) {
        b.U8(10);
    } else {
        b.U8(13).U8(static_cast<std::uint8_t>(rest));
    }
}

ByteBuilder Graph(const std::vector<Frame>& frames, const Shape& s = {}) {
    const auto n = static_cast<std::int32_t>(frames.size());
    ByteBuilder b;
    b.U8(0).Mark("root").I32(1).I32(-1).I32(1).I32(0);
    if (s.listWithLibrary) b.U8(12).I32(30).Str("mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    b.Mark("library").U8(12).I32(2).Str(kLib);
    b.Mark("list").U8(s.listWithLibrary ? 5 : 4).I32(1);
    b.Mark("list_name").Str("System.Collections.Generic.List`1[[Frame, " + std::string(kLib) + "]]");
    b.Mark("list_count").I32(3);
    const int order[3] = {s.sizeFirst ? 1 : 0, s.sizeFirst ? 0 : 1, 2};  // 0 _items, 1 _size, 2 _version
    const char* names[3] = {"_items", "_size", "_version"};
    for (int k : order) b.Str(names[k]);
    for (int k : order) b.U8(k == 0 ? 4 : 0);
    for (int k : order) {
        if (k == 0)
            b.Str("Frame[]").I32(2);
        else
            b.U8(8);
    }
    if (s.listWithLibrary) b.I32(30);
    for (int k : order) {
        if (k == 0) {
            if (s.inlineArray)
                PutArray(b, s, frames);
            else
                b.Mark("items_ref").U8(9).I32(3);
        } else {
            b.Mark(k == 1 ? "size" : "version").I32(n);
        }
    }
    if (!s.inlineArray) PutArray(b, s, frames);
    if (!s.inlineFrames) {
        for (std::int32_t i = 0; i < n; ++i) {
            if (s.sameSampleTwice && i == 1) continue;
            PutFrame(b, s, 4 + i, 4, i == 0, frames[i], i);
        }
    }
    b.Mark("end").U8(11);
    return b;
}

std::vector<Frame> Fixture() { return {std::begin(replay_test::kFixtureFrames), std::end(replay_test::kFixtureFrames)}; }

}  // namespace

TEST(FrameListReader, ReadsHandMadeInteropFixture) {
    const std::vector<std::uint8_t> file = replay_test::HandMadeFixture();
    const ReadResult r = ReadFrameList(file);
    ASSERT_TRUE(r.ok) << r.error << " at " << r.offset;
    EXPECT_EQ(r.capacity, 4);
    EXPECT_TRUE(SameBits(r.frames, Fixture()));
    EXPECT_EQ(r.frames[1].Rxx(), -45.0f);
}

TEST(FrameListReader, TestGraphBuilderMatchesFixture) {
    EXPECT_EQ(Graph(Fixture()).bytes, replay_test::HandMadeFixture());
}

TEST(FrameListReader, AcceptsOtherShapesOfTheSameList) {
    const std::vector<Frame> three = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    struct Case {
        const char* name;
        Shape shape;
        std::vector<Frame> frames;
        std::vector<Frame> expect;
    };
    const std::vector<Case> cases = {
        {"list record with an mscorlib library", {.listWithLibrary = true}, three, three},
        {"item array in place", {.inlineArray = true}, three, three},
        {"samples in place, value-type ids", {.inlineFrames = true}, three, three},
        {"array and samples in place", {.inlineArray = true, .inlineFrames = true}, three, three},
        {"_size before _items", {.sizeFirst = true}, three, three},
        {"_size before an in-place array", {.inlineArray = true, .sizeFirst = true}, three, three},
        {"Frame members in another order", {.shuffledFrameMembers = true}, three, three},
        {"separate null records", {.capacity = 7, .nulls = 1}, three, three},
        {"one ObjectNullMultiple for few nulls", {.capacity = 7, .nulls = 2}, three, three},
        {"single trailing null", {.capacity = 4}, three, three},
        {"ObjectNullMultiple for many nulls", {.capacity = 1000}, three, three},
        {"full array, no nulls", {.capacity = 3}, three, three},
        {"library record inside the array", {.libraryInsideArray = true}, three, three},
        {"one sample referred to twice", {.sameSampleTwice = true}, three, {three[0], three[0], three[2]}},
        {"empty list, empty array", {.capacity = 0}, {}, {}},
        {"empty list with room", {.capacity = 10000}, {}, {}},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadFrameList(Graph(c.frames, c.shape).bytes);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error << " at " << r.offset;
        EXPECT_TRUE(SameBits(r.frames, c.expect)) << c.name;
        EXPECT_EQ(r.capacity, c.shape.capacity) << c.name;
    }
}

TEST(FrameListReader, UsesOnlyTheFirstSizeSamples) {
    ByteBuilder b = Graph({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    replay_test::PutI32(b.bytes, b.marks["size"], 1);
    const ReadResult r = ReadFrameList(b.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].Xx(), 1.0f);
}

TEST(FrameListReader, RejectsDamagedAndOversizedLists) {
    const std::vector<Frame> two = Fixture();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t offset;
    };
    auto patched = [&](const Shape& shape, const char* mark, std::int32_t value, std::size_t delta = 0) {
        ByteBuilder b = Graph(two, shape);
        replay_test::PutI32(b.bytes, b.marks.at(mark) + delta, value);
        return b.bytes;
    };
    auto at = [&](const Shape& shape, const char* mark) { return Graph(two, shape).marks.at(mark); };
    auto spliced = [&](const char* mark, std::string_view hex, std::size_t drop) {
        ByteBuilder g = Graph(two);
        ByteBuilder b;
        b.bytes.assign(g.bytes.begin(), g.bytes.begin() + g.marks.at(mark));
        b.Hex(hex);
        b.bytes.insert(b.bytes.end(), g.bytes.begin() + g.marks.at(mark) + drop, g.bytes.end());
        return b.bytes;
    };
    const Shape plain;
    const Shape multi{.nulls = 2};
    std::vector<std::uint8_t> trailing = Graph(two).bytes;
    trailing.push_back(0);
    std::vector<std::uint8_t> unreferenced = spliced("end", "01 09000000 04000000 00000000 00000000 00000000", 0);

    const std::vector<Case> cases = {
        {"array length 2^31-1", patched(plain, "array_length", 0x7FFFFFFF), at(plain, "array_length")},
        {"array length negative", patched(plain, "array_length", -1), at(plain, "array_length")},
        {"_size above array length", patched(plain, "size", 5), at(plain, "array_length")},
        {"_size negative", patched(plain, "size", -1), at(plain, "size")},
        {"_size above the sample limit", patched({.capacity = 2}, "size", 1'000'001), at({.capacity = 2}, "size")},
        {"null run count negative", patched(multi, "nulls", -5, 1), at(multi, "nulls")},
        {"null run past the array end", patched(multi, "nulls", 3, 1), at(multi, "nulls")},
        {"null sample inside _size", patched(plain, "size", 3), at(plain, "size")},
        {"list member count negative", patched(plain, "list_count", -1), at(plain, "list_count")},
        {"list name claiming 2^31 bytes", spliced("list_name", "80 80 80 80 08", 1), at(plain, "list_name")},
        {"list name claiming 2^31-1 bytes", spliced("list_name", "FF FF FF FF 07", 1), at(plain, "list_name")},
        {"reference to a missing sample", patched(plain, "slot1", 99, 1), at(plain, "slot1")},
        {"sample slot refers to the list", patched(plain, "slot1", 1, 1), at(plain, "slot1")},
        {"sample slot refers to the array", patched(plain, "slot1", 3, 1), at(plain, "slot1")},
        {"two samples with one id", patched(plain, "frame1", 4, 1), at(plain, "frame1")},
        {"class id of the list record", patched(plain, "frame1_meta", 1), at(plain, "frame1_meta")},
        {"root id is not the list", patched(plain, "root", 2), at(plain, "list")},
        {"Frame member of type Double", spliced("frame0_prim", "06", 1), at(plain, "frame0_prim")},
        {"other class name", spliced("frame0_name", "05 46 72 61 6D 66", 6), at(plain, "frame0_name")},
        {"array as ArraySingleObject", spliced("array", "10 03000000 04000000", 25), at(plain, "array")},
        {"rank 2 array", patched(plain, "array", 2, 6), at(plain, "array") + 6},
        {"data after the end", trailing, trailing.size() - 1},
        {"sample nothing refers to", unreferenced, at(plain, "end")},
        {"version 2 header", patched(plain, "root", 2, 8), 9},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadFrameList(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        EXPECT_EQ(r.offset, c.offset) << c.name << ": " << r.error;
        EXPECT_TRUE(r.frames.empty()) << c.name;
    }
}

TEST(FrameListReader, EveryTruncationIsNoReplay) {
    for (const auto& file : {replay_test::HandMadeFixture(), Graph({}, {.capacity = 0}).bytes,
                             Graph({{1, 2, 3}, {4, 5, 6}}, {.inlineArray = true, .inlineFrames = true}).bytes}) {
        for (std::size_t len = 0; len < file.size(); ++len) {
            const ReadResult r = ReadFrameList(std::span(file.data(), len));
            EXPECT_FALSE(r.ok) << "prefix " << len;
            EXPECT_LE(r.offset, len) << "prefix " << len;
        }
    }
}

TEST(FrameListReader, EveryBitFlipIsNoReplayOrAValidList) {
    const std::vector<std::uint8_t> file = replay_test::HandMadeFixture();
    int readable = 0;
    for (std::size_t bit = 0; bit < file.size() * 8; ++bit) {
        std::vector<std::uint8_t> damaged = file;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const ReadResult r = ReadFrameList(damaged);
        if (!r.ok) {
            EXPECT_LE(r.offset, damaged.size());
            EXPECT_FALSE(r.error.empty());
            continue;
        }
        ++readable;
        // Whatever was read is a list the game could write and read back.
        ASSERT_LE(r.frames.size(), 4u) << "bit " << bit;
        const ReadResult again = ReadFrameList(game::nrbf::WriteFrameList(r.frames, r.capacity));
        ASSERT_TRUE(again.ok) << "bit " << bit;
        EXPECT_TRUE(SameBits(again.frames, r.frames)) << "bit " << bit;
    }
    // Flips in float payloads and in _version leave a valid list.
    EXPECT_GT(readable, 0);
}
