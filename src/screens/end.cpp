/*
 * Runs the game-over screen: it notices that a run has ended, credits coins and play time, drops
 * the panel in, counts down the chance to revive and then leaves for a new run, a revival, the
 * store or the main menu. The update step drives this as a state machine and keeps running while
 * the screen is gone, because that is how it sees the next run end. Coins, minutes and scores can
 * be reached by several paths, so each has a record of what was already booked. Message boxes
 * switch this screen's frame step off, which also halts the countdown until they close.
 */
#include "screens/end.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/Build.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Renderer.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Trace.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "player/playerRevive.hpp"
#include "player/wallet.hpp"
#include "scores/emailLog.hpp"
#include "scores/gameCenter.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/dialog.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/globalController.hpp"
#include "screens/pause.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace game {

namespace reviveTexts {
std::string onlyTimes(int count) { return "You can only recover\n" + std::to_string(count) + " times per game."; }
std::string onlyDuringCountdown() { return "You can only recover\nduring the countdown."; }
std::string notEnough(int price, int coins) {
    return "Recovering costs " + addDotsToNumber(price) + " coins, but you\nonly have " + addDotsToNumber(coins) +
           " coins.";
}
// The count includes the recovery being offered: with one left the last line reads "1 recovery
// left."
std::string question(int price, int coins, int left) {
    std::string line = left <= 0 ? std::string("No more recoveries left.")
                                 : addDotsToNumber(left) + " " + (left == 1 ? "recovery" : "recoveries") + " left.";
    return "Recover for " + addDotsToNumber(price) + " coins?\nYou have " + addDotsToNumber(coins) + " coins.\n" + line;
}
}  // namespace reviveTexts

namespace {

/// A log line of `prefix` and a number as std::to_string writes it, built in
/// `buf` on the stack: the screen's appearance logs without allocating.
template <std::size_t N>
std::string_view numberLine(std::array<char, N>& buf, const char* prefix, double value, bool whole) {
    const int n = whole ? std::snprintf(buf.data(), N, "%s%d", prefix, int(value))
                        : std::snprintf(buf.data(), N, "%s%f", prefix, value);
    // snprintf returns the length the full text would have had, or a negative number on failure.
    // The clamp turns 70 characters in a 64-byte buffer into a view of 63, and a failure into an
    // empty one. The view points into buf, so it must not outlive it.
    return {buf.data(), std::size_t(std::clamp(n, 0, int(N) - 1))};
}

void setHudPauseVisible(bool on) {
    if (ui* hud = ui::findInstance())
        if (hud->pause)
            if (platform::Renderer* r = hud->pause->gameObject().renderer()) r->setVisible(on);
}

}  // namespace

end::~end() {
    // The provider holds a pointer to this object and must go before the object does. The test
    // keeps a second instance from removing the live one's provider, and it stands before the next
    // call because that call is handed _instance.
    if (_instance == this) platform::Trace::removeProvider("end");
    platform::forgetLiveInstance(_instance, this);
}

end* end::getInstance() { return platform::findLiveInstance(_instance, "end"); }
end* end::findInstance() { return platform::findLiveInstance(_instance, ""); }

void end::awake() {
    _instance = this;
    // Initialize scales everything by the camera's height factor, so the camera has to be ready
    // first.
    readyGameCamera();
    Initialize();
    eyes.init();
    highscoreEyes.init();
    // The red monster never blinks twice in a row.
    eyes.doDouble = false;
    const cameraFollow* cam = cameraFollow::getInstance();
    const float ratio = cam ? cam->ratio : 16.0f / 9.0f;
    // On narrower screens the highscore monster is drawn at half the panel's scale. defaultBgScale
    // is set by Initialize, so this can't move above that call.
    if (highscoreMonster && ratio <= 1.6f) {
        const float s = defaultBgScale * 0.5f;
        highscoreMonster->transform().setLocalScale({s, s, s});
    }
}

void end::start() {
    player_ = player::getInstance();
    // Takes the current count as already seen, so update resets its per-run records just for runs
    // started after this point.
    if (player_) seenRunStarts_ = player_->run.runStarts;
}

