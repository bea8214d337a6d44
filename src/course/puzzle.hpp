#pragma once
// A bucket of pieces with its shuffled hand-out: every piece once per cycle,
// a new order each cycle, never the same piece twice in a row across cycles.
#include <vector>

#include "course/piece.hpp"

namespace course {

class puzzle {
public:
    puzzle() : puzzle(0) {}
    explicit puzzle(int size);

    /// Stores a piece (not owned); false (logged "puzzle overfloated") when full.
    bool addPiece(piece* p);
    void shufflePieces();
    /// The next piece of the shuffled order, or nullptr (logged) for an empty bucket.
    piece* getRandomPiece();

    std::vector<piece*> pieces;
    int Length;
    int currentEmptyIndex = 0;
    int lastRandomPiece = -1;
    int shuffledPiecesIndex = 0;
    std::vector<int> shuffledPieces;
};

}  // namespace course
