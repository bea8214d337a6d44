// The sandbox's sound piece: the game's sound controller with all its files,
// the music started with its intro (then the loop), and a touch or click that
// plays the next effect of a short list, so every path to the device is heard.
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "scene/SandboxParts.hpp"
#include "sound/soundController.hpp"
#include "sound/soundFiles.hpp"

namespace scene {

namespace {

// Frame step: each touch that begins plays one effect, cycling through the list.
class SandboxClickSound : public platform::Component {
public:
    explicit SandboxClickSound(soundController& sound) : sound_(sound) {}

protected:
    void start() override { sound_.startMusic(true, 0, false); }

public:
    void update() override {
        for (int i = 0; i < platform::Input::touchCount(); ++i)
            if (platform::Input::getTouch(i).phase == platform::TouchPhase::Began) playNext();
    }

private:
    void playNext() {
        switch (next_++ % 6) {
            case 0:
                sound_.jump.play();
                break;
            case 1:
                sound_.djump.play();
                break;
            case 2:
                sound_.play_collect_coin(0);
                break;  // quick taps rise in pitch
            case 3:
                sound_.land.play(0.8f);
                break;
            case 4:
                sound_.buttonDatas[2].play();
                break;
            default:
                sound_.monsterG.play();
                break;
        }
    }

    soundController& sound_;
    int next_ = 0;
};

}  // namespace

void addSandboxAudio(platform::Scene& scene) {
    soundController& sound = soundFiles::addGameSoundController(scene);
    scene.createObject("sandboxAudio").addComponent<SandboxClickSound>(sound);
}

}  // namespace scene