void end::Initialize() {
    // A second pass would read the panel's height after it has moved and build the curves from the
    // wrong resting place.
    if (initialized_) return;
    initialized_ = true;
    const cameraFollow* cam = cameraFollow::getInstance();
    const float hf = cam ? cam->heightFactor : 0.57735026f;
    platform::Transform& t = transform();
    const platform::Vec3 p = t.localPosition();
    posZ = p.z;
    if (monster) monsterPosZ = monster->transform().localPosition().z;
    // The same apparent size whatever the distance.
    const float s = posZ * hf * 0.8f;
    t.setLocalScale({s, s, s});
    if (monster) {
        const float ms = monsterPosZ * hf * 0.8f;
        monster->transform().setLocalScale({ms, ms, ms});
    }

    const float y0 = p.y;
    // The panel settles at 0.1655 and the monster at -0.52. The leaving curves start from these
    // same values, so a change to one end has to be made in both or the picture jumps when the
    // exit begins.
    appearAnim_y = platform::AnimationCurve{{0, y0}, {0.15f, 0.1655f}};
    monsterAppearAnim_y = platform::AnimationCurve{{0, -2.86f}, {0.15f, -0.52f}};
    monsterDisappearAnim_y = platform::AnimationCurve{{0, -0.52f}, {0.2f, -2.86f}};
    disappearAnim_y = platform::AnimationCurve{{0, 0.1655f}, {0.2f, y0}};
    // These values are brightness: the game dims from 1 to 0.35 as the panel arrives and returns
    // to 1 as it leaves.
    appearAnim_darkAlpha = platform::AnimationCurve{{0, 1}, {0.15f, 0.35f}};
    disappearAnim_darkAlpha = platform::AnimationCurve{{0, 0.35f}, {0.15f, 1}};
    damp_curve = platform::AnimationCurve{{0, 0}, {0.1f, 0.1f}};
    // Three versions of one wobble with different timing, all starting at 0.15 when the panel
    // lands, so the arms don't swing in unison.
    r_arm_appear =
        platform::AnimationCurve{{0.15f, -10}, {0.25f, 5}, {0.35f, -3}, {0.45f, 2.5f}, {0.55f, -1}, {0.6f, 0}};
    r_arm_appear1 =
        platform::AnimationCurve{{0.15f, -10}, {0.27f, 5}, {0.39f, -3}, {0.51f, 2.5f}, {0.63f, -1}, {0.75f, 0}};
    r_arm_appear2 =
        platform::AnimationCurve{{0.15f, -10}, {0.23f, 5}, {0.31f, -3}, {0.39f, 2.5f}, {0.48f, -1}, {0.56f, 0}};
    for (platform::AnimationCurve* c : {&r_arm_appear, &r_arm_appear1, &r_arm_appear2}) c->smoothTangents(0, 0);

    if (highscoreMonster) {
        highscoreMonster_endPos = highscoreMonster->transform().localPosition();
        highscoreMonster_endPos.x *= cam ? cam->deviceWidnessFactor : 1;
        // On squarer screens, such as 4:3 with a ratio of 1.33, the monster's resting height is
        // fixed at 0.6 instead of being taken from the scene.
        if ((cam ? cam->ratio : 16.0f / 9.0f) < 1.5f) highscoreMonster_endPos.y = 0.6f;
    }
    // The slowest arm curve has its last key at 0.75. The store offer waits for this time, so it
    // doesn't cover the arms while they still wave.
    dialogTime = std::max({maxTime(r_arm_appear), maxTime(r_arm_appear1), maxTime(r_arm_appear2)});
    status = endStatus::gone;
    setMenuState(false);
    defaultBgScale = t.localScale().x;

    // Reports null while the screen is gone. The revive time is rounded to thousandths, so 2.98437
    // is traced as 2.984.
    platform::Trace::setProvider("end", [this]() -> nlohmann::json {
        if (status == endStatus::gone) return nullptr;
        return {{"reviveCounter", reviveCounter},
                {"reviveTime", std::round(reviveTime * 1000) / 1000},
                {"label", revive_countdown ? revive_countdown->text() : std::string()},
                {"price", currentRevivePrice},
                {"isNewHighscore", isNewHighscore},
                {"timesToNextDialogShowing", platform::Prefs::getInt("timesToNextDialogShowing", kDialogEvery)}};
    });
}

int end::runCoins() const { return player_ ? player_->run.runCoins : 0; }

// Prefers the value the HUD counter is heading for, so the screen and the score agree with what
// the player was shown. Without a HUD counter it falls back to the player's own distance, with
// negatives raised to 0.
int end::runDistance() const {
    if (ui* hud = ui::findInstance())
        if (hud->meters) return int(hud->meters->targetPoints);
    return player_ ? std::max(0, player_->getDistance()) : 0;
}

