/*
 * Turns the level piece text into a catalogue: lines are split at ':', the seventh field at blanks
 * into part entries, and an entry at '_' into the fields of one part record. The first malformed
 * field ends the reading with a file:line message and no catalogue. Two built coin-wave pieces
 * follow the file's pieces, and only then are the buckets sized and filled, from counts gathered
 * on the way. The store owns the pieces, while the full list and the buckets hold plain pointers
 * to them.
 */
#include "course/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "course/numberText.hpp"
#include "platform/Log.hpp"

namespace course {
namespace {

using platform::Vec2;

// Every part of a file piece sits 0.05 above the number written in the file.
constexpr float partRaise = 0.05f;

// Keeps empty fields, so n separators give n + 1 fields: "a b " split at a blank gives "a", "b"
// and "". The result therefore has at least one element, which the callers' back() relies on. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// With CRLF line ends, a carriage return is left after the last separator of a line; it counts as
// nothing dropped.
bool isDroppedTextEmpty(std::string_view s) { return s.empty() || s == "\r"; }

// Reads one line; on a problem fills `error` with what is wrong (without the
// file:line prefix) and returns false.
class lineReader {
public:
    explicit lineReader(std::string& error) : error_(error) {}

    // Returns false so that functions returning bool can report and leave in one statement; the
    // optional readers ignore the result and return an empty value.
    bool fail(std::string what) {
        error_ = std::move(what);
        return false;
    }

    std::optional<float> decimal(std::string_view field, const char* what) {
        auto v = parseDecimal(field);
        if (!v) fail(std::string(what) + " \"" + std::string(field) + "\" is not a decimal number");
        return v;
    }
    std::optional<int> integer(std::string_view field, const char* what) {
        auto v = parseInteger(field);
        if (!v) fail(std::string(what) + " \"" + std::string(field) + "\" is not an integer");
        return v;
    }
    // Both bounds are allowed values. A field that is no integer keeps the message already set by
    // integer().
    std::optional<int> integerIn(std::string_view field, const char* what, int lo, int hi) {
        auto v = integer(field, what);
        if (v && (*v < lo || *v > hi)) {
            fail(std::string(what) + " " + std::to_string(*v) + " is outside " + std::to_string(lo) + ".." +
                 std::to_string(hi));
            return std::nullopt;
        }
        return v;
    }
    // A piece-space x: the file's x made relative to the piece's left point.
    std::optional<float> relativeX(std::string_view field, float left, const char* what) {
        auto v = decimal(field, what);
        if (!v) return v;
        float r = *v - left;
        // Two finite floats of opposite sign can still differ by more than a float holds, so the
        // difference is tested again.
        if (!std::isfinite(r)) {
            fail(std::string(what) + " \"" + std::string(field) + "\" is out of range");
            return std::nullopt;
        }
        return r;
    }
    std::optional<float> raisedY(std::string_view field, const char* what) {
        auto v = decimal(field, what);
        if (!v) return v;
        float r = *v + partRaise;
        if (!std::isfinite(r)) {
            fail(std::string(what) + " \"" + std::string(field) + "\" is out of range");
            return std::nullopt;
        }
        return r;
    }

