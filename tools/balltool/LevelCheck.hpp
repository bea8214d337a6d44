#pragma once
// Proves level pieces passable by playing them in the real game, headless.
// Each piece is laid after a plain run-up at each speed its bucket is played
// at; the bot plays it, and every press the bot made is then moved earlier and
// later, one frame at a time found by halving, to find the window of press
// frames that still clears what it jumps. The joints from a piece into every
// piece that may follow it are played too.
#include <string>
#include <vector>

#include "course/catalogue.hpp"

namespace balltool {

/// The speeds (units/s) at which a bucket's pieces are played: its slowest and fastest.
std::vector<float> bucketSpeeds(int bucket);
/// The speed bucket the course draws from at this speed.
int speedBucket(float speed);

/// A press the bot needed, and the frames around it that work as well.
struct TapWindow {
    float x = 0;                               ///< course x of the ball at the bot's press, from the piece's left end
    bool second = false;                       ///< the second tap of a double jump
    int first = 0, last = 0;                   ///< press frames that still pass, relative to the bot's press
    bool openEarly = false, openLate = false;  ///< the window reaches the searched limit
    int frames() const { return last - first + 1; }
    float ms() const { return float(frames()) * 1000.0f / 60.0f; }
};

/// One piece played once at one speed.
struct PieceRun {
    std::string piece;
    int bucket = 0;
    float speed = 0;
    std::string variant;  ///< "" plain, "falling" marked air blocks fall, "no cannon" cannon left out
    bool passed = false;
    std::string failure;  ///< what stopped the ball, and where
    bool passedWithoutTaps = false;
    int heartsLostWithoutTaps = 0;
    std::vector<TapWindow> windows;          ///< presses that were needed
    int doubleJumps = 0;                     ///< second taps the bot needed
    std::vector<float> pits;                 ///< widths of the gaps in the floor inside the piece
    float jumpRange = 0;                     ///< how far one full single jump carries at this speed
    std::vector<std::string> jointFailures;  ///< "next piece: what went wrong"
    int jointsPlayed = 0;
};

struct CheckOptions {
    int jobs = 1;
    bool joints = true;
};

/// Plays every piece of the catalogue (read from `levelText`) that the course
/// streams. `error` is set when the game cannot be started on it.
std::vector<PieceRun> playPieces(const std::string& levelText, const course::catalogue& cat,
                                 const CheckOptions& options, std::string& error);

}  // namespace balltool
