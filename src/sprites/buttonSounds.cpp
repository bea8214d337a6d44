/*
 * Finds a button sound by index in the current scene's sound controller; the result points into
 * that controller's list and must not outlive it.
 */
#include "sprites/buttonSounds.hpp"

#include "platform/App.hpp"
#include "platform/Scene.hpp"
#include "sound/soundController.hpp"

namespace game {

AudioData* defaultButtonSound(int index) {
    platform::Scene* scene = platform::App::instance().scene();
    soundController* sc = scene ? scene->find<soundController>() : nullptr;
    if (!sc || index < 0 || size_t(index) >= sc->buttonDatas.size()) return nullptr;
    return &sc->buttonDatas[size_t(index)];
}

}  // namespace game