// Compares the text first, because the countdown calls this on each frame while the digit changes
// about once a second.
void end::setLabels(const char* text) {
    for (platform::TextLabel* l : {revive_countdown, revive_countdown_shadow})
        if (l && l->text() != text) l->setText(text);
}

// With the red monster the panel rests at 0.1655. Without it the same amount is taken off, so the
// panel comes to rest at 0, and one pair of curves serves both layouts.
void end::placePanel(float y) {
    const float offset = doRedMonster ? 0.0f : 0.1655f;
    transform().setLocalPosition({0, y - offset, posZ});
}

void end::setDarkness(float brightness) {
    // The pause screen's overlay dims the game behind this screen too.
    if (auto* menu = pause::getInstance()) menu->setDarkness(brightness);
}

// Books the run and resets everything the last showing left behind. The order matters: the
// highscore test needs the old stored score, and setMenuState must run before the panel is placed
// because it decides doRedMonster, which sets both the height offset and the scale.
void end::appear() {
    if (!player_) player_ = player::getInstance();
    const float averageDelta = player_ ? player_->getAverageDelta() : 0.016f;
    std::array<char, 64> line;
    emailLog::Log(numberLine(line, "average deltatime: ", averageDelta, false));
    // Only the minutes since the last addition: a revived run adds its time again later.
    if (player_) {
        const float minutes = player_->run.playTime - addedPlayTime;
        if (minutes > 0) {
            platform::Prefs::setFloat("playTime", platform::Prefs::getFloat("playTime", 0) + minutes);
            platform::Prefs::save();
        }
        addedPlayTime = player_->run.playTime;
    }
    const int runCoinsNow = runCoins();
    const int distance = runDistance();
    // Credits just the difference, as a revived run keeps its coin count. A run that ended with
    // 120 coins and ends again with 150 adds 120 and then 30.
    wallet::addCoins(runCoinsNow - creditedCoins);
    creditedCoins = runCoinsNow;
    // Equalling the stored score is not a new highscore. This has to be settled before
    // saveScoresIfNotDoneYet, which sends this very distance to the score table.
    isNewHighscore = platform::Build::isDev() || gameCenter::getLocalScore(0) < uint32_t(distance);
    if (coins) coins->setPoints(runCoinsNow, true);
    if (meters) meters->setPoints(distance, true);

    setMenuState(true);
    placePanel(appearAnim_y.evaluate(0));
    if (monster) monster->transform().setLocalPosition({0, monsterAppearAnim_y.evaluate(0), monsterPosZ});
    animT = 0;
    status = endStatus::appearing;
    armsAppearT = 0;
    // A drag cut short on the last screen must not swallow this one's taps.
    touchIsMusicSlider = false;
    musicSliderFingerId = -1;
    // The monster starts to the right at x 2.5 and is drawn in from there. Its height is kept in
    // two parts, a base and the spring offset animPos, which starts 0.5 above rest.
    if (isNewHighscore) highscoreMonster_currentPos = {2.5f, 0};
    animPos = 0.5f;
    animVel = 0;
    animAcc = 0.01f;
    startAccelerationX = 0;
    swipeVel = {0, 0};
    // setMenuState has just hidden the highscore monster and its eyes, so showing them has to come
    // after it.
    showRenderer(highscoreMonster, isNewHighscore);
    highscoreEyes.setState(isNewHighscore);
    if (highscoreMonster && isNewHighscore)
        highscoreMonster->transform().setLocalPosition(
            {highscoreMonster_currentPos.x, highscoreMonster_currentPos.y + animPos, highscoreMonster_endPos.z});
    setHudPauseVisible(false);
    const float bg = defaultBgScale * (doRedMonster ? 1.0f : 1.1f);
    transform().setLocalScale({bg, bg, bg});
    setDarkness(1);

    // The score flag is cleared on each showing, so a revived run can save its longer distance.
    // The counter starts a run at -1, which makes it 0 at the first game over: the index of the
    // first price.
    reviveTime = maxTimeForReviving;
    alreadySavedScores = false;
    reviveCounter += 1;
    revivePushedOnceSinceOpen = false;
    currentRevivePrice = -1;
    setLabels("3");
    // All recoveries are used up: there is no countdown to wait for, so the score is saved at once
    // and the label shows the plus sign.
    if (reviveCounter >= kPriceCount) {
        saveScoresIfNotDoneYet();
        reviveTime = -1;
        setLabels("+");
    }
    if (platform::Trace::enabled())
        platform::Trace::event("gameOver", {{"coins", runCoinsNow},
                                            {"distance", distance},
                                            {"reviveCounter", reviveCounter},
                                            {"isNewHighscore", isNewHighscore}});
}

