#pragma once

namespace platform {
class Renderer;
}

namespace game {

class movie;

/// Shows or hides a renderer (a picture or a label). Null is ignored.
void showRenderer(platform::Renderer* r, bool on);

/// Shows or hides a clip player on a screen: its frame step and its picture
/// together. Null is ignored.
void showMovie(movie* m, bool on);

/// The same, and on showing it lays the current picture at once: a clip player
/// that has not stepped yet still holds its set-up quad, so the first frame
/// shown would be wrong.
void showMovieLaidOut(movie* m, bool on);

}  // namespace game
