// Reading the level piece file: the format rules, the errors, the built pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "course/catalogue.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "scene/BallSceneValues.hpp"

using namespace course;

namespace {

// The index follows the store: the file's pieces in reading order, then the two built ones.
const abstractPart& partOf(const catalogue& c, int pieceIndex, int part) {
    return c.pieceStore[pieceIndex]->part(part);
}

// Lines with a piece in each of the buckets the streaming draws from.
const std::string streamedBuckets =
    "b0:0:0:4:0:0:block_0_0_0 \n"
    "b1:0:0:4:0:1:block_0_0_0 \n"
    "b2:0:0:4:0:2:block_0_0_0 \n"
    "b7:0:0:4:0:7:block_0_0_0 \n"
    "b9:0:0:4:0:9:block_0_0_0 \n"
    "b10:0:0:4:0:10:block_0_0_0 \n";

}  // namespace

// The left point becomes the piece's origin: right x is 30 - 10 = 20 and the block's x is 12 - 10
// = 2. Part heights are also raised by 0.05, so 1 becomes 1.05. The sixth field is the bucket, and
// block size 0 gives blocks_A.
TEST(Catalogue, LineIsMadeRelativeToItsLeftPointAndPartsRaised) {
    auto r = readCatalogue("p:10:0:30:0:0:block_12_1_0 \n", "f.txt");
    ASSERT_TRUE(r.value) << r.error;
    const piece& p = *r.value->pieceStore[0];
    EXPECT_EQ(p.name, "p");
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.level, 0);
    EXPECT_FLOAT_EQ(p.leftPoint.x, 0);
    EXPECT_FLOAT_EQ(p.rightPoint.x, 20);
    EXPECT_FLOAT_EQ(p.leftPoint.y, 0);
    ASSERT_EQ(p.currentLength, 1);
    EXPECT_EQ(p.part(0).collectionType, blocks_A);
    EXPECT_FLOAT_EQ(p.part(0).pos.x, 2);
    EXPECT_FLOAT_EQ(p.part(0).pos.y, 1.05f);
    EXPECT_FALSE(p.isStretchable);
}

