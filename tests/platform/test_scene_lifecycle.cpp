/*
 * Steps small scenes by hand and checks which component callbacks run and in what order, and what
 * lookups, transforms and delayed routines report afterwards. Probe components append their name
 * and the callback to the shared gCalls log, which the lifecycle tests compare with a full
 * expected list, so a missing, extra or misplaced call fails. The log outlives a test, so each
 * test that compares it clears it first. The lookup and routine tests also create Probes, but
 * judge by returned pointers or a local list.
 */
#include <gtest/gtest.h>

#include <cmath>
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
    // Works phase by phase over the whole scene, so b.start comes before a.update. It must not
    // repeat the awake calls already made by awakeAll(): the list holds each of them once.
    s.step(1 / 60.f);
    std::vector<std::string> want = {"a.awake",  "b.awake",  "a.start", "b.start",
                                     "a.update", "b.update", "a.late",  "b.late"};
    EXPECT_EQ(gCalls, want);
}

TEST(SceneLifecycle, SetUpDeferredWhileDisabled) {
    gCalls.clear();
    Scene s("t");
    auto& p = s.createObject("a").addComponent<Probe>("a");
    // Disabled before the first frame: awake still runs, while start, update and lateUpdate wait.
    p.setEnabled(false);
    s.step(1 / 60.f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake"}));
    p.setEnabled(true);
    // The late start falls in the same frame as the first update, just ahead of it, and awake is
    // not repeated.
    s.step(1 / 60.f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.start", "a.update", "a.late"}));
}

namespace {
struct Other : Component {};

// Turns another component on or off in its frame step.
struct Switcher : Component {
    // Not owned. update() uses it unchecked, so it has to be set before the first step().
    Component* target = nullptr;
    bool on = false;
    void update() override { target->setEnabled(on); }
};

// Uses a later component in its own creation step.
struct EarlyUser : Component {
    // Set once the later component exists, and before awakeAll(), because awake() uses it
    // unchecked.
    Component* later = nullptr;
    void awake() override {
        gCalls.push_back("early.awake");
        later->ensureCreated();
    }
};
}  // namespace

TEST(SceneLifecycle, SwitchingDuringAFrameAffectsLaterComponentsAtOnce) {
    struct Case {
        bool startEnabled;
        bool switchTo;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {true, false, {"b.awake", "b.start"}},  // set-ups due this frame run before any frame step
        {false, true, {"b.awake", "b.start", "b.update", "b.late"}},
    };
    for (const auto& c : cases) {
        gCalls.clear();
        Scene s("t");
        // Created before b, so its update runs earlier in the frame and b feels the switch in that
        // same frame.
        auto& sw = s.createObject("sw").addComponent<Switcher>();
        auto& b = s.createObject("b").addComponent<Probe>("b");
        // Switched off: b has had awake and start when sw.update runs, so only update and
        // lateUpdate drop out. Switched on: b missed the start phase while disabled, so its start
        // has to be made up after the switch and before its own update.
        b.setEnabled(c.startEnabled);
        sw.target = &b;
        sw.on = c.switchTo;
        s.step(1 / 60.f);
        EXPECT_EQ(gCalls, c.want) << "switch to " << c.switchTo;
    }
}

TEST(SceneLifecycle, EnsureCreatedRunsTheCreationStepOnce) {
    gCalls.clear();
    Scene s("t");
    auto& early = s.createObject("e").addComponent<EarlyUser>();
    // The later component comes second in scene order. Its awake is run from inside early's awake,
    // so the scene's own pass must skip it when it gets there.
    early.later = &s.createObject("l").addComponent<Probe>("l");
    s.awakeAll();
    s.awakeAll();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"early.awake", "l.awake"}));
}

TEST(SceneFind, FindsDisabledButNotDestroyedInSceneOrder) {
    Scene s("t");
    auto& first = s.createObject("a").addComponent<Probe>("a");
    auto& second = s.createObject("b").addComponent<Probe>("b");
    auto& other = s.createObject("c").addComponent<Other>();
    first.setEnabled(false);
    EXPECT_EQ(s.find<Probe>(), &first);
    EXPECT_EQ(s.findAll<Probe>().size(), 2u);
    EXPECT_EQ(s.find<Other>(), &other);
    // Only marks the object: lookups must leave it out from here on, without waiting for
    // purgeDestroyed().
    first.gameObject().destroy();
    EXPECT_EQ(s.find<Probe>(), &second) << "destroyed objects are gone at once";
    s.purgeDestroyed();
    EXPECT_EQ(s.findAll<Probe>(), std::vector<Probe*>{&second});
}

