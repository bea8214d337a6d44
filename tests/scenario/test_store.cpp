// The store in the real main scene, headless, tapped and dragged as a player
// would: what a fresh installation shows, browsing the riders round, buying a
// rider and a ball through the dialog box, choosing an owned ball, drags that
// are no taps, taps that count once, the tablet's small pictures, the trace,
// and the next run on what was bought.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Trace.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"
#include "player/wallet.hpp"
#include "scene/Scenes.hpp"
#include "screens/dialog.hpp"
#include "screens/globalController.hpp"
#include "screens/mainMenu.hpp"
#include "screens/storeMenu.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"

namespace {

using game::ballType;
using game::dialogStatus;
using game::playerType;
using platform::App;
using platform::FrameEvents;
using platform::Prefs;
using platform::TouchPhase;
using platform::Vec2;

// A null movie and an object without a renderer both count as not drawn, so EXPECT_FALSE(drawn(x))
// also holds for a part that was never created.
bool drawn(game::movie* m) {
    platform::Renderer* r = m ? m->gameObject().renderer() : nullptr;
    return r && r->visible();
}

// Fixture for one store session at a time. A test writes its coins and purchases into the
// preferences, then calls open(), because the store reads them as it comes up. The pointers store,
// box and flow are looked up afresh by each open(), so nothing taken from them may be kept across
// a second call.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        // Emptied before each test, so "fresh installation" is the starting state unless the test
        // sets keys before open().
        Prefs::resetInMemory();
    }
    void TearDown() override {
        // A failed ASSERT can leave a test with its trace still open, so it is closed here, ahead
        // of the file's removal below.
        platform::Trace::close();
        App::instance().reset();
        // A static member outlives the scene, so without this a start position would carry over
        // into the next test.
        game::player::start_pos = {0, 0};
        platform::Log::endCapture();
        platform::Log::setQuiet(false);
        // Tests that never traced have no such file; remove() then just returns false.
        std::filesystem::remove(traceFile);
    }
    /// Loads the main scene on a w x h screen, opened on the store.
    void open(int w = 1280, int h = 720) {
        auto& app = App::instance();
        // A test may open the store several times, as the rider price test does. The old scene
        // goes first, while the preferences set by the test stay.
        app.reset();
        game::player::start_pos = {0, 0};
        auto& opt = app.mutableOptions();
        opt.headless = true;
        opt.width = w;
        opt.height = h;
        // The flow takes its first screen from this option, so it has to be set before the scene
        // is loaded.
        opt.start = "store";
        opt.assetsDir = BALL_ASSET_DIR;
        app.setVideoBackend(std::make_unique<platform::NullVideo>(w, h));
        // The same w and h go to the options, the video backend and Screen. ballAt() relies on
        // this, since it converts units to pixels with Screen::height().
        platform::Screen::set(w, h, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        store = game::storeMenu::findInstance();
        box = game::dialog::findInstance();
        flow = game::globalController::getInstance();
        ASSERT_TRUE(store && box && flow);
        // One frame passes before a test looks at anything, so expectations right after open() see
        // the store after its first update.
        frame();
    }
    // Runs exactly one frame with the given fingers and, if asked, the back key. All the other
    // helpers pass time and send input through here.
    void frame(std::vector<FrameEvents::Pointer> pointers = {}, bool back = false) {
        App::instance().setInputHook([pointers, back](int64_t, FrameEvents& ev) {
            for (const auto& p : pointers) ev.pointers.push_back(p);
            // Or-ed in, so a back key already present in the events is not wiped out by the
            // default of false.
            ev.backKey = ev.backKey || back;
        });
        App::instance().runFrames(1);
        // The hook is taken out again, or the same touch would be repeated in later frames.
        App::instance().setInputHook({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Takes any type with minX, maxX, minY and maxY. An area of 100..300 by 40..80 gives (200,
    // 60).
    template <class B>
    static Vec2 middle(const B& b) {
        return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    }
    // Press and release need a frame each, with the same finger id and the same place, so the
    // store sees a touch that never moved.
    void tapAt(Vec2 at) {
        frame({{1, at, TouchPhase::Began}});
        frame({{1, at, TouchPhase::Ended}});
    }
    template <class B>
    void tap(const B& b) {
        tapAt(middle(b));
    }
    /// Where ball i is drawn now (pixels), from its button and the strip's offset.
    Vec2 ballAt(int i) const {
        // One unit is half the screen height in pixels. At 720 high, a strip offset of -1.5 shifts
        // a ball by -540 px.
        const float half = float(platform::Screen::height()) / 2;
        const Vec2 c = middle(store->balls_buttons[size_t(i)]);
        // The button rectangles do not follow the scrolling, hence the added offset. Only x needs
        // it, as the strip moves sideways.
        return {c.x + store->ballsParent->localPosition().x * half, c.y};
    }
    /// Strip index of a ball kind.
    int indexOf(ballType b) const {
        // Gives the first match, or -1 when the strip holds no ball of that kind.
        for (int i = 0; i < store->ballsCount; ++i)
            if (store->ballTypeAt(i) == int(b)) return i;
        return -1;
    }
    /// Waits for the strip's glide home after opening.
    void settle() { frames(150); }
    /// Runs frames until the dialog box is up and takes taps, or has gone.
    void waitForBox(dialogStatus want) {
        // Stops on the very frame the wanted status appears, so the caller goes on from there.
        // After 60 frames without it the check below fails.
        for (int i = 0; i < 60 && box->status != want; ++i) frame();
        ASSERT_EQ(box->status, want);
    }
    // Presses a button only once the box takes taps, and returns only when the box has gone, so
    // the next tap reaches the store. With an ok box there is one button and the argument makes no
    // difference.
    void answer(bool yes) {
        waitForBox(dialogStatus::here);
        tap(box->type == game::dialogType::ok ? box->ok_button : (yes ? box->yes_button : box->no_button));
        waitForBox(dialogStatus::gone);
    }
    std::string boxText() const { return box->text ? box->text->text() : std::string(); }

    game::storeMenu* store = nullptr;
    game::dialog* box = nullptr;
    game::globalController* flow = nullptr;
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    std::filesystem::path traceFile =
        std::filesystem::temp_directory_path() / ("store_trace_" + std::to_string(::getpid()) + ".jsonl");
};

TEST_F(Store, AFreshInstallationOpensOnTheFirstRiderAndBallWithEveryOtherBallPriced) {
    open();
    EXPECT_EQ(std::string(flow->activeCamera()), "store");
    EXPECT_TRUE(store->isOn());
    EXPECT_EQ(store->currentPlayer, playerType::playerA);
    EXPECT_EQ(store->currentBall, ballType::ballA);
    EXPECT_EQ(game::wallet::getCoinsAmount(), 0);
    // With 0 as the default, a 1 proves that the key was really written and not merely assumed.
    EXPECT_EQ(Prefs::getInt("ballA_bought", 0), 1);
    EXPECT_EQ(Prefs::getInt("playerA_bought", 0), 1);
    // Fatal on purpose: the loop below indexes the store's lists up to 23.
    ASSERT_EQ(store->ballsCount, 24);
    EXPECT_FALSE(drawn(store->no_wheels));
    EXPECT_FALSE(drawn(store->price_player));
    EXPECT_TRUE(drawn(store->player_sprite));
    EXPECT_TRUE(drawn(store->ball_sprite));
    EXPECT_EQ(store->description->text(), "\"I am handsome!\"");
    settle();
    EXPECT_NEAR(store->ballsParent->localPosition().x, 0, 0.01f);
    int inView = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->ballTypeAt(i), i);
        EXPECT_GT(store->getBallPrice(i), 0);
        EXPECT_EQ(store->pricesShow[size_t(i)], i != 0);
        // Drawn exactly while inside the view; a tag with its picture unless owned.
        const bool visible =
            store->ballRights[size_t(i)] > -store->cameraRight && store->ballLefts[size_t(i)] < store->cameraRight;
        EXPECT_EQ(drawn(store->balls[size_t(i)]), visible);
        EXPECT_EQ(drawn(store->prices[size_t(i)]), visible && i != 0);
        // Counts the visible balls, as true adds 1.
        inView += visible;
    }
    // Some balls must be in view and some not, otherwise the loop would have tried only one side
    // of the culling rule.
    EXPECT_GE(inView, 5);
    EXPECT_LT(inView, 24);
    EXPECT_EQ(store->getBallPrice(indexOf(ballType::ballH)), 15000);
    EXPECT_EQ(store->getBallPrice(indexOf(ballType::ballX)), 25000);
}

TEST_F(Store, BrowsingWrapsRoundTheFourRidersAndAnUnownedOneDimsTheStrip) {
    open();
    // Going right the order is A, B, D, C and back to A, so the kinds do not come alphabetically.
    // The first step goes left from A to cover the wrap at the other end.
    const struct {
        bool right;
        playerType shown;
    } steps[] = {{false, playerType::playerC}, {true, playerType::playerA}, {true, playerType::playerB},
                 {true, playerType::playerD},  {true, playerType::playerC}, {true, playerType::playerA}};
    for (const auto& s : steps) {
        tap(s.right ? store->right_button : store->left_button);
        EXPECT_EQ(store->currentPlayer, s.shown);
        const bool owned = s.shown == playerType::playerA;
        EXPECT_EQ(drawn(store->no_wheels), !owned);
        EXPECT_EQ(drawn(store->price_player), !owned);
        // One ball stands for the whole strip here.
        EXPECT_FLOAT_EQ(store->balls[3]->tempColor.a, owned ? 1.0f : 0.35f);
        if (!owned) {
            EXPECT_EQ(store->no_wheels->getCurrentClipName(), "store_unlock");
        }
        // The choice stays the owned rider.
        EXPECT_EQ(Prefs::getInt("playerType", 0), 0);
    }
    // Taps on the dimmed strip choose nothing.
    tap(store->left_button);
    ASSERT_EQ(store->currentPlayer, playerType::playerC);
    // Ball B is made owned so that a tap getting through would choose it at once and show up in
    // currentBall.
    Prefs::setInt("ballB_bought", 1);
    tapAt(ballAt(1));
    EXPECT_EQ(store->currentBall, ballType::ballA);
    EXPECT_EQ(box->status, dialogStatus::gone);
}

TEST_F(Store, ARiderCostsFiftyThousandCoinsAndIsSavedWithItsPriceTaken) {
    // One coin short, the exact price, and well above it. The box carries the price as its
    // parameter when it asks, and -1 when it only informs.
    const struct {
        int coins;
        const char* text;
        game::dialogType type;
        int param;
        bool bought;
    } cases[] = {{49999, "Not enough coins.", game::dialogType::ok, -1, false},
                 {50000, "Do you want to\nbuy the Player?", game::dialogType::yesNo, 50000, true},
                 {123456, "Do you want to\nbuy the Player?", game::dialogType::yesNo, 50000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // The purchase of one pass must not leak into the next, where the rider would already be
        // owned.
        Prefs::resetInMemory();
        Prefs::setInt("coinsCount", c.coins);
        open();
        tap(store->right_button);
        ASSERT_EQ(store->currentPlayer, playerType::playerB);
        // Opened only now, so the trace holds the events of this purchase and not those of
        // loading.
        platform::Trace::open(traceFile.string());
        tap(store->player_button);
        waitForBox(dialogStatus::here);
        EXPECT_EQ(boxText(), c.text);
        EXPECT_EQ(box->type, c.type);
        EXPECT_EQ(box->eventParam0, c.param);
        // The store stands still under the box.
        EXPECT_FALSE(store->enabled());
        // In the first case this presses ok, in the others yes.
        answer(true);
        frame();
        platform::Trace::close();
        EXPECT_TRUE(store->enabled());
        EXPECT_EQ(game::wallet::getCoinsAmount(), c.bought ? c.coins - 50000 : c.coins);
        EXPECT_EQ(Prefs::getInt("playerB_bought", 0), c.bought ? 1 : 0);
        EXPECT_EQ(Prefs::getInt("playerType", 0), c.bought ? 1 : 0);
        EXPECT_EQ(drawn(store->no_wheels), !c.bought);
        EXPECT_EQ(store->coins->targetPoints, c.bought ? c.coins - 50000 : c.coins);

        // On disk the price and the purchase arrive in the same save: the first
        // save after the coins were taken already holds the rider.
        std::ifstream in(traceFile);
        // Flattens all frames into one list of saves and of writes to the two keys, in the order
        // they happened. Other events are left out.
        std::vector<std::string> order;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json frameLine = nlohmann::json::parse(line);
            for (const auto& e : frameLine["events"]) {
                const std::string type = e.value("type", std::string());
                if (type == "save") order.push_back("save");
                if (type == "pref" && (e["key"] == "coinsCount" || e["key"] == "playerB_bought"))
                    order.push_back(e["key"].get<std::string>());
            }
        }
        // A save between the two writes would give coinsCount, save, playerB_bought and fail,
        // since a process ending there would have paid for nothing.
        const std::vector<std::string> bought = {"coinsCount", "playerB_bought", "save"};
        if (c.bought) {
            // Must stop the test when too short, because begin() + 3 would run past the end.
            ASSERT_GE(order.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3), bought);
        } else {
            EXPECT_TRUE(std::find(order.begin(), order.end(), "playerB_bought") == order.end());
        }
    }
}

TEST_F(Store, BallsAreBoughtThroughTheBoxAndOwnedOnesChosenAtOnceWithAPop) {
    Prefs::setInt("coinsCount", 1000);
    open();
    settle();
    const int b = indexOf(ballType::ballB);
    tapAt(ballAt(b));
    waitForBox(dialogStatus::here);
    EXPECT_EQ(boxText(), "Do you want to buy it?");
    // For a ball the box carries the strip index, not the price as it does for a rider.
    EXPECT_EQ(box->eventParam0, b);
    answer(true);
    EXPECT_EQ(game::wallet::getCoinsAmount(), 500);
    EXPECT_EQ(Prefs::getInt("ballB_bought", 0), 1);
    EXPECT_EQ(Prefs::getInt("ballType", 0), int(ballType::ballB));
    EXPECT_EQ(store->currentBall, ballType::ballB);
    EXPECT_FALSE(store->pricesShow[size_t(b)]);
    // The flag in pricesShow is already off, and the tag's picture follows in the next frame.
    frame();
    EXPECT_FALSE(drawn(store->prices[size_t(b)]));

    // Owned: chosen at once, with the pop, no box.
    platform::Log::beginCapture();
    tapAt(ballAt(0));
    EXPECT_EQ(store->currentBall, ballType::ballA);
    EXPECT_EQ(box->status, dialogStatus::gone);
    // The pop's progress: zero or more while it runs, -1 when none is running.
    EXPECT_GE(store->ballScaleT, 0.0f);
    EXPECT_TRUE(platform::Log::capturedContains("set Ball ! ballA"));
    frames(12);
    EXPECT_EQ(store->ballScaleT, -1.0f);
    EXPECT_FLOAT_EQ(store->ball_sprite->transform().localScale().x, 1.0f);

    // Too dear: the ok box, nothing bought.
    const int x = indexOf(ballType::ballX);
    // The scroll state and the object's position are set together, so that ballAt(), which reads
    // the position, agrees with the strip.
    store->strip.x = store->strip.rightLimit;  // scrolled to the far end
    store->ballsParent->setLocalPosition({store->strip.x, 0, 0});
    frame();
    tapAt(ballAt(x));
    waitForBox(dialogStatus::here);
    EXPECT_EQ(boxText(), "Not enough coins. \nPurchase coins?");
    EXPECT_EQ(box->type, game::dialogType::ok);
    EXPECT_EQ(box->eventParam0, -1);
    answer(true);
    EXPECT_EQ(game::wallet::getCoinsAmount(), 500);
    EXPECT_EQ(Prefs::getInt("ballX_bought", 0), 0);
}

TEST_F(Store, ATapWithATinyMovementCountsOnceAndADragIsNoTap) {
    Prefs::setInt("ballB_bought", 1);
    Prefs::setInt("coinsCount", 5000);
    open();
    settle();
    // An owned ball, a finger that wobbles half a pixel: chosen once.
    platform::Log::beginCapture();
    // Worked out once before the press, so all three frames refer to the same spot.
    const Vec2 at = ballAt(indexOf(ballType::ballB));
    frame({{1, at, TouchPhase::Began}});
    frame({{1, at + Vec2{0.5f, 0}, TouchPhase::Moved}});
    frame({{1, at + Vec2{0.5f, 0}, TouchPhase::Ended}});
    int chosen = 0;
    // Compares the whole log line, so a second choice from the same touch would make the count 2.
    for (const auto& l : platform::Log::captured()) chosen += l.text == "set Ball ! ballB";
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(store->currentBall, ballType::ballB);

    // An unowned one the same way: one box, set up once.
    int opened = 0;
    const Vec2 c = ballAt(indexOf(ballType::ballC));
    platform::Trace::open(traceFile.string());
    frame({{1, c, TouchPhase::Began}});
    frame({{1, c + Vec2{0.5f, 0}, TouchPhase::Moved}});
    frame({{1, c + Vec2{0.5f, 0}, TouchPhase::Ended}});
    platform::Trace::close();
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json frameLine = nlohmann::json::parse(line);
        // A box being set up plays a sound whose name begins with "dialog"; rfind with position 0
        // tests just that prefix. Counting them reveals a box opened twice, which its status alone
        // would not.
        for (const auto& e : frameLine["events"])
            opened +=
                e.value("type", std::string()) == "sound" && e.value("name", std::string()).rfind("dialog", 0) == 0;
    }
    EXPECT_EQ(box->status, dialogStatus::appearing);
    EXPECT_EQ(opened, 1);
    answer(false);
    EXPECT_EQ(game::wallet::getCoinsAmount(), 5000);

    // A drag that moves: released over a ball, it chooses nothing, and the strip flings.
    const Vec2 from = ballAt(0);
    frame({{1, from, TouchPhase::Began}});
    frame({{1, from + Vec2{-40, 0}, TouchPhase::Moved}});
    frame({{1, from + Vec2{-80, 0}, TouchPhase::Moved}});
    frame({{1, from + Vec2{-80, 0}, TouchPhase::Ended}});
    EXPECT_EQ(store->currentBall, ballType::ballB);
    EXPECT_EQ(box->status, dialogStatus::gone);
    // Negative is leftwards, the way the finger went. The frame after it has no finger, so further
    // movement can only come from the fling.
    EXPECT_LT(store->strip.swipeVel, -1.0f);
    const float x = store->ballsParent->localPosition().x;
    frame();
    EXPECT_LT(store->ballsParent->localPosition().x, x);

    // Dragged 0.5 past the start (at 0.3 of the finger beyond it), let go: pulled back to it.
    frames(300);
    const float rest = store->ballsParent->localPosition().x;
    // The finger's way in pixels, at 360 px per unit on a 720 px screen. First it covers the
    // distance back to the start, then 0.5 / 0.3 = 1.667 units more, as the strip follows at 0.3
    // there. From a rest of -1 that is 2.667 * 360 = 960 px.
    const float px = (-rest + 0.5f / 0.3f) * 360;
    const Vec2 s = ballAt(1);
    frame({{1, s, TouchPhase::Began}});
    for (int i = 1; i <= 10; ++i) frame({{1, s + Vec2{px * float(i) / 10, 0}, TouchPhase::Moved}});
    frame({{1, s + Vec2{px, 0}, TouchPhase::Ended}});
    frames(5);
    // Still beyond the start a few frames after the release: the strip glides back and does not
    // jump.
    EXPECT_GT(store->ballsParent->localPosition().x, 0.0f);
    frames(200);
    EXPECT_NEAR(store->ballsParent->localPosition().x, 0.0f, 0.01f);
}

