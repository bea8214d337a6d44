/*
 * Switches pictures and clip players on and off, a player's frame step together with its renderer.
 */
#include "screens/showMovie.hpp"

#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "sprites/movie.hpp"

namespace game {

void showRenderer(platform::Renderer* r, bool on) {
    if (r) r->setVisible(on);
}

void showMovie(movie* m, bool on) {
    if (!m) return;
    m->setEnabled(on);
    if (platform::Renderer* r = m->gameObject().renderer()) r->setVisible(on);
}

void showMovieLaidOut(movie* m, bool on) {
    showMovie(m, on);
    // Laid only on showing, after showMovie has switched the player on.
    if (m && on) m->incrementAndUpdateMesh(true);
}

}  // namespace game
