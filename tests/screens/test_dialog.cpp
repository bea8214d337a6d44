// The dialog box in the real main scene, headless: its drop-in and leave frame by
// frame, the answer handed to the parent after it is back on, the message shrink,
// and button rectangles that match the drawn buttons on every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"
#include "player/cameraFollow.hpp"
#include "screens/dialog.hpp"
#include "screens/globalController.hpp"
#include "sprites/movie.hpp"
#include "support/StagedGame.hpp"

namespace {

using game::dialog;
using game::dialogStatus;
using game::dialogType;
using platform::App;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

// Stands in for the screen that opens the box: records the answer and whether it
// had its frame step back when the answer came.
struct askingScreen : platform::Component {
    int yesParam = -100, noParam = -100, answers = 0;
    bool onWhenAnswered = false;
    void onYes(int p) {
        yesParam = p;
        ++answers;
        onWhenAnswered = enabled();
    }
    void onNo(int p) {
        noParam = p;
        ++answers;
        onWhenAnswered = enabled();
    }
};

class DialogBox : public testsupport::StagedGame {
protected:
    void start(int w = 1280, int h = 720) {
        startGame(testsupport::stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "), w, h);
        App::instance().runFrames(2);
        box = dialog::getInstance();
        ASSERT_NE(box, nullptr);
        auto& scene = *App::instance().scene();
        auto& root = scene.createObject("menuRoot");
        root.transform().setLocalPosition({0.5f, 0, 0});
        auto& obj = scene.createObject("asker", &root.transform());
        asker = &obj.addComponent<askingScreen>();
    }

    void open(dialogType type, bool onGameCamera, int param = 7, std::string_view text = "Do you want to buy it?") {
        box->setupAndShow(asker, text, dialog::Del::bind<&askingScreen::onYes>(asker),
                          dialog::Del::bind<&askingScreen::onNo>(asker), param, type, false, false, onGameCamera);
    }

    /// One frame with a finger at `at` in the given phase (pixels, origin bottom-left).
    void frameWithTouch(Vec2 at, TouchPhase phase) {
        App::instance().setInputHook([at, phase](int64_t, platform::FrameEvents& ev) {
            ev.pointers.push_back({0, at, phase});
        });
        App::instance().runFrames(1);
        App::instance().setInputHook({});
    }
    void tap(Vec2 at) {
        frameWithTouch(at, TouchPhase::Began);
        frameWithTouch(at, TouchPhase::Ended);
    }
    static Vec2 centre(const game::spriteButton& b) { return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}; }

    int framesUntil(dialogStatus s, int limit) {
        int n = 0;
        while (box->status != s && n < limit) {
            App::instance().runFrames(1);
            ++n;
        }
        return n;
    }