TEST_F(Store, OnATabletTheSmallPicturesAreWhatIsTappedAndCulled) {
    // With everything owned, a tap chooses at once and no box gets in the way. Ball 0 is left out
    // because a fresh installation already owns it.
    for (int i = 1; i < 24; ++i) Prefs::setInt(std::string(game::nameOf(ballType(i))) + "_bought", 1);
    open(1024, 768);
    settle();
    // Pixels per unit at this height, used to compare button widths with picture sizes in units.
    const float half = 768 / 2.0f;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        game::movie& ball = *store->balls[size_t(i)];
        EXPECT_FLOAT_EQ(ball.scale, game::storeMenu::kTabletBallScale);
        const game::spriteButton& b = store->balls_buttons[size_t(i)];
        // The button is as wide as the picture drawn (not the full-size one).
        EXPECT_NEAR(b.maxX - b.minX, ball.GetBounds().size.x * half, 0.5f);
        if (i > 0) {
            // Neighbouring buttons may touch but not overlap, so one tap cannot belong to two
            // balls.
            EXPECT_LE(store->balls_buttons[size_t(i - 1)].maxX, b.minX);
        }
        // The culling edges hold the picture and its tag.
        const float pictureLeft = ball.transform().localPosition().x - ball.GetBounds().size.x / 2;
        EXPECT_LE(store->ballLefts[size_t(i)], pictureLeft + 1e-4f);
        // An upper limit as well, since edges that are far too wide would also pass the check
        // above.
        EXPECT_LT(store->ballRights[size_t(i)] - store->ballLefts[size_t(i)], 0.6f);
    }
    // A tap on a drawn ball chooses exactly that ball.
    for (int i : {1, 2, 3}) {
        tapAt(ballAt(i));
        EXPECT_EQ(int(store->currentBall), store->ballTypeAt(i));
    }
}