// Switches the drawing and the two counters, but not this component itself: update must go on
// running while the screen is hidden to catch the next game over.
void end::setMenuState(bool offOn) {
    showRenderer(panel, offOn);
    for (movie* m : {play_sprite, home_sprite, revive_sprite}) showMovieLaidOut(m, offOn);
    for (platform::TextLabel* l : {revive_countdown, revive_countdown_shadow}) showRenderer(l, offOn);
    for (points* d : {coins, meters}) {
        if (!d) continue;
        d->setEnabled(offOn);
        showRenderer(d->gameObject().renderer(), offOn);
    }
    showRenderer(highscoreMonster, false);
    highscoreEyes.setState(false);
    if (!offOn)
        if (auto* menu = pause::getInstance())
            if (menu->dark) showRenderer(menu->dark->renderer(), false);
    std::array<char, 64> line;
    platform::Log::debug(numberLine(line, "end menu state, screen density ", platform::Screen::dpi(), false));
    const float averageDelta = player_ ? player_->getAverageDelta() : 0.016f;
    // The red monster and its arms are drawn if frames are quick enough: an average of 0.016 shows
    // them, 0.020 does not. A development environment shows them regardless of speed. Hiding the
    // screen clears the flag too.
    doRedMonster = offOn && (platform::Build::isDevEnvironment() || averageDelta < 0.018f);
    showRenderer(monster, doRedMonster);
    showRenderer(monster_load, doRedMonster);
    for (platform::SpriteRenderer* a : monster_arms) showRenderer(a, doRedMonster);
    eyes.setState(doRedMonster);
    // The first branch has an effect only in the here state, since resetHoldReviveAndDisable
    // returns in the others.
    if (reviveCounter >= kPriceCount)
        resetHoldReviveAndDisable(0);
    else if (status == endStatus::here)
        revive_bounds.resetHold();
}

void end::resetReviveCounter() { reviveCounter = -1; }

void end::creditLateCoins() {
    // Coins still flying when the run ended reach the counter after the
    // wallet was credited: they are credited as the screen leaves.
    const int now = runCoins();
    // With 120 coins credited and 123 on the counter now, 3 are added. Recording the new total
    // makes a second call add nothing.
    if (now > creditedCoins) wallet::addCoins(now - creditedCoins);
    creditedCoins = now;
}

// Called from each way out and from the end of the countdown; the flag makes the first call count.
// It is not called when a revival is accepted, as that run is still going on.
void end::saveScoresIfNotDoneYet() {
    if (alreadySavedScores) return;
    alreadySavedScores = true;
    const int distance = runDistance();
    gameCenter::updateAllScores(uint32_t(distance));
    if (platform::Trace::enabled()) platform::Trace::event("score", {{"distance", distance}});
}

void end::hasArrived() {
    if (auto* s = soundController::getInstance()) s->setMonsterDVolume(0);
}

// The yes answer of the revive question, which passes 1. It merely starts the slide; the price is
// taken and the player revived once the panel is out. Outside the here state the answer is
// dropped.
void end::exitEnd(int revive) {
    if (status != endStatus::here) return;
    status = endStatus::disappearing;
    animT = 0;
    doReviveAfterDisappeared = revive > 0;
}

// Ends the chance to revive: a negative reviveTime stops the countdown and marks it as over. It
// also serves as the no answer of the revive question, so declining saves the score at once. The
// unused number is there to fit the dialog's callback type.
void end::resetHoldReviveAndDisable(int) {
    if (status != endStatus::here) return;
    revive_bounds.resetHold();
    std::array<char, 64> line;
    platform::Log::debug(numberLine(line, "negating reviveTime: ", reviveTime, false));
    reviveTime = -1;
    setLabels("+");
    saveScoresIfNotDoneYet();
}

