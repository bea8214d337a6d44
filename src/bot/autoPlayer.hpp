#pragma once
// A simple bot for soak runs, benchmarks and fixed-seed traces (--autoplay): it
// holds the jump area when the ground ahead ends or a wall rises, and jumps
// again in the air when there is nothing to land on.
//
// It plays as an expert (sees everything around the ball, presses at the right
// moment) or, with --autoplay novice, as a test stand-in for a new player: it
// notices an obstacle only 250 ms after it came into view, presses early or
// late by a spread of 80 ms (seeded by --seed), and sometimes taps a second time late in a
// jump. Used to measure how long new players last, never in the game itself.
//
// The main scene adds it when the app's options ask for it. It finds the player
// and the course once, at creation, and while it lives it is the app's input
// hook: at the start of every step it adds its touches to that step's events.
#include <array>
#include <cstdint>
#include <random>

#include "platform/Component.hpp"

namespace platform {
struct FrameEvents;
}
namespace course {
class sceneController;
}

namespace game {

class player;

enum class botSkill { expert, novice };

class autoPlayer : public platform::Component {
public:
    ~autoPlayer() override;
    /// Adds this step's bot touches to `events` (nothing without a player and course).
    void play(platform::FrameEvents& events);
    /// Plays as an expert or a novice; a novice's misses are drawn from `seed`.
    void setSkill(botSkill skill, uint64_t seed);
    botSkill skill() const { return skill_; }

protected:
    void awake() override;

private:
    game::player* player_ = nullptr;
    course::sceneController* course_ = nullptr;
    int holdLeft_ = 0;  ///< frames the jump area is still held
    bool down_ = false;
    bool releasedSinceJump_ = true;

    // The novice's view, timing and late taps.
    bool lateTapDue() const;
    /// A new timing error (seconds early; negative: late) for the novice's next press.
    float drawMiss();
    botSkill skill_ = botSkill::expert;
    std::mt19937_64 random_;
    static constexpr int noviceReactionSteps = 15;       // 250 ms
    std::array<float, noviceReactionSteps> viewEnds_{};  ///< the view's right edge over the reaction time (ring)
    int viewIndex_ = 0;
    float early_ = 0;     ///< seconds the next press comes before the right moment
    int lateTapIn_ = -1;  ///< steps until a needless second tap; -1 none
};

}  // namespace game
