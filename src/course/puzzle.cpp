/*
 * Hands out the pieces of one bucket by walking a shuffled list of indices, and shuffles again
 * when the list is used up. The shuffle touches indices only, so it can run before the pieces are
 * added, but the bucket must be full before pieces are drawn.
 */
#include "course/puzzle.hpp"

#include <utility>

#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace course {

puzzle::puzzle(int size)
    : pieces(static_cast<size_t>(size > 0 ? size : 0), nullptr),
      Length(size > 0 ? size : 0),
      shuffledPieces(static_cast<size_t>(Length)) {
    if (Length > 0) shufflePieces();
}

bool puzzle::addPiece(piece* p) {
    if (currentEmptyIndex >= Length) {
        platform::Log::debug("puzzle overfloated");
        return false;
    }
    pieces[currentEmptyIndex++] = p;
    return true;
}

void puzzle::shufflePieces() {
    shuffledPiecesIndex = 0;
    if (Length == 0) return;
    for (int i = 0; i < Length; ++i) shuffledPieces[i] = i;
    // Each position swaps with any position, not only later ones.
    for (int i = 0; i < Length; ++i) std::swap(shuffledPieces[i], shuffledPieces[platform::Random::range(0, Length)]);
    // Avoids a repeat across cycles by swapping the ends: with last piece 2, the order 2, 0, 3, 1
    // becomes 1, 0, 3, 2.
    if (shuffledPieces[0] == lastRandomPiece) {
        shuffledPieces[0] = shuffledPieces[Length - 1];
        shuffledPieces[Length - 1] = lastRandomPiece;
    }
}

piece* puzzle::getRandomPiece() {
    if (Length == 0) {
        // The catalogue check at load keeps the streamed buckets filled; this
        // guards the others.
        platform::Log::debug("no piece in this bucket");
        return nullptr;
    }
    if (Length == 1) {
        lastRandomPiece = 0;
        return pieces[0];
    }
    int k = shuffledPieces[shuffledPiecesIndex];
    // Must be stored before the reshuffle below, which compares against it.
    lastRandomPiece = k;
    if (++shuffledPiecesIndex >= Length) shufflePieces();
    return pieces[k];
}

}  // namespace course