void end::goToStoreFromEndMenu(int) {
    // The run's distance goes into the table before the screen is left.
    saveScoresIfNotDoneYet();
    // Comes before the switch to the store, so the late coins are in the wallet when the player
    // gets there.
    creditLateCoins();
    if (auto* flow = globalController::getInstance()) flow->toStoreMenu();
    setMenuState(false);
    status = endStatus::gone;
    setHudPauseVisible(true);
}

void end::reviveButtonPressed() {
    // The price follows from the number of revivals so far in this run; -1 means there is none to
    // offer.
    currentRevivePrice =
        reviveCounter >= 0 && reviveCounter < kPriceCount ? currentRevivePrices[size_t(reviveCounter)] : -1;
    dialog* box = dialog::getInstance();
    auto ask = [&](const std::string& text, dialogType type, dialog::Del yes, dialog::Del no) {
        if (box) box->setupAndShow(this, text, yes, no, 1, type, false, false, true);
    };
    if (currentRevivePrice == -1) {
        ask(reviveTexts::onlyTimes(kPriceCount), dialogType::ok, {}, {});
    } else if (reviveTime < 0) {
        ask(reviveTexts::onlyDuringCountdown(), dialogType::ok, {}, {});
    } else {
        const int c = wallet::getCoinsAmount();
        // Having exactly the price is enough: with 500 coins and a price of 500 the question is
        // asked.
        if (c < currentRevivePrice) {
            ask(reviveTexts::notEnough(currentRevivePrice, c), dialogType::ok, {}, {});
            // The button keeps its pushed look and the countdown stays stopped
            // until a touch outside the button resets it.
            revivePushedOnceSinceOpen = true;
            return;
        }
        ask(reviveTexts::question(currentRevivePrice, c, kPriceCount - reviveCounter), dialogType::yesNo,
            dialog::Del::bind<&end::exitEnd>(this), dialog::Del::bind<&end::resetHoldReviveAndDisable>(this));
    }
    revive_bounds.resetHold();
    // Keeps the store offer away for the rest of this showing, so it doesn't follow on a revive
    // box.
    revivePushedOnceSinceOpen = true;
}

// Must run with the panel at rest, because the rectangles are taken from where the sprites stand
// at that moment. Positions are measured from the parent, so the camera's place in the level
// doesn't shift them.
void end::buildButtons() {
    const cameraFollow* cam = cameraFollow::getInstance();
    const float hf = cam ? cam->heightFactor : 0.57735026f;
    platform::Vec3 camPos{0, 0, 0};
    if (transform().parent()) camPos = transform().parent()->position();
    auto build = [&](buttonBounds& b, movie* m, const char* name) {
        if (!m) return;
        b = buttonBounds(*m, m->transform().position() - camPos, hf, 1.5f);
        traceButton("end", name, b);
    };
    build(play_bounds, play_sprite, "play");
    build(home_bounds, home_sprite, "home");
    build(revive_bounds, revive_sprite, "revive");
    auto* s = soundController::getInstance();
    for (buttonBounds* b : {&play_bounds, &home_bounds}) {
        b->onButtonDownSound = nullptr;
        b->onButtonUpSound = s ? &s->died_B : nullptr;
    }
}

// Runs while appearing and while here on one clock, armsAppearT, so the wave carries on smoothly
// when the state changes in the middle of it.
void end::updateArmAnimation() {
    if (monster) monster->transform().setLocalPosition({0, monsterAppearAnim_y.evaluate(armsAppearT), monsterPosZ});
    armsAppearT += kStep;
    const float t = armsAppearT;
    if (doRedMonster) {
        const float a = r_arm_appear.evaluate(t), a1 = r_arm_appear1.evaluate(t), a2 = r_arm_appear2.evaluate(t);
        // The first three arms turn one way and the last three the other; each curve drives one
        // arm in either group.
        const float angles[6] = {-a2, -a1, -a, a1, a, a2};
        for (size_t i = 0; i < monster_arms.size(); ++i)
            if (monster_arms[i]) monster_arms[i]->transform().setLocalRotationZ(angles[i]);
    }
    if (armsAppearT >= dialogTime && !shownDialog && !revivePushedOnceSinceOpen) offerStore();

    if (isNewHighscore && !touchIsMusicSlider && highscoreMonster) {
        // The sideways pull builds up over about 20 frames and then closes 2.5% of the remaining
        // distance per frame, so the monster starts gently, also after being let go.
        startAccelerationX = std::min(1.0f, startAccelerationX + 0.05f);
        const platform::Vec2 end2{highscoreMonster_endPos.x, highscoreMonster_endPos.y};
        highscoreMonster_currentPos += (end2 - highscoreMonster_currentPos) * startAccelerationX * 0.025f;
        // A spring around 0: at an offset of 0.5 the pull is 0.01 per frame. The friction comes
        // from damp_curve and is zero at the rest height, so the bobbing dies down slowly near it.
        const float d = damp_curve.evaluate(std::fabs(animPos));
        animAcc = (0 - animPos) * 0.02f - d * animVel;
        animVel += animAcc;
        animPos += animVel;
        highscoreMonster->transform().setLocalPosition(
            {highscoreMonster_currentPos.x, highscoreMonster_currentPos.y + animPos, highscoreMonster_endPos.z});
    }
}