    dialog* box = nullptr;
    askingScreen* asker = nullptr;
};

TEST_F(DialogBox, DropsInIn19StepsLeavesIn7AndAnswersAfterTheParentIsBackOn) {
    start();
    open(dialogType::yesNo, true);
    EXPECT_EQ(box->status, dialogStatus::appearing);
    EXPECT_FALSE(asker->enabled());
    EXPECT_TRUE(box->yes_sprite->gameObject().renderer()->visible());
    EXPECT_FALSE(box->ok_sprite->gameObject().renderer()->visible());
    // A tap where the middle of the box will be does nothing while it drops in.
    const Vec2 middle{640, 360};
    frameWithTouch(middle, TouchPhase::Began);
    frameWithTouch(middle, TouchPhase::Ended);
    EXPECT_NEAR(box->transform().localPosition().y, box->appearAnim_y.evaluate(2 * dialog::kStep), 1e-5f);
    EXPECT_EQ(framesUntil(dialogStatus::here, 40), 17);  // 2 + 17 = 19 steps
    EXPECT_EQ(box->transform().localPosition().y, box->appearAnim_y.evaluate(19 * dialog::kStep));

    tap(centre(box->yes_button));
    EXPECT_EQ(box->status, dialogStatus::disappearing);
    EXPECT_EQ(asker->answers, 0);
    EXPECT_EQ(framesUntil(dialogStatus::gone, 40), 7);  // 7 steps after the click's frame
    EXPECT_EQ(asker->answers, 1);
    EXPECT_EQ(asker->yesParam, 7);
    EXPECT_TRUE(asker->onWhenAnswered);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(box->gameObject().renderer()->visible());
}

TEST_F(DialogBox, EachButtonGivesItsAnswerWithTheParameter) {
    struct Case {
        dialogType type;
        bool pressYes;  // for yesNo: yes or no; ok always counts as yes
        bool withCallbacks;
        int yesParam, noParam;
    };
    const Case cases[] = {
        {dialogType::yesNo, false, true, -100, -1},
        {dialogType::yesNo, true, true, -1, -100},
        {dialogType::ok, true, true, -1, -100},
        {dialogType::yesNo, true, false, -100, -100},  // no callbacks: the box just closes
    };
    start();
    for (const auto& c : cases) {
        asker->yesParam = asker->noParam = -100;
        if (c.withCallbacks)
            open(c.type, false, -1);
        else
            box->setupAndShow(asker, "Not enough coins.", {}, {}, -1, c.type, false, false, false);
        framesUntil(dialogStatus::here, 40);
        const game::spriteButton& b =
            c.type == dialogType::ok ? box->ok_button : (c.pressYes ? box->yes_button : box->no_button);
        tap(centre(b));
        framesUntil(dialogStatus::gone, 40);
        EXPECT_EQ(asker->yesParam, c.yesParam) << int(c.type) << c.pressYes;
        EXPECT_EQ(asker->noParam, c.noParam) << int(c.type) << c.pressYes;
        EXPECT_TRUE(asker->enabled());
    }
}

// Two touches ending in the same frame, on yes and on no: the first click decides.
TEST_F(DialogBox, TheFirstClickOfAFrameDecides) {
    start();
    open(dialogType::yesNo, false);
    framesUntil(dialogStatus::here, 40);
    using platform::Input;
    Input::clearFrame();
    Input::addTouch({0, centre(box->yes_button), TouchPhase::Ended});
    Input::addTouch({1, centre(box->no_button), TouchPhase::Ended});
    box->update();
    EXPECT_EQ(box->status, dialogStatus::disappearing);
    EXPECT_TRUE(box->clickedYes);
    EXPECT_FALSE(box->no_button.currentlyPushed);
    Input::clearFrame();
    framesUntil(dialogStatus::gone, 40);
    EXPECT_EQ(asker->yesParam, 7);
    EXPECT_EQ(asker->noParam, -100);
}

TEST_F(DialogBox, ALongMessageAndItsShadowAreShrunkToTheBox) {
    start();
    open(dialogType::ok, false, 1, "Do you want to buy it?");
    const float shortWidth = box->text->worldWidth();
    EXPECT_LE(shortWidth, dialog::kMaxTextWidth);
    EXPECT_EQ(box->text->transform().localScale().x, 1.0f);
    open(dialogType::ok, false, 1, "Recovering costs 6.000 coins, but you\nonly have 12 coins.");
    EXPECT_NEAR(box->text->worldWidth(), dialog::kMaxTextWidth, 1e-3f);
    EXPECT_EQ(box->text_shadow->transform().localScale(), box->text->transform().localScale());
    EXPECT_LT(box->text->transform().localScale().x, 1.0f);
}

// The rectangle a button reacts to is where the camera draws it: the drawn quad's
// corners, projected, against the rectangle, on the three screen shapes and on the
// game camera as well as a flat menu set-up.
TEST_F(DialogBox, ButtonRectanglesMatchTheDrawnButtons) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{960, 640}, Size{1024, 768}}) {
        for (bool onGameCamera : {true, false}) {
            start(s.w, s.h);
            open(dialogType::yesNo, onGameCamera);
            framesUntil(dialogStatus::here, 40);
            platform::Camera* cam = box->gameCamera;
            ASSERT_NE(cam, nullptr);
            if (!onGameCamera) {
                // A flat set-up is seen by an orthographic camera one unit high, centred on its root.
                auto& flatObj = App::instance().scene()->createObject("flatCamera");
                const Vec3 root = asker->transform().parent()->position();
                flatObj.transform().setLocalPosition({root.x, root.y, -10});
                cam = &flatObj.addComponent<platform::Camera>();
                cam->orthographic = true;
                cam->orthoHalfHeight = 1;
            }
            for (const game::spriteButton* b : {&box->yes_button, &box->no_button}) {
                const game::movie& m = *b->sprite;
                const platform::Mesh& mesh = *m.meshRenderer()->mesh;
                Vec2 lo(1e9f), hi(-1e9f);
                for (Vec3 v : mesh.vertices()) {
                    const Vec3 world = Vec3(m.transform().localToWorld() * platform::Vec4(v, 1));
                    const Vec2 px = cam->worldToPixel(world, float(s.w), float(s.h));
                    lo = glm::min(lo, px);
                    hi = glm::max(hi, px);
                }
                const std::string where =
                    std::to_string(s.w) + "x" + std::to_string(s.h) + (onGameCamera ? " game camera" : " flat");
                EXPECT_NEAR(b->minX, lo.x, 1.0f) << where;
                EXPECT_NEAR(b->maxX, hi.x, 1.0f) << where;
                EXPECT_NEAR(b->minY, lo.y, 1.0f) << where;
                EXPECT_NEAR(b->maxY, hi.y, 1.0f) << where;
            }
        }
    }
}

// A box no screen owns (the debug-mail prompt) shows on the menu camera in view,
// and after a box in front of the game it leaves the game camera again.
TEST_F(DialogBox, ABoxWithoutAParentShowsOnTheMenuInView) {
    start();
    open(dialogType::ok, true);
    framesUntil(dialogStatus::here, 40);
    tap(centre(box->ok_button));
    framesUntil(dialogStatus::gone, 40);
    auto* flow = game::globalController::getInstance();
    ASSERT_NE(flow, nullptr);
    flow->toMainMenu();
    box->setupAndShow(nullptr, "Send debugging email?", {}, {}, 0, dialogType::yesNo, false, false, false);
    EXPECT_EQ(box->transform().parent(), nullptr);
    for (platform::GameObject* o : {&box->gameObject(), &box->yes_sprite->gameObject(), &box->text->gameObject()}) {
        EXPECT_TRUE(flow->mainMenuCamera->seesLayer(o->layer())) << o->name();
        EXPECT_FALSE(box->gameCamera->seesLayer(o->layer())) << o->name();
    }
    framesUntil(dialogStatus::here, 40);
    tap(centre(box->no_button));
    EXPECT_EQ(box->status, dialogStatus::disappearing);
}

}  // namespace
