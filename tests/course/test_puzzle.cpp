// The shuffled hand-out of a bucket.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "course/puzzle.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

using namespace course;

namespace {
// The bucket is given raw pointers while store owns the pieces. store is declared first and so is
// destroyed last, which keeps the pointers valid for the bucket's whole life. Each piece's id
// equals its index, and the bucket is filled exactly to its size.
struct bucketFixture {
    std::vector<std::unique_ptr<piece>> store;
    puzzle bucket;
    explicit bucketFixture(int n) : bucket(n) {
        for (int i = 0; i < n; ++i) {
            store.push_back(
                std::make_unique<piece>("p" + std::to_string(i), 0, platform::Vec2(0, 0), platform::Vec2(1, 0), i));
            bucket.addPiece(store.back().get());
        }
    }
};
}  // namespace

// previous is carried over from one cycle to the next, so the seam between two shuffles is checked
// as well. With two pieces this forces strict alternation: after 0, 1 the next cycle has to begin
// with 0.
TEST(Puzzle, EveryPieceOncePerCycleNeverTwiceInARow) {
    for (int n : {2, 3, 5, 9}) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            platform::Random::seed(seed);
            bucketFixture f(n);
            const piece* previous = nullptr;
            for (int cycle = 0; cycle < 6; ++cycle) {
                std::set<int> seen;
                for (int k = 0; k < n; ++k) {
                    piece* p = f.bucket.getRandomPiece();
                    ASSERT_NE(p, nullptr);
                    EXPECT_NE(p, previous) << "n " << n << " seed " << seed << " cycle " << cycle;
                    seen.insert(p->id);
                    previous = p;
                }
                // n draws giving n different ids means that none was repeated or left out within
                // the cycle.
                EXPECT_EQ(static_cast<int>(seen.size()), n) << "n " << n << " seed " << seed;
            }
        }
    }
}

// Sorting a copy shows that no index is lost or doubled. Six pieces have 720 orders, so more than
// ten different ones in 30 shuffles is a low bar, and the fixed seed makes the result repeatable.
TEST(Puzzle, ShuffleIsAPermutationThatVaries) {
    platform::Random::seed(7);
    bucketFixture f(6);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 30; ++i) {
        f.bucket.shufflePieces();
        std::vector<int> sorted = f.bucket.shuffledPieces;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(f.bucket.shuffledPiecesIndex, 0);
        orders.insert(f.bucket.shuffledPieces);
    }
    EXPECT_GT(orders.size(), 10u);
}

// With one piece a repeat cannot be avoided, so the rule against two in a row gives way and the
// piece is returned each time. With none, the caller gets null and has to expect it.
TEST(Puzzle, SinglePieceAndEmptyBuckets) {
    bucketFixture one(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.bucket.getRandomPiece(), one.store[0].get());
    EXPECT_EQ(one.bucket.lastRandomPiece, 0);

    platform::Log::beginCapture();
    puzzle empty(0);
    EXPECT_EQ(empty.getRandomPiece(), nullptr);
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("no piece in this bucket"));
}

// The fixture has already filled both places, so the add is refused and the fill index stays at 2
// rather than moving past the end.
TEST(Puzzle, OverfullBucketRefusesAndLogs) {
    bucketFixture f(2);
    piece extra("x", 0, {0, 0}, {1, 0}, 9);
    platform::Log::beginCapture();
    EXPECT_FALSE(f.bucket.addPiece(&extra));
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("puzzle overfloated"));
    EXPECT_EQ(f.bucket.currentEmptyIndex, 2);
}

// The second argument, 1, is the declared part count. The second part is turned away with false
// and currentLength stays within that count.
TEST(Piece, PartsBeyondTheDeclaredCountAreDropped) {
    piece p("p", 1, {0, 0}, {1, 0}, 0);
    EXPECT_EQ(p.toString(), "piece (p)");
    EXPECT_TRUE(p.addPart(std::make_unique<airCubePart>(platform::Vec2(0, 0))));
    platform::Log::beginCapture();
    EXPECT_FALSE(p.addPart(std::make_unique<airCubePart>(platform::Vec2(1, 0))));
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("part just ran out .. currentLength: 1 length: 1"));
    EXPECT_EQ(p.currentLength, 1);
}
