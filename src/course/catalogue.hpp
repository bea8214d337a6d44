#pragma once
// The catalogue of level pieces: every piece in reading order (the file's,
// then the two built coin-wave pieces) and the twelve buckets drawn from by
// the course streaming. Read once from the level piece file text.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/piece.hpp"
#include "course/puzzle.hpp"

namespace course {

inline constexpr int bucketCount = 12;

struct catalogue {
    std::vector<std::unique_ptr<piece>> pieceStore;  ///< owns every piece; allPuzzle and the buckets point here
    puzzle allPuzzle;
    std::array<puzzle, bucketCount> puzzleCollection;
    int largestPartCount = 0;  ///< largest declared part count of a file line
    int lineCount = 0;         ///< line segments of the text (the last one unread)

    /// Pending-list size: twice the largest file piece, at least the 6 parts a
    /// built coin-wave piece lays at once.
    int placeHolderCapacity() const;
};

struct catalogueResult {
    std::unique_ptr<catalogue> value;  ///< null on a format error
    std::string error;                 ///< "FILE:LINE: what is wrong"
};

/// Reads the level piece file text and builds the catalogue, including the
/// two built pieces. `fileName` names the source in messages.
catalogueResult readCatalogue(std::string_view text, std::string_view fileName);

/// Buckets that the streaming draws from: 0, 1, 2 (speed), 7 (first piece),
/// 9 (metal) and 10 (magnet). Returns an error text when one of them is empty.
std::string checkStreamedBuckets(const catalogue& c, std::string_view fileName);

/// readCatalogue, then checkStreamedBuckets: what the game and ball-tool load.
catalogueResult loadCatalogue(std::string_view text, std::string_view fileName);

/// Builds one piece of coin waves in bucket `puzzleIndex`, appends it to
/// allPuzzle at `currentPieceIndex` and counts it in `floorPuzzleLengths`.
void addCurvedCoinCols(catalogue& c, int puzzleIndex, float approxLength, float heightCoded, std::string inPieceName,
                       int& currentPieceIndex, std::array<int, bucketCount>& floorPuzzleLengths);

}  // namespace course