TEST(SceneFind, TagsAndChildrenByName) {
    Scene s("t");
    std::vector<GameObject*> pool;
    // The untagged "x" sits between tagged objects, so the tag search has to filter and still keep
    // creation order.
    for (const char* n : {"p0", "x", "p1", "p2"}) {
        auto& o = s.createObject(n);
        if (n[0] == 'p') {
            o.setTag("coinCols");
            pool.push_back(&o);
        }
    }
    EXPECT_EQ(s.findWithTag("coinCols"), pool);
    pool[1]->destroy();
    EXPECT_EQ(s.findWithTag("coinCols"), (std::vector<GameObject*>{pool[0], pool[2]}));

    auto& parent = s.createObject("player");
    // Created before its namesake, so this is the one a search by name must return.
    auto& ball = s.createObject("ball", &parent.transform());
    s.createObject("ball", &parent.transform());  // a second of the same name
    EXPECT_EQ(parent.transform().find("ball"), &ball.transform());
    EXPECT_EQ(parent.transform().find("rider"), nullptr);
    parent.destroy();
    EXPECT_TRUE(ball.isDestroyed()) << "children go with their parent";
}

TEST(SceneTransform, WorldPlacementThroughParents) {
    Scene s("t");
    auto& root = s.createObject("root");
    root.transform().setLocalPosition({1, 2, 3});
    root.transform().setLocalScale({2, 2, 1});
    root.transform().setLocalRotationZ(90);
    auto& child = s.createObject("child", &root.transform());
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalScale({0.5f, 3, 1});
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5f);  // (1,0) scaled by 2, turned 90° counter-clockwise: (0, 2)
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    // Scales multiply down the chain: 0.5 * 2, 3 * 2 and 1 * 1. The root's turn by 90° does not
    // swap the axes here.
    EXPECT_EQ(child.transform().lossyScale(), Vec3(1, 6, 1));

    // Re-parenting keeps the world placement; so does setPosition2D for z.
    auto& other = s.createObject("other");
    other.transform().setLocalPosition({-5, 0, 0});
    // The new parent has no turn and scale 1, so to stay at (1, 4, 3) the child needs the local
    // position (6, 4, 3), and it has to take over the old root's scale as well.
    child.transform().setParent(&other.transform(), true);
    Vec3 q = child.transform().position();
    EXPECT_NEAR(q.x, p.x, 1e-5f);
    EXPECT_NEAR(q.y, p.y, 1e-5f);
    EXPECT_NEAR(child.transform().lossyScale().y, 6, 1e-5f);
    child.transform().setPosition2D(7, 8);
    EXPECT_NEAR(child.transform().position().z, 3, 1e-5f);

    // A flattened parent (zero z scale) must not break placement.
    other.transform().setLocalScale({1, 1, 0});
    // Undoing the parent's scale by plain division would compute 0 / 0 for z. Reading x shows
    // whether such a NaN spreads to the other coordinates.
    child.transform().setPosition({0, 0, 0});
    EXPECT_FALSE(std::isnan(child.transform().localPosition().x));
}

TEST(SceneRoutines, WaitInFrameTimeSurviveDisableEndWithTheirObject) {
    Scene s("t");
    auto& a = s.createObject("a").addComponent<Probe>("a");
    auto& b = s.createObject("b").addComponent<Probe>("b");
    std::vector<std::string> ran;
    a.setEnabled(false);  // a disabled owner still gets its routine
    s.routines().after(a, 0.05f, [&] {
        ran.push_back("a");
        s.routines().after(a, 0, [&] { ran.push_back("a-chained"); });
    });
    s.routines().after(b, 0.02f, [&] { ran.push_back("b"); });
    auto cancelled = s.routines().after(b, 0.01f, [&] { ran.push_back("never"); });
    // Its 0.01 s would be up within the first frame, so the count of 0 after that frame shows that
    // the cancel worked.
    s.routines().cancel(cancelled);
    std::vector<size_t> countAfterFrame;
    for (int f = 0; f < 5; ++f) {
        s.step(1 / 60.f);
        countAfterFrame.push_back(ran.size());
    }
    // 0.02 s is due in the 2nd frame, 0.05 s in the 3rd (float sums of 1/60),
    // and a chained wait of 0 in the next frame.
    EXPECT_EQ(countAfterFrame, (std::vector<size_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a", "a-chained"}));

    // Due in the very next frame, as 0.01 s is less than 1/60 s. Only the destruction of its owner
    // keeps it from running, and it must leave the pending list too.
    s.routines().after(b, 0.01f, [&] { ran.push_back("destroyed"); });
    b.gameObject().destroy();
    s.step(1 / 60.f);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(s.routines().pendingCount(), 0u);
}
