#pragma once
// The jump input the player reads in its frame step. The input controller
// writes it from the frame's touches; the player finds it once at set-up.
namespace game {

class jumpInput {
public:
    virtual ~jumpInput() = default;
    bool jump = false;       ///< a touch rests in the jump area this frame
    float jumpTime = 0;      ///< seconds held without a break (0.016 a frame), 0 while not held
    float jumpTimeStay = 0;  ///< jumpTime kept after release until the next press
};

}  // namespace game