TEST_F(Store, TheTraceShowsTheStoreWhileItIsOnAndTheNextRunUsesWhatWasChosen) {
    // Enough for one ball at 500 and the rider at 50000, leaving 9500.
    Prefs::setInt("coinsCount", 60000);
    open();
    settle();
    tapAt(ballAt(indexOf(ballType::ballC)));
    answer(true);
    tap(store->right_button);
    tap(store->player_button);
    answer(true);
    ASSERT_EQ(Prefs::getInt("playerType", 0), int(playerType::playerB));
    platform::Trace::open(traceFile.string());
    // This frame gives the first trace line, with the store still on. The last line comes from the
    // frame after the tap on home, when it must be gone.
    frame();
    tap(store->home_button);
    frame();
    platform::Trace::close();
    std::ifstream in(traceFile);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 3u);
    const auto& on = lines.front()["screen"];
    ASSERT_TRUE(on.contains("store"));
    EXPECT_EQ(on["store"]["currentPlayer"], "playerB");
    EXPECT_EQ(on["store"]["currentBall"], "ballC");
    EXPECT_EQ(on["store"]["wallet"], 60000 - 500 - 50000);
    EXPECT_TRUE(on["store"]["stripX"].is_number());
    EXPECT_FALSE(lines.back()["screen"].contains("store"));
    EXPECT_EQ(std::string(flow->activeCamera()), "main");
    EXPECT_FALSE(store->isOn());

    // Play: the run is the bought rider on the bought ball.
    tap(game::mainMenu::findInstance()->play_button);
    // Looked up only after the tap on play, which starts the run.
    game::player* p = game::player::getInstance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, playerType::playerB);
    EXPECT_EQ(p->ballType, ballType::ballC);
}