void end::offerStore() {
    shownDialog = true;
    if (platform::Build::isDevEnvironment()) {
        if (dialog* box = dialog::getInstance())
            box->setupAndShow(this, dialogTexts[0], dialog::Del::bind<&end::goToStoreFromEndMenu>(this), {}, 0,
                              dialogType::yesNo, false, false, true);
        return;
    }
    // Counts showings down to the next offer: with 2 stored, two showings pass and the third may
    // offer. The count is kept in the preferences and so outlasts the program.
    int n = platform::Prefs::getInt("timesToNextDialogShowing", kDialogEvery);
    if (n > 0) {
        n -= 1;
    } else {
        const int index = nextDialogTextIndex;
        // The first text is for players without a bought player, the other two for those without a
        // bought ball. If the text doesn't apply, the count stays at 0 and the next showing tries
        // the following one.
        const bool offer = index == 0 ? !wallet::hasBoughtAnyPlayer() : !wallet::hasBoughtAnyBall();
        if (offer) {
            if (dialog* box = dialog::getInstance())
                box->setupAndShow(this, dialogTexts[size_t(index)], dialog::Del::bind<&end::goToStoreFromEndMenu>(this),
                                  {}, 0, dialogType::yesNo, false, false, true);
            n = kDialogEvery;
        }
        nextDialogTextIndex = (index + 1) % 3;
    }
    platform::Prefs::setInt("timesToNextDialogShowing", n);
    platform::Prefs::save();
    std::array<char, 64> line;
    platform::Log::debug(numberLine(line, "timesToNextDialogShowing: ", n, true));
}

// The musicSlider fields track the finger that drags the highscore monster. The caller has checked
// that the monster exists. Emptying the recorded offsets keeps an earlier drag out of this one's
// release speed.
void end::beginDrag(const platform::Touch& touch) {
    musicSliderTransformStart = highscoreMonster->transform().localPosition();
    musicSliderFirstTouchPos = musicSliderLastTouchPos = touch.position;
    musicSliderFingerId = touch.fingerId;
    touchIsMusicSlider = true;
    recordedOffsetsCount = 0;
}

void end::endDrag() {
    touchIsMusicSlider = false;
    musicSliderFingerId = -1;
    if (!highscoreMonster) return;
    const platform::Vec3 p = highscoreMonster->transform().localPosition();
    // The monster is drawn at the base plus the spring offset. The dropped position becomes the
    // base and the offset 0, so it doesn't jump on release.
    highscoreMonster_currentPos = {p.x, p.y};
    animPos = 0;
    swipeVel = {0, 0};
    if (recordedOffsetsCount > 0) {
        platform::Vec2 sum{0, 0};
        for (int i = 0; i < recordedOffsetsCount; ++i) sum += recordedOffsets[size_t(i)];
        // The average speed over the last recorded frames. Slow releases count as none: (0.6, 0.7)
        // has a squared length of 0.85 and is cleared, while (0.8, 0.7) with 1.13 is kept.
        swipeVel = sum / (float(recordedOffsetsCount) * kStep);
        if (swipeVel.x * swipeVel.x + swipeVel.y * swipeVel.y < 1) swipeVel = {0, 0};
    }
    // The vertical speed goes into the spring and is removed from the swipe, so it isn't applied
    // twice; the sideways part stays in swipeVel.
    animVel = swipeVel.y * 0.015f;
    swipeVel.y = 0;
    startAccelerationX = 0;
}

