#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "ReplayBytes.h"
#include "replay/nrbf/FrameListReader.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/NrbfFormat.h"

using game::Frame;
using game::nrbf::GrownCapacity;
using game::nrbf::ReadFrameList;
using game::nrbf::WriteFrameList;
using replay_test::SameBits;

namespace {

float Bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// Samples that cycle through values whose bit patterns are easy to lose.
std::vector<Frame> Samples(std::size_t n) {
    const float special[] = {
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        Bits(0x7FC00000),  // quiet NaN
        Bits(0xFFC12345),  // negative quiet NaN with payload
        Bits(0x7F800001),  // signalling NaN
        Bits(0x7FBFFFFF),  // signalling NaN, full payload
        -0.0f,
        Bits(0x00000001),  // smallest subnormal
        std::numeric_limits<float>::max(),
    };
    std::vector<Frame> v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        v.emplace_back(t * 13.5f, std::sin(t) * 4.0f, special[i % std::size(special)]);
        if (i % 7 == 3) v.back().x = special[(i / 7) % std::size(special)];
    }
    return v;
}

}  // namespace

TEST(FrameListWriter, RoundTripKeepsEveryBit) {
    for (std::size_t n : {0u, 1u, 9999u, 10000u, 10001u}) {
        const std::vector<Frame> frames = Samples(n);
        const int capacity = GrownCapacity(n, 10000);
        const std::vector<std::uint8_t> file = WriteFrameList(frames, capacity);
        const game::nrbf::ReadResult r = ReadFrameList(file);
        ASSERT_TRUE(r.ok) << n << ": " << r.error << " at " << r.offset;
        EXPECT_EQ(r.capacity, capacity) << n;
        EXPECT_TRUE(SameBits(r.frames, frames)) << n;
    }
}

TEST(FrameListWriter, WritesWhatTheStandardSerialiserWrites) {
    const std::vector<Frame> two(std::begin(replay_test::kFixtureFrames), std::end(replay_test::kFixtureFrames));
    EXPECT_EQ(WriteFrameList(two, 4), replay_test::HandMadeFixture());
}

TEST(FrameListWriter, NullRunsUseTheShortestRecord) {
    // Record type right before the first sample record (the last null record).
    struct Case {
        int capacity;
        std::size_t tailBytes;  // null record size
        std::uint8_t type;
    };
    const std::vector<Frame> one = {{1, 2, 3}};
    const std::size_t base = WriteFrameList(one, 1).size();
    for (const Case& c : {Case{2, 1, 10}, Case{256, 2, 13}, Case{257, 5, 14}, Case{10000, 5, 14}}) {
        const std::vector<std::uint8_t> file = WriteFrameList(one, c.capacity);
        ASSERT_EQ(file.size(), base + c.tailBytes) << c.capacity;
        const game::nrbf::ReadResult r = ReadFrameList(file);
        ASSERT_TRUE(r.ok) << c.capacity << ": " << r.error;
        EXPECT_EQ(r.capacity, c.capacity);
    }
}

TEST(FrameListWriter, CapacityIsClampedToTheCountAndTheLimit) {
    const std::vector<Frame> three = Samples(3);
    EXPECT_EQ(ReadFrameList(WriteFrameList(three, 0)).capacity, 3);
    EXPECT_EQ(ReadFrameList(WriteFrameList(three, -7)).capacity, 3);
    EXPECT_EQ(ReadFrameList(WriteFrameList(three, 1 << 30)).capacity, game::nrbf::kMaxCapacity);
}

TEST(FrameListWriter, RefusesMoreSamplesThanCanBeRead) {
    std::vector<Frame> limit(static_cast<std::size_t>(game::nrbf::kMaxFrames));
    const game::nrbf::ReadResult r = ReadFrameList(WriteFrameList(limit, 0));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.frames.size(), limit.size());
    limit.emplace_back();
    EXPECT_TRUE(WriteFrameList(limit, 0).empty());
}

TEST(FrameListWriter, GrownCapacityFollowsListGrowth) {
    struct Case {
        std::size_t count;
        int reserved;
        int capacity;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 4}, Case{5, 0, 8}, Case{9, 0, 16}, Case{0, 10000, 10000},
                          Case{10000, 10000, 10000}, Case{10001, 10000, 20000}, Case{1'000'000, 10000, 1'280'000}}) {
        EXPECT_EQ(GrownCapacity(c.count, c.reserved), c.capacity) << c.count << " from " << c.reserved;
    }
}