TEST_F(Store, TheRidersBlinkNowAndThenAndTheRobotKeepsItsEyesOpen) {
    open();
    // A blink within the first seconds, hidden again once its clip has played.
    int shownAt = -1;
    // Ends on the first frame that shows the eyes; shownAt stays -1 if 400 frames pass without a
    // blink.
    for (int f = 0; f < 400 && shownAt < 0; ++f) {
        frame();
        if (drawn(store->eyes)) shownAt = f;
    }
    ASSERT_GE(shownAt, 0) << "no blink";
    const std::string clip = store->eyes->getCurrentClipName();
    // Either the single or the double blink may come first, so both names are accepted.
    EXPECT_TRUE(clip == "store_playerA_blink" || clip == "store_playerA_blink_double") << clip;
    frames(60);
    EXPECT_FALSE(drawn(store->eyes));

    // Set before browsing there, so the rider is shown as owned and no_wheels carries
    // "store_noneed" instead of "store_unlock".
    Prefs::setInt("playerC_bought", 1);
    tap(store->left_button);
    ASSERT_EQ(store->currentPlayer, playerType::playerC);
    EXPECT_EQ(store->eyes->getCurrentClipName(), "store_playerC_blink");
    frames(300);
    // After 300 frames the eyes are still drawn, where the first rider's were hidden again within
    // 60.
    EXPECT_TRUE(drawn(store->eyes));
    EXPECT_EQ(store->no_wheels->getCurrentClipName(), "store_noneed");
    EXPECT_FALSE(drawn(store->ball_sprite));
}

TEST_F(Store, TheBackKeyLeavesForTheTitleScreen) {
    open();
    // No finger, just the back key for a single frame.
    frame({}, true);
    EXPECT_EQ(std::string(flow->activeCamera()), "main");
    EXPECT_FALSE(store->isOn());
    // Leaving has to hide the pictures too, not merely switch the camera.
    EXPECT_FALSE(drawn(store->player_sprite));
    EXPECT_FALSE(drawn(store->balls[0]));
}

}  // namespace