void end::stepDrag(const platform::Touch& touch) {
    if (!isNewHighscore || !highscoreMonster) {
        endDrag();
        return;
    }
    if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled) {
        endDrag();
        return;
    }
    const cameraFollow* cam = cameraFollow::getInstance();
    const float hf = cam ? cam->heightFactor : 0.57735026f;
    const float h = float(std::max(1, platform::Screen::height()));
    const float panelScale = std::max(1e-6f, transform().lossyScale().x);
    // Turns a share of the screen height into panel units, using the view's height at distance 3.
    // With a height factor of 0.577 and a panel scale of 1.386 this is about 2.5, so half a screen
    // moves the monster by 1.25.
    const float k = hf * 3 * 2 / panelScale;
    const platform::Vec2 step = (touch.position - musicSliderLastTouchPos) / h * k;
    const platform::Vec2 total = (touch.position - musicSliderFirstTouchPos) / h * k;
    // Placed from the start of the drag rather than by adding up steps, so rounding can't build
    // up. The single step is used for the release speed alone.
    highscoreMonster->transform().setLocalPosition(musicSliderTransformStart + platform::Vec3(total.x, total.y, 0));
    musicSliderLastTouchPos = touch.position;
    // Newest first: the entries move up one place and the oldest drops out once the list is full.
    for (int i = recordedOffsetsMaxCount - 1; i > 0; --i) recordedOffsets[size_t(i)] = recordedOffsets[size_t(i - 1)];
    recordedOffsets[0] = step;
    recordedOffsetsCount = std::min(recordedOffsetsCount + 1, recordedOffsetsMaxCount);
}

void end::stepHere() {
    // While the button is held the clock stands still, so time can't run out under the player's
    // finger.
    if (!revive_bounds.buttonIsBig()) {
        if (reviveTime >= 0) {
            reviveTime -= kStep;
            if (reviveTime < 0) {
                resetHoldReviveAndDisable(0);
                setLabels("+");
                saveScoresIfNotDoneYet();
            } else {
                static const char* kDigits[3] = {"1", "2", "3"};
                // 2.4 seconds show as 3 and 0.3 as 1. The clamp covers a full 3.0, which would
                // otherwise give 4 and read past the digits.
                const int digit = std::clamp(int(std::floor(reviveTime)) + 1, 1, 3);
                setLabels(kDigits[digit - 1]);
            }
        }
    }
    if (isNewHighscore && highscoreMonster) {
        const cameraFollow* cam = cameraFollow::getInstance();
        platform::Vec3 camPos{0, 0, 0};
        if (transform().parent()) camPos = transform().parent()->position();
        // Rebuilt on each frame because the monster keeps moving, unlike the buttons, which are
        // measured once on arrival.
        highscoreMonster_bounds = buttonBounds(*highscoreMonster, highscoreMonster->transform().position() - camPos,
                                               cam ? cam->heightFactor : 0.57735026f, 1);
    }
    // A drag whose finger is gone ends.
    if (touchIsMusicSlider) {
        bool found = false;
        for (int i = 0; i < platform::Input::touchCount(); ++i)
            if (platform::Input::getTouch(i).fingerId == musicSliderFingerId) found = true;
        // Covers a finger that left the touch list without an end phase being seen here; the drag
        // would otherwise hold the buttons locked.
        if (!found) endDrag();
    }
    if (platform::Input::touchCount() > 0) {
        const platform::Touch& touch = platform::Input::getTouch(0);
        if (!touchIsMusicSlider) {
            bool taken = false;
            const int play = play_bounds.updateInt(touch);
            // Any non-zero answer means the button has a claim on the touch, which then can't
            // start a drag; 1 is a finished click.
            if (play != 0) taken = true;
            if (play == 1 && status == endStatus::here) {
                traceClick("end", "play");
                animT = 0;
                status = endStatus::disappearing;
                doReviveAfterDisappeared = false;
                saveScoresIfNotDoneYet();
                return;  // the touch is used up: the rectangles overlap
            }
            const int home = home_bounds.updateInt(touch);
            if (home != 0) taken = true;
            if (home == 1) {
                traceClick("end", "home");
                saveScoresIfNotDoneYet();
                // Going home skips the slide and with it stepDisappearing, so the late coins and
                // the HUD button are dealt with here.
                creditLateCoins();
                if (auto* flow = globalController::getInstance()) flow->toMainMenu();
                setMenuState(false);
                status = endStatus::gone;
                setHudPauseVisible(true);
                return;
            }
            if (revive_bounds.updateHold(touch)) {
                traceClick("end", "revive");
                reviveButtonPressed();
                return;
            }
            if (!taken && isNewHighscore && highscoreMonster && touch.phase == platform::TouchPhase::Began &&
                highscoreMonster_bounds.contains(touch.position))
                beginDrag(touch);
        } else {
            // The drag follows its own finger wherever it is in the list.
            for (int i = 0; i < platform::Input::touchCount(); ++i)
                if (platform::Input::getTouch(i).fingerId == musicSliderFingerId) {
                    stepDrag(platform::Input::getTouch(i));
                    break;
                }
        }
    }
    if (isNewHighscore && !touchIsMusicSlider && highscoreMonster) {
        // The throw loses 5% of its speed per frame, while updateArmAnimation pulls the monster
        // back to its place.
        swipeVel *= 0.95f;
        highscoreMonster_currentPos += swipeVel * kStep;
    }
    updateArmAnimation();
}