// A blank ends a part entry and a line feed ends a piece. Text without its terminator is dropped,
// not treated as an error, so a file whose last line lacks a line feed loses that piece.
TEST(Catalogue, TrailingBlankAndLineFeedRules) {
    struct Case {
        const char* name;
        std::string text;
        int filePieces;
        // Counts entries ended by a blank, including those with an unknown keyword, so it can
        // exceed the number of parts kept.
        int declaredParts;  // of the first piece, when there is one
    };
    const Case cases[] = {
        {"two entries each with a blank", "p:0:0:5:0:0:block_1_0_0 coinCol_1_1_2_3_0_1_2_1 \n", 1, 2},
        {"last entry without blank is not read", "p:0:0:5:0:0:block_1_0_0 coinCol_1_1_2_3_0_1_2_1\n", 1, 1},
        {"carriage return before the line feed", "p:0:0:5:0:0:block_1_0_0 \r\n", 1, 1},
        {"last line without line feed", "p:0:0:5:0:0:block_1_0_0 \nq:0:0:5:0:0:block_1_0_0 ", 1, 1},
        {"one line without line feed", "p:0:0:5:0:0:block_1_0_0 ", 0, 0},
        {"empty text", "", 0, 0},
        {"lines without ':' are skipped", "# notes\n\np:0:0:5:0:0:block_1_0_0 \n", 1, 1},
        {"fields after the seventh ignored", "p:0:0:5:0:0:block_1_0_0 :junk:more\n", 1, 1},
        {"unknown keyword skipped but declared", "p:0:0:5:0:0:tree_1_0 block_1_0_0 \n", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = readCatalogue(c.text, "f.txt");
        ASSERT_TRUE(r.value) << r.error;
        // The two built pieces always come after the file's.
        ASSERT_EQ(static_cast<int>(r.value->pieceStore.size()), c.filePieces + 2);
        if (c.filePieces > 0) {
            EXPECT_EQ(r.value->pieceStore[0]->length, c.declaredParts);
            // Stays at 1 or 2 although the built air piece has six parts: only the file's pieces
            // count towards it.
            EXPECT_EQ(r.value->largestPartCount, c.declaredParts);
        }
    }
}

// length is what the line declared, currentLength is what was kept. Loops over parts must stop at
// currentLength, here 1 and not 2.
TEST(Catalogue, UnknownKeywordKeepsFewerPartsThanDeclared) {
    platform::Log::beginCapture();
    auto r = readCatalogue("p:0:0:5:0:0:tree_1_0 block_1_0_0 \n", "f.txt");
    platform::Log::endCapture();
    ASSERT_TRUE(r.value);
    EXPECT_EQ(r.value->pieceStore[0]->currentLength, 1);
    EXPECT_EQ(partOf(*r.value, 0, 0).collectionType, blocks_A);
    EXPECT_TRUE(platform::Log::capturedContains("nothing.."));
}

TEST(Catalogue, DroppedTextIsLoggedWithFileAndLine) {
    platform::Log::beginCapture();
    auto r = readCatalogue("p:0:0:5:0:0:block_1_0_0 block_2_0_0\nq:0:0:5:0:0:block_1_0_0 ", "lv.txt");
    platform::Log::endCapture();
    ASSERT_TRUE(r.value);
    EXPECT_TRUE(platform::Log::capturedContains("lv.txt:1:"));
    EXPECT_TRUE(platform::Log::capturedContains("lv.txt:2:"));

    // A carriage return after the last blank is also leftover text, but it must stay silent or
    // each line of a CRLF file would be reported. The check relies on this second capture starting
    // empty.
    platform::Log::beginCapture();
    readCatalogue("p:0:0:5:0:0:block_1_0_0 \r\n", "lv.txt");
    platform::Log::endCapture();
    EXPECT_FALSE(platform::Log::capturedContains("lv.txt:"));
}

// The piece's left point is x 1, so each part's x ends up one lower than written: the spikes at 4
// lie at 3, and with half of length 1.5 their left edge is 2.25.
TEST(Catalogue, EveryPartKindAndItsFields) {
    const std::string text =
        "p:1:0:9:0:3:airCube_2_1 cannon_3_0 spikes_4_0_1.5_1 airBlock_5_2_1_3 monster_6_0_3_1 item_7_1_0_4 "
        "coinCol_2_1_3_7_1_0_3_2_4_1 \n";
    auto r = readCatalogue(text, "f.txt");
    ASSERT_TRUE(r.value) << r.error;
    const piece& p = *r.value->pieceStore[0];
    ASSERT_EQ(p.currentLength, 7);
    EXPECT_EQ(p.part(0).collectionType, airCubes);
    EXPECT_FLOAT_EQ(p.part(0).halfLength, 1);

    const auto& cannon = p.part(1);
    EXPECT_EQ(cannon.collectionType, cannons);
    EXPECT_FALSE(cannon.alwaysShow);

    const auto& spikes = dynamic_cast<const spikesPart&>(p.part(2));
    EXPECT_FLOAT_EQ(spikes.length, 1.5f);
    EXPECT_EQ(spikes.side, 1);
    EXPECT_FLOAT_EQ(spikes.halfLength, 0.75f);
    EXPECT_FLOAT_EQ(spikes.getLeftPoint(), 3 - 0.75f);

    const auto& air = dynamic_cast<const airBlockPart&>(p.part(3));
    EXPECT_EQ(air.doesFall, 1);
    EXPECT_FLOAT_EQ(air.length, 3);
    // Not half of the length: a length of 3 goes with a halfLength of 0.75 here, unlike the spikes
    // above.
    EXPECT_FLOAT_EQ(air.halfLength, 0.75f);

    const auto& monster = dynamic_cast<const monsterPart&>(p.part(4));
    // Monster and item entries end in a list of type numbers, and typeCount is the length of that
    // list. The numbers index the kinds from 0, so 3 and 1 give monsterD and monsterB in the order
    // written.
    ASSERT_EQ(monster.typeCount, 2);
    EXPECT_EQ(monster.types[0], monsterD);
    EXPECT_EQ(monster.types[1], monsterB);

    const auto& item = dynamic_cast<const itemPart&>(p.part(5));
    ASSERT_EQ(item.typeCount, 2);
    EXPECT_EQ(item.types[0], collectType::magnet);
    EXPECT_EQ(item.types[1], collectType::bigCoin);

    // The fields after x and y are point count, coin count, big coin, show flag and then the
    // further points. cvCount includes the start, which is held in pos, so three points leave two
    // entries in cvs. Those are shifted and raised like pos: 3_2 becomes (2, 2.05).
    const auto& coins = dynamic_cast<const coinColPart&>(p.part(6));
    EXPECT_EQ(coins.cvCount, 3);
    EXPECT_EQ(coins.count, 7);
    EXPECT_EQ(coins.hasBigCoin, 1);
    EXPECT_FALSE(coins.alwaysShow);  // show flag 0: coin toss
    EXPECT_FALSE(coins.simpleSpacing);
    ASSERT_EQ(coins.cvs.size(), 2u);
    EXPECT_FLOAT_EQ(coins.pos.x, 1);
    EXPECT_FLOAT_EQ(coins.cvs[0].x, 2);
    EXPECT_FLOAT_EQ(coins.cvs[0].y, 2.05f);
    EXPECT_FLOAT_EQ(coins.cvs[1].x, 3);
    EXPECT_FLOAT_EQ(coins.cvs[1].y, 1.05f);
}

// A single bad field refuses the whole file, unlike dropped text, which is only logged. The limits
// are tried from both sides: buckets -1 and 12, point counts 1 and 6, coin counts 1 and 12. A
// blank inside an entry splits it, so "block_ 1_0_0" fails on the bare "block_". A 1 with 60 zeros
// is well formed but too large for a float.
TEST(Catalogue, FormatErrorsNameFileLineAndProblem) {
    struct Case {
        std::string text;
        const char* expect;  // part of the message after "f.txt:LINE: "
        int line;
    };
    const Case cases[] = {
        {"a:0\nb:0:0:5:0\n", "7 fields", 1},
        {"# x\nb:0:0:5:0:12:block_0_0_0 \n", "bucket number 12", 2},
        {"b:0:0:5:0:-1:block_0_0_0 \n", "bucket number -1", 1},
        {"b:0:0:5:0:1.5:block_0_0_0 \n", "bucket number", 1},
        {"b:x:0:5:0:0:block_0_0_0 \n", "left point x", 1},
        {"b:0:0:5,5:0:0:block_0_0_0 \n", "right point x", 1},
        {"b:0:0:5:0:0:block_0 \n", "needs a kind, x and y", 1},
        {"b:0:0:5:0:0:block_0_0 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:block_0_0_3 \n", "block size 3", 1},
        {"b:0:0:5:0:0:spikes_0_0_1 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:airBlock_0_0_1 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:monster_0_0 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:monster_0_0_6 \n", "monster type 6", 1},
        {"b:0:0:5:0:0:item_0_0 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:item_0_0_7 \n", "item type 7", 1},
        {"b:0:0:5:0:0:item_0_0_-1 \n", "item type -1", 1},
        {"b:0:0:5:0:0:coinCol_0_0_3_5_0_1_1_1 \n", "lacks a field", 1},
        {"b:0:0:5:0:0:coinCol_0_0_6_5_0_1_1_1_2_2_3_3_4_4_5_5 \n", "point count 6", 1},
        {"b:0:0:5:0:0:coinCol_0_0_1_5_0_1 \n", "point count 1", 1},
        {"b:0:0:5:0:0:coinCol_0_0_2_12_0_1_1_1 \n", "coin count 12", 1},
        {"b:0:0:5:0:0:coinCol_0_0_2_1_0_1_1_1 \n", "coin count 1", 1},
        {"b:0:0:5:0:0:block_1e3_0_0 \n", "part x", 1},
        {"b:0:0:5:0:0:block_+1_0_0 \n", "part x", 1},
        {"b:0:0:5:0:0:block_nan_0_0 \n", "part x", 1},
        {"b:0:0:5:0:0:block_inf_0_0 \n", "part x", 1},
        {"b:0:0:5:0:0:block_0_1" + std::string(60, '0') + "_0 \n", "part y", 1},
        {"b:0:0:5:0:0:block_ 1_0_0 \n", "needs a kind", 1},
        {"b:0:0:5:0:0:spikes_0_0_x_0 \n", "spikes length", 1},
        {"b:0:0:5:0:0:airBlock_0_0_1.0_2 \n", "doesFall", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = readCatalogue(c.text, "f.txt");
        EXPECT_FALSE(r.value);
        const std::string prefix = "f.txt:" + std::to_string(c.line) + ": ";
        // rfind from position 0 can only match at the very start, so this checks that the message
        // begins with the file and line.
        EXPECT_EQ(r.error.rfind(prefix, 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

TEST(Catalogue, NumberGrammarAcceptsSignsAndDecimalsOnly) {
    auto r = readCatalogue("b:-2.5:0:.5:0:0:block_-1._-0.25_0 \n", "f.txt");
    ASSERT_TRUE(r.value) << r.error;
    const piece& p = *r.value->pieceStore[0];
    EXPECT_FLOAT_EQ(p.rightPoint.x, 3);
    EXPECT_FLOAT_EQ(p.part(0).pos.x, 1.5f);
    EXPECT_FLOAT_EQ(p.part(0).pos.y, -0.2f);
}

TEST(Catalogue, NumbersIgnoreTheProcessLocale) {
    // A locale with a decimal comma, where one is installed.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    auto r = readCatalogue("b:0:0:5.5:0:0:block_1.25_0_0 \n", "f.txt");
    // Restored before the assertions, since a failing ASSERT leaves the test and would pass the
    // changed locale on to the tests after it.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_FLOAT_EQ(r.value->pieceStore[0]->rightPoint.x, 5.5f);
    EXPECT_FLOAT_EQ(r.value->pieceStore[0]->part(0).pos.x, 1.25f);
    // Without such a locale the test still passes but proves less, so it says so.
    if (!switched) GTEST_LOG_(INFO) << "no decimal-comma locale installed; read in the C locale only";
}

// Even an empty text yields two pieces, the air piece in bucket 11 and the copter piece in bucket
// 8. Ids go on from the file's pieces, so with none in the file they are 0 and 1.
TEST(Catalogue, BuiltPiecesAndBucketsOfAnEmptyText) {
    auto r = readCatalogue("", "f.txt");
    ASSERT_TRUE(r.value);
    const catalogue& c = *r.value;
    for (int b = 0; b < bucketCount; ++b) EXPECT_EQ(c.puzzleCollection[b].Length, (b == 8 || b == 11) ? 1 : 0) << b;

    const piece& air = *c.puzzleCollection[11].pieces[0];
    EXPECT_EQ(air.name, "airPiece_hardcoded_0");
    EXPECT_EQ(air.id, 0);
    EXPECT_TRUE(air.isStretchable);
    // Six waves of 2.2 each.
    EXPECT_FLOAT_EQ(air.rightPoint.x, 13.2f);
    ASSERT_EQ(air.currentLength, 6);
    float lowest = 100, highest = -100;
    for (int i = 0; i < air.currentLength; ++i) {
        const auto& wave = dynamic_cast<const coinColPart&>(air.part(i));
        EXPECT_EQ(wave.cvCount, 4);
        EXPECT_EQ(wave.count, 11);
        // Simple spacing puts no coin on a wave's end point, which is also the next wave's start,
        // so the joins do not get two coins on one spot.
        EXPECT_TRUE(wave.simpleSpacing);
        EXPECT_TRUE(wave.alwaysShow);
        ASSERT_EQ(wave.cvs.size(), 3u);
        EXPECT_FLOAT_EQ(wave.pos.x, i * 2.2f);
        // Each wave ends where the next one starts.
        if (i + 1 < air.currentLength) {
            const auto& next = dynamic_cast<const coinColPart&>(air.part(i + 1));
            EXPECT_FLOAT_EQ(wave.cvs[2].x, next.pos.x);
            EXPECT_FLOAT_EQ(wave.cvs[2].y, next.pos.y);
        }
        for (auto v : {wave.pos, wave.cvs[0], wave.cvs[1], wave.cvs[2]}) {
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
    }
    // These are the limits of the control points. A Bezier curve never leaves the range of its
    // control points, so the coins' resting heights stay between 7.7 and 8.3 too.
    EXPECT_FLOAT_EQ(lowest, 7.7f);
    EXPECT_FLOAT_EQ(highest, 8.3f);
    EXPECT_FLOAT_EQ(dynamic_cast<const coinColPart&>(air.part(1)).pos.y, 7.7f);

    const piece& copter = *c.puzzleCollection[8].pieces[0];
    EXPECT_EQ(copter.name, "copterPiece_hardcoded_0");
    EXPECT_EQ(copter.id, 1);
    EXPECT_FLOAT_EQ(copter.leftPoint.y, 1.3f);
}

// A bucket lists its pieces in file order, and the built one is appended after them. The three
// file pieces take ids 0 to 2 and the air piece 3, which leaves 4 for the copter.
TEST(Catalogue, BucketsKeepFileOrderWithTheBuiltPieceLast) {
    auto r = readCatalogue("a:0:0:1:0:8:block_0_0_0 \nb:0:0:1:0:0:block_0_0_0 \nc:0:0:1:0:8:block_0_0_0 \n", "f");
    ASSERT_TRUE(r.value);
    const puzzle& b8 = r.value->puzzleCollection[8];
    ASSERT_EQ(b8.Length, 3);
    EXPECT_EQ(b8.pieces[0]->name, "a");
    EXPECT_EQ(b8.pieces[1]->name, "c");
    EXPECT_EQ(b8.pieces[2]->name, "copterPiece_hardcoded_0");
    EXPECT_EQ(b8.pieces[2]->id, 4);
}

// The capacity is twice the largest part count in the file, but at least six. Three parts give 6
// and four give 8; the one-part second piece does not lower that.
TEST(Catalogue, PendingListCapacity) {
    struct Case {
        const char* text;
        int capacity;
    };
    const Case cases[] = {
        {"", 6},  // the built pieces lay six parts at once
        {"p:0:0:1:0:0:block_0_0_0 block_1_0_0 \n", 6},
        {"p:0:0:1:0:0:block_0_0_0 block_1_0_0 block_2_0_0 \n", 6},
        {"p:0:0:1:0:0:block_0_0_0 block_1_0_0 block_2_0_0 block_3_0_0 \nq:0:0:1:0:0:block_0_0_0 \n", 8},
    };
    for (const auto& c : cases) {
        auto r = readCatalogue(c.text, "f");
        ASSERT_TRUE(r.value);
        EXPECT_EQ(r.value->placeHolderCapacity(), c.capacity) << c.text;
    }
}

// loadCatalogue adds a check that readCatalogue does not make: the buckets the streaming draws
// from must not be empty. Buckets 8 and 11 need no line because the built pieces fill them, and 3
// to 6 may stay empty.
TEST(Catalogue, LoadingNeedsEveryStreamedBucket) {
    auto ok = loadCatalogue(streamedBuckets, "lv.txt");
    EXPECT_TRUE(ok.value) << ok.error;
    for (int missing : {0, 1, 2, 7, 9, 10}) {
        std::string text;
        size_t start = 0;
        // Drop the line of that bucket.
        for (int line = 0; start < streamedBuckets.size(); ++line) {
            // One past the line feed, so the copied line keeps it; without it the reader would
            // drop the piece.
            size_t end = streamedBuckets.find('\n', start) + 1;
            std::string l = streamedBuckets.substr(start, end - start);
            // The colon in front matters: ":0:block" does not match the line of bucket 10, which
            // has ":10:block".
            if (l.find(":" + std::to_string(missing) + ":block") == std::string::npos) text += l;
            start = end;
        }
        auto r = loadCatalogue(text, "lv.txt");
        EXPECT_FALSE(r.value) << missing;
        // An empty bucket has no line of its own, so the error names the one after the last line
        // feed, which is 6 once five lines are left.
        EXPECT_EQ(r.error.rfind("lv.txt:6: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("bucket " + std::to_string(missing)), std::string::npos) << r.error;
    }
}

// Runs the real level data through the same checks, so an edit to that file that breaks the format
// or empties a needed bucket fails here.
TEST(Catalogue, ShippedLevelFileLoads) {
    auto text = platform::readFile(std::string(BALL_SOURCE_DIR) + "/assets/levels/puzzles.txt");
    ASSERT_TRUE(text);
    auto r = loadCatalogue(*text, "puzzles.txt");
    ASSERT_TRUE(r.value) << r.error;
    // The first piece of a run has floor under the start position.
    for (int i = 0; i < r.value->puzzleCollection[7].Length; ++i) {
        const piece& start = *r.value->puzzleCollection[7].pieces[i];
        // One fitting block is enough. The comparison with blocks_C relies on the block kinds
        // coming first in the enum, and pos.x is relative to the piece's left point, so 0 is the
        // piece's left edge.
        bool floorAtStart = false;
        for (int k = 0; k < start.currentLength; ++k) {
            const auto& part = start.part(k);
            // A ground block from x 0 or before, its top below the ball's start height.
            if (part.collectionType <= blocks_C && part.pos.x <= 0 && part.pos.y < scene::ballValues::kPlayerStart.y)
                floorAtStart = true;
        }
        EXPECT_TRUE(floorAtStart) << start.name;
    }
}
