#pragma once
// The game's player as the course objects reach it. bObject::player is the
// course's narrow view of the player; the objects whose collision queries and
// frame steps read and write the player's whole record take the game's player
// from it once, at their creation step, and keep it here.
namespace course {
class coursePlayer;
}

namespace game {

class player;

class playerLink {
public:
    /// The game's player; null for an object made without one (an object tested on its own).
    game::player* ball() const { return ball_; }

protected:
    /// Takes the game's player behind the course's view, found or given before the creation step.
    void linkPlayer(course::coursePlayer* p);

private:
    game::player* ball_ = nullptr;
};

}  // namespace game