void end::stepDisappearing() {
    const bool out =
        slidePanel(animT, kStep, disappearAnim_y, maxTime(appearAnim_y), [this](float y) { placePanel(y); });
    if (monster) monster->transform().setLocalPosition({0, monsterDisappearAnim_y.evaluate(animT), monsterPosZ});
    setDarkness(disappearAnim_darkAlpha.evaluate(animT));
    if (!out) return;
    status = endStatus::gone;
    setMenuState(false);
    setHudPauseVisible(true);
    // Settles this run's coins before the player is revived or the next level started below.
    creditLateCoins();
    // Cleared before play resumes, so that update can see the flag rise again at the next game
    // over.
    if (player_) player_->run.gameOverUp = false;
    if (doReviveAfterDisappeared) {
        if (player_) revive(*player_);
        // Coins picked up on the revive flight are this run's too.
        wallet::addCoins(-currentRevivePrice);
    } else {
        if (player_) player_->StartLevel();
        if (auto* s = soundController::getInstance()) s->startMusic(false, 0.6f, false);
    }
}

void end::update() {
    if (!player_) player_ = player::getInstance();
    // Checked in every state, ahead of the game-over test, so a new run's first showing starts
    // from cleared records.
    if (player_ && player_->run.runStarts != seenRunStarts_) {
        // A new run: revives count from the first again, and its coins and
        // minutes are new.
        seenRunStarts_ = player_->run.runStarts;
        resetReviveCounter();
        creditedCoins = 0;
        addedPlayTime = 0;
    }
    const bool runEnded = player_ && player_->run.gameOverUp;
    if (status == endStatus::gone) {
        // Opens on the change from running to ended, not on the flag itself. After leaving for the
        // store or the main menu the flag can still be set, and the screen would otherwise open
        // again at once.
        if (runEnded && !runEndedSeen_) appear();
        runEndedSeen_ = runEnded;
        // Tested again because appear changes the status; a screen just opened takes its first
        // step in this same frame.
        if (status == endStatus::gone) return;
    }
    runEndedSeen_ = runEnded;

    if (doRedMonster) eyes.update();
    if (isNewHighscore) highscoreEyes.update();

    // The back key acts like the play button and starts a new run without a revival. The switch
    // below then takes the first exit step in the same frame.
    if (status == endStatus::here && platform::Input::backKeyDown()) {
        traceClick("end", "back");
        animT = 0;
        status = endStatus::disappearing;
        doReviveAfterDisappeared = false;
        saveScoresIfNotDoneYet();
    }
    switch (status) {
        case endStatus::appearing: {
            updateArmAnimation();
            const bool in =
                slidePanel(animT, kStep, appearAnim_y, maxTime(appearAnim_y), [this](float y) { placePanel(y); });
            setDarkness(appearAnim_darkAlpha.evaluate(animT));
            if (in) {
                status = endStatus::here;
                platform::Log::debug("appearing -> do lots of stuff");
                buildButtons();
                hasArrived();
                // A new highscore, or a development environment, counts as an offer already made,
                // so no store box follows. This is set on arrival, well before the arms finish and
                // updateArmAnimation looks at it.
                shownDialog = isNewHighscore || platform::Build::isDevEnvironment();
            }
            break;
        }
        case endStatus::here:
            stepHere();
            break;
        case endStatus::disappearing:
            stepDisappearing();
            break;
        case endStatus::gone:
            break;
    }
}

}  // namespace game
