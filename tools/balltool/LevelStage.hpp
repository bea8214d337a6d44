#pragma once
// A run of the real main scene, headless, on a level text of our choosing,
// stepped frame by frame: the ball's speed can be held, pieces laid where we
// say, and the jump finger pressed by a script or by the bot. Level checks and
// play reports are built on it.
#include <cstdint>
#include <string>
#include <vector>

#include "course/gameTypes.hpp"

namespace platform {
struct FrameEvents;
}
namespace course {
class piece;
class sceneController;
}  // namespace course
namespace game {
class player;
class autoPlayer;
}  // namespace game

namespace balltool {

/// What a check reads of the ball after a step.
struct BallState {
    int64_t frame = 0;
    float x = 0, y = 0, vy = 0;
    float speed = 0;  ///< evaluated speed, units/s
    bool onGround = false;
    bool dying = false;  ///< dying or dead
    int health = 3;
    int jumpCount = 0;
    bool inCannon = false;  ///< pulled in or flying out of a cannon
    bool powered = false;   ///< magnet, metal or copter
    float rightX = 0;       ///< right edge of the camera's view
};

/// Who holds the jump finger.
enum class Finger { none, script, bot };

class LevelStage {
public:
    LevelStage();
    ~LevelStage();
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    /// Loads the main scene on `levelText` (written to a temporary file, read as
    /// --levels would) and starts a run. Every part of a laid piece is placed
    /// (no coin tosses, no spacing drops) when `placeEveryPart` is set. False
    /// with `error` when the scene does not come up.
    bool start(const std::string& levelText, bool placeEveryPart, uint64_t seed, std::string& error);

    /// Whether the bot plays as an expert or a novice (before start; expert by default).
    void setNoviceBot(bool novice) { novice_ = novice; }
    /// Empties the pixels of every atlas; nothing is drawn headless.
    static void dropPixels();

    /// Holds the ball's evaluated speed at `speed` from the next step on (0 lets it run free).
    void holdSpeed(float speed);
    /// Stops the course laying pieces by itself (the caller lays them).
    void takeOverLaying();
    /// Lays `p` with its left end at course x `left`; returns its right end.
    float lay(course::piece& p, float left);
    /// The course x where the next piece we lay begins, before its lead gap.
    float front() const { return front_; }
    /// True once the course lays pieces itself again (a cannon shot's landing does).
    bool courseLays() const;
    /// Gives the ball a power-up as if its item were collected.
    void grant(course::collectType type);

    /// Who presses the jump area from the next step on.
    void setFinger(Finger f);
    /// Script finger: pressed (true) or lifted during the next steps.
    void press(bool down) { scriptDown_ = down; }
    bool fingerDown() const { return fingerDown_; }

    /// One logic step; returns the state after it.
    const BallState& step();
    const BallState& state() const { return state_; }

    /// Presses the bot made since start: frame of the press and whether it was
    /// a second tap (the ball has not stood on anything since the press before).
    struct Press {
        int64_t frame;
        bool inAir;
        int64_t release;  ///< frame the finger lifted (-1 while held)
        float x;          ///< course x of the ball then
        bool powered;     ///< the ball had a power-up then
    };
    const std::vector<Press>& presses() const { return presses_; }

    course::sceneController& course();
    game::player& ball();
    int64_t frame() const { return state_.frame; }

private:
    void input(int64_t frame, platform::FrameEvents& out);
    void readState();

    game::player* p_ = nullptr;
    game::autoPlayer* bot_ = nullptr;
    course::sceneController* course_ = nullptr;
    float heldSpeed_ = 0, heldRaw_ = 0;
    float front_ = 0;
    Finger finger_ = Finger::none;
    bool scriptDown_ = false, fingerDown_ = false;
    bool stoodSincePress_ = true;
    bool liftNext_ = false;
    bool novice_ = false;
    int fingerId_ = -1;
    std::vector<Press> presses_;
    BallState state_;
    std::string levelFile_;
};

}  // namespace balltool
