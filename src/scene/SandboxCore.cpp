#include "scene/SandboxCore.hpp"

#include <array>
#include <cmath>

#include "platform/AnimationCurve.hpp"
#include "platform/Input.hpp"
#include "platform/Random.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace scene {
namespace {

using platform::AnimationCurve;
using platform::Vec3;

// Turns at a fixed rate and bobs on a repeating curve; the phase keeps the
// ring from moving in lockstep.
class Spinner : public platform::Component {
public:
    float degreesPerSecond = 90;
    float phase = 0;

protected:
    void awake() override {
        bob_ = AnimationCurve{{0, 0}, {0.5f, 0.25f}, {1, 0}};
        bob_.setAfterLast(AnimationCurve::AfterLast::Repeat);
        base_ = transform().localPosition();
    }
    void update() override {
        t_ += platform::Time::deltaTime();
        auto& tr = transform();
        tr.setLocalRotationZ(tr.localRotationZ() + degreesPerSecond * platform::Time::deltaTime());
        tr.setLocalPosition(base_ + Vec3(0, bob_.evaluate(t_ + phase), 0));
    }

private:
    AnimationCurve bob_;
    Vec3 base_{0, 0, 0};
    float t_ = 0;
};

// Follows the first touch; the back key pauses or resumes every spinner.
class Follower : public platform::Component {
public:
    std::array<Spinner*, kSandboxSpinnerCount> spinners{};

protected:
    void update() override {
        if (platform::Input::touchCount() > 0) {
            // Pixels to a 4-unit-high view centred on the origin.
            const auto& t = platform::Input::getTouch(0);
            float h = float(platform::Screen::height());
            float w = float(platform::Screen::width());
            transform().setPosition2D((t.position.x - 0.5f * w) * 4.0f / h, (t.position.y - 0.5f * h) * 4.0f / h);
        }
        if (platform::Input::backKeyDown())
            for (Spinner* s : spinners) s->setEnabled(!s->enabled());
    }
};

// A routine that waits a random time, counts a blink and starts again.
class Blinker : public platform::Component {
public:
    int blinks = 0;

protected:
    void start() override { arm(); }

private:
    void arm() {
        scene().routines().after(*this, platform::Random::range(0.2f, 0.6f), [this] {
            ++blinks;
            arm();
        });
    }
};

}  // namespace

void addSandboxCore(platform::Scene& scene) {
    auto& ring = scene.createObject("core.ring");
    ring.transform().setLocalPosition({0, 0, 2});
    auto& follower = scene.createObject("core.follower").addComponent<Follower>();
    for (int i = 0; i < kSandboxSpinnerCount; ++i) {
        auto& o = scene.createObject("core.spinner", &ring.transform());
        float a = float(i) * 6.2831853f / float(kSandboxSpinnerCount);
        o.transform().setLocalPosition({1.5f * std::cos(a), 1.5f * std::sin(a), 0});
        auto& s = o.addComponent<Spinner>();
        s.degreesPerSecond = 45.0f + 15.0f * float(i);
        s.phase = 0.125f * float(i);
        follower.spinners[size_t(i)] = &s;
    }
    scene.createObject("core.blinker").addComponent<Blinker>();
}

}  // namespace scene