    // Makes the record of one part entry; returns false on a format error.
    // An unknown keyword leaves `out` empty and returns true.
    bool part(std::string_view entry, float left, std::unique_ptr<abstractPart>& out) {
        // For example, "block_12.5_1_2" in a piece whose left point is at x 10 becomes a block of
        // size 2 at (2.5, 1.05).
        auto f = split(entry, '_');
        if (f.size() < 3)
            return fail("part entry \"" + std::string(entry) + "\" needs a kind, x and y separated by '_'");
        std::string_view kind = f[0];
        // Checks the lower bound only; kinds with a fixed number of fields ignore surplus ones. It
        // must run before f[3] and later fields are read, since only three are known to exist so
        // far.
        auto need = [&](size_t n) {
            if (f.size() >= n) return true;
            return fail("part entry \"" + std::string(entry) + "\" lacks a field its kind needs");
        };
        auto x = relativeX(f[1], left, "part x");
        if (!x) return false;
        auto y = raisedY(f[2], "part y");
        if (!y) return false;
        Vec2 pos(*x, *y);

        if (kind == "block") {
            if (!need(4)) return false;
            auto size = integerIn(f[3], "block size", 0, 2);
            if (!size) return false;
            out = std::make_unique<blockPart>(pos, *size);
        } else if (kind == "airCube") {
            out = std::make_unique<airCubePart>(pos);
        } else if (kind == "cannon") {
            out = std::make_unique<cannonPart>(pos);
        } else if (kind == "spikes") {
            if (!need(5)) return false;
            auto len = decimal(f[3], "spikes length");
            if (!len) return false;
            auto side = integer(f[4], "spikes side");
            if (!side) return false;
            out = std::make_unique<spikesPart>(pos, *len, *side);
        } else if (kind == "airBlock") {
            if (!need(5)) return false;
            auto fall = integer(f[3], "airBlock doesFall");
            if (!fall) return false;
            auto len = decimal(f[4], "airBlock length");
            if (!len) return false;
            out = std::make_unique<airBlockPart>(pos, *fall, *len);
        } else if (kind == "monster") {
            if (!need(4)) return false;
            std::vector<monsterType> types;
            // Every field from the fourth on is a type, so a trailing '_' gives an empty field and
            // fails the entry.
            for (size_t i = 3; i < f.size(); ++i) {
                auto t = integerIn(f[i], "monster type", 0, monsterTypeCount - 1);
                if (!t) return false;
                types.push_back(static_cast<monsterType>(*t));
            }
            out = std::make_unique<monsterPart>(pos, std::move(types));
        } else if (kind == "item") {
            if (!need(4)) return false;
            std::vector<collectType> types;
            for (size_t i = 3; i < f.size(); ++i) {
                auto t = integerIn(f[i], "item type", 0, collectTypeCount - 1);
                if (!t) return false;
                types.push_back(static_cast<collectType>(*t));
            }
            out = std::make_unique<itemPart>(pos, std::move(types));
        } else if (kind == "coinCol") {
            if (!need(7)) return false;
            // A coin collection holds at most four further points and eleven coins;
            // fewer than two coins would divide by zero when spacing them.
            auto n = integerIn(f[3], "coinCol point count", 2, 5);
            if (!n) return false;
            auto count = integerIn(f[4], "coinCol coin count", 2, 11);
            if (!count) return false;
            auto big = integer(f[5], "coinCol big coin flag");
            if (!big) return false;
            auto show = integer(f[6], "coinCol show flag");
            if (!show) return false;
            // The point count includes the part's own position, so n points need n - 1 further x,
            // y pairs. With n = 3 that is 7 + 4 = 11 fields, the pairs being f[7], f[8] and f[9],
            // f[10]. The count had to be range-checked first, as it sets both this size and the
            // loop below.
            if (!need(7 + 2 * static_cast<size_t>(*n - 1))) return false;
            std::vector<Vec2> cvs;
            for (int i = 0; i < *n - 1; ++i) {
                auto cx = relativeX(f[7 + 2 * i], left, "coinCol point x");
                if (!cx) return false;
                auto cy = raisedY(f[8 + 2 * i], "coinCol point y");
                if (!cy) return false;
                cvs.emplace_back(*cx, *cy);
            }
            // Any show flag other than 1 counts as false.
            out = std::make_unique<coinColPart>(pos, std::move(cvs), *n, *count, *big, *show == 1, false);
        } else {
            // Position fields were parsed before the kind was compared, so an unknown kind with a
            // bad x or y is still an error.
            platform::Log::debug("nothing..");
        }
        return true;
    }

private:
    std::string& error_;
};

}  // namespace

// A largest part count of 2 gives 6, the minimum; a count of 5 gives 10.
int catalogue::placeHolderCapacity() const { return std::max(2 * largestPartCount, 6); }

catalogueResult readCatalogue(std::string_view text, std::string_view fileName) {
    catalogueResult result;
    auto c = std::make_unique<catalogue>();
    auto lines = split(text, '\n');
    const std::string file(fileName);
    // Line indices start at 0 here, while messages count from 1.
    auto where = [&](size_t lineIndex) { return file + ":" + std::to_string(lineIndex + 1) + ": "; };

    // The last segment (after the last line feed) is never read.
    if (!isDroppedTextEmpty(lines.back()))
        platform::Log::debug(where(lines.size() - 1) + "the last line has no line feed and is not read");

    c->lineCount = static_cast<int>(lines.size());
    // At most lines.size() - 1 lines are read, each giving one piece at most, and two built pieces
    // follow: lines.size() + 1 in all.
    c->allPuzzle = puzzle(static_cast<int>(lines.size()) + 1);
    std::array<int, bucketCount> floorPuzzleLengths{};
    int currentPieceIndex = 0;

    for (size_t li = 0; li + 1 < lines.size(); ++li) {
        auto fields = split(lines[li], ':');
        // A line without ':' is skipped, but any line with one is taken as a piece and must have
        // all seven fields.
        if (fields.size() < 2) continue;  // comments and blank lines take no piece index
        std::string error;
        lineReader r(error);
        // Moves the result out, so the caller must return at once. The value is still null here,
        // because it is set only after everything has been read.
        auto failLine = [&]() {
            result.error = where(li) + error;
            return std::move(result);
        };
        if (fields.size() < 7) {
            r.fail("a piece line needs 7 fields separated by ':', found " + std::to_string(fields.size()));
            return failLine();
        }
        auto lx = r.decimal(fields[1], "left point x");
        if (!lx) return failLine();
        auto ly = r.decimal(fields[2], "left point y");
        if (!ly) return failLine();
        // Only x is made relative: the piece starts at x 0 and its right x becomes its width. Both
        // end heights stay as written, without the raise that parts get.
        auto rx = r.relativeX(fields[3], *lx, "right point x");
        if (!rx) return failLine();
        auto ry = r.decimal(fields[4], "right point y");
        if (!ry) return failLine();
        auto level = r.integerIn(fields[5], "bucket number", 0, bucketCount - 1);
        if (!level) return failLine();

        // Every entry is followed by one blank; the last token is not read.
        auto tokens = split(fields[6], ' ');
        // "a b " gives three tokens and two declared parts; an empty field gives one token and
        // none.
        int declared = static_cast<int>(tokens.size()) - 1;
        if (!isDroppedTextEmpty(tokens.back()))
            platform::Log::debug(where(li) + "the last part entry has no trailing blank and is not read: \"" +
                                 std::string(tokens.back()) + "\"");
        c->largestPartCount = std::max(c->largestPartCount, declared);

        auto p =
            std::make_unique<piece>(std::string(fields[0]), declared, Vec2(0, *ly), Vec2(*rx, *ry), currentPieceIndex);
        p->level = *level;
        // Entries of an unknown kind add no part but remain in the declared count, so a piece can
        // hold fewer parts than declared.
        for (int t = 0; t < declared; ++t) {
            std::unique_ptr<abstractPart> part;
            if (!r.part(tokens[t], *lx, part)) return failLine();
            if (part) p->addPart(std::move(part));
        }
        c->allPuzzle.pieces[currentPieceIndex] = p.get();
        c->pieceStore.push_back(std::move(p));
        ++currentPieceIndex;
        ++floorPuzzleLengths[*level];
    }

    // These go into buckets 11 and 8 and must come before the bucket sizing below, because they
    // raise the counts it uses.
    addCurvedCoinCols(*c, 11, 15, 8, "airPiece_hardcoded_0", currentPieceIndex, floorPuzzleLengths);
    addCurvedCoinCols(*c, 8, 15, 1.3f, "copterPiece_hardcoded_0", currentPieceIndex, floorPuzzleLengths);
    c->allPuzzle.currentEmptyIndex = currentPieceIndex;

    // Sizes come from the finished counts; filling in store order then keeps the reading order
    // within each bucket.
    for (int b = 0; b < bucketCount; ++b) c->puzzleCollection[b] = puzzle(floorPuzzleLengths[b]);
    for (auto& p : c->pieceStore) c->puzzleCollection[p->level].addPiece(p.get());

    result.value = std::move(c);
    return result;
}

// The length is rounded down to whole waves: 15 / 2.2 gives 6 waves and a piece 13.2 wide.
void addCurvedCoinCols(catalogue& c, int puzzleIndex, float approxLength, float heightCoded, std::string inPieceName,
                       int& currentPieceIndex, std::array<int, bucketCount>& floorPuzzleLengths) {
    constexpr float waveLength = 2.2f;
    const int n = static_cast<int>(approxLength / waveLength);
    const float high = heightCoded + 0.3f, low = heightCoded - 0.3f;
    auto p = std::make_unique<piece>(std::move(inPieceName), n, Vec2(0, heightCoded),
                                     Vec2(static_cast<float>(n) * waveLength, heightCoded), currentPieceIndex);
    p->level = puzzleIndex;
    p->isStretchable = true;
    for (int i = 0; i < n; ++i) {
        // Each wave starts at the height where the previous one ended, so the line has no step. At
        // height 8, wave 0 runs through (0, 8.3), (0.66, 8.3), (1.32, 7.7) and (2.2, 7.7), and
        // wave 1 starts at (2.2, 7.7).
        const float x0 = static_cast<float>(i) * waveLength;
        const float a = (i % 2 == 0) ? high : low;  // first half of the wave
        const float b = (i % 2 == 0) ? low : high;  // second half, start of the next wave
        std::vector<Vec2> further = {{x0 + 0.66f, a}, {x0 + 1.32f, b}, {x0 + waveLength, b}};
        p->addPart(std::make_unique<coinColPart>(Vec2(x0, a), std::move(further), 4, 11, 0, true, true));
    }
    // An index past the end leaves the piece out of the full list, but it is still stored and
    // counted for its bucket.
    if (currentPieceIndex < static_cast<int>(c.allPuzzle.pieces.size()))
        c.allPuzzle.pieces[currentPieceIndex] = p.get();
    c.pieceStore.push_back(std::move(p));
    ++currentPieceIndex;
    ++floorPuzzleLengths[puzzleIndex];
}

// Reports the first empty bucket in the listed order, with the text's last line as the place.
// Buckets 3 to 6 may be empty.
std::string checkStreamedBuckets(const catalogue& c, std::string_view fileName) {
    for (int b : {0, 1, 2, 7, 9, 10})
        if (c.puzzleCollection[b].Length == 0)
            return std::string(fileName) + ":" + std::to_string(c.lineCount) + ": end of file: no piece in bucket " +
                   std::to_string(b) + " (buckets 0, 1, 2, 7, 9 and 10 each need at least one)";
    return {};
}

catalogueResult loadCatalogue(std::string_view text, std::string_view fileName) {
    auto result = readCatalogue(text, fileName);
    // A format error is passed on unchanged, so the bucket check only sees a complete catalogue.
    if (!result.value) return result;
    auto error = checkStreamedBuckets(*result.value, fileName);
    if (!error.empty()) return {nullptr, std::move(error)};
    return result;
}

}  // namespace course
