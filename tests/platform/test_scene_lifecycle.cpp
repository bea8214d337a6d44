#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.hpp"

using namespace platform;

namespace {
std::vector<std::string> gCalls;

struct Probe : Component {
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    void awake() override { gCalls.push_back(name + ".awake"); }
    void start() override { gCalls.push_back(name + ".start"); }
    void update() override { gCalls.push_back(name + ".update"); }
    void lateUpdate() override { gCalls.push_back(name + ".late"); }
};
}  // namespace

TEST(SceneLifecycle, CreationBeforeSetUpBeforeFrameSteps) {
    gCalls.clear();
    Scene s("t");
    s.createObject("a").addComponent<Probe>("a");
    s.createObject("b").addComponent<Probe>("b");
    s.awakeAll();
    s.step(1 / 60.f);
    std::vector<std::string> want = {"a.awake", "b.awake", "a.start", "b.start",
                                     "a.update", "b.update", "a.late", "b.late"};
    EXPECT_EQ(gCalls, want);
}

TEST(SceneLifecycle, SetUpDeferredWhileDisabled) {
    gCalls.clear();
    Scene s("t");
    auto& p = s.createObject("a").addComponent<Probe>("a");
    p.setEnabled(false);
    s.step(1 / 60.f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake"}));
    p.setEnabled(true);
    s.step(1 / 60.f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.start", "a.update", "a.late"}));
}
