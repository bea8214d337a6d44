/*
 * Runs the store: riders are browsed with two arrows, balls on a strip that scrolls, and both are
 * bought through a dialog box. awake caches clip ids, reads ball types and prices from clip names,
 * lays the screen out and hides it; setMenuState opens it from the saved choice. On a frame step
 * update passes the touches to touchStep, then moves the strip, the pop and the blink, and culls
 * last. currentPlayer is the rider on view, owned or not; updatePlayer and setBallDisplays derive
 * tags, dimming and signs from it.
 */
#include "screens/storeMenu.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "player/wallet.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/dialog.hpp"
#include "screens/globalController.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"

namespace game {
namespace {

/// Logical pixels a unit of the store's background pictures (as the title screen's).
constexpr float kBgPixelsPerUnit = 320;

// Indexed by the playerType value, so the order has to follow the enum.
constexpr std::array<std::string_view, playerTypeCount> kSlogans{"\"I am handsome!\"", "\"I am fast!\"",
                                                                 "\"I jump high!\"", "\"I destroy!\""};

void moveY(movie* m, float dy) {
    if (!m) return;
    platform::Transform& t = m->transform();
    const platform::Vec3 p = t.localPosition();
    t.setLocalPosition({p.x, p.y + dy, p.z});
}

// Multiplies the local x position, not the scale. Calls compound: the tablet layout moves the
// coins by d and then by another 0.95.
void scaleX(platform::Transform& t, float f) {
    const platform::Vec3 p = t.localPosition();
    t.setLocalPosition({p.x * f, p.y, p.z});
}

/// One log line made of two parts, composed on the stack: store actions log
/// without allocating.
void logPair(std::string_view a, std::string_view b) {
    char line[128];
    // The first part takes what it needs of the 128 characters and the second gets the rest, so a
    // long line is cut at its end.
    const size_t na = std::min(a.size(), sizeof line);
    const size_t nb = std::min(b.size(), sizeof line - na);
    std::copy_n(a.data(), na, line);
    std::copy_n(b.data(), nb, line + na);
    platform::Log::debug(std::string_view(line, na + nb));
}

void logNumber(std::string_view a, long long n) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    logPair(a, std::string_view(digits, size_t(r.ptr - digits)));
}

void playButtonSound(int entry) {
    soundController* s = soundController::getInstance();
    if (s && entry >= 0 && size_t(entry) < s->buttonDatas.size()) s->buttonDatas[size_t(entry)].play();
}

int clipId(const movie* m, std::string_view prefix, std::string_view name, std::string_view suffix = {}) {
    if (!m) return -1;
    std::string clip;
    clip.reserve(prefix.size() + name.size() + suffix.size());
    clip.append(prefix).append(name).append(suffix);
    return m->GetClipIdByName(clip);
}

}  // namespace

storeMenu::~storeMenu() { platform::forgetLiveInstance(_instance, this); }

storeMenu* storeMenu::getInstance() { return platform::findLiveInstance(_instance, "storeMenu"); }
storeMenu* storeMenu::findInstance() { return platform::findLiveInstance(_instance, ""); }

// Cuts at the first underscore only. The result points into clipName's characters, so that string
// has to outlive it.
std::string_view storeMenu::nameFromClipName(std::string_view clipName) {
    const size_t u = clipName.find('_');
    return u == std::string_view::npos ? std::string_view{} : clipName.substr(u + 1);
}

int storeMenu::priceFromClipName(std::string_view clipName) {
    // "store_" + price + "C": the part after the first "_", its last character dropped.
    std::string_view rest = nameFromClipName(clipName);
    // "store_250C" arrives here as "250C" and leaves as 250. At least one character has to stand
    // before the C.
    if (rest.size() < 2 || rest.back() != 'C') return -1;
    rest.remove_suffix(1);
    int price = -1;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), price);
    // The digits must fill the whole rest: "2x5" stops at the x and gives -1, as do an overflow
    // and a negative number. Zero is a valid price.
    if (r.ec != std::errc() || r.ptr != rest.data() + rest.size() || price < 0) return -1;
    return price;
}

void storeMenu::awake() {
    _instance = this;
    platform::Time::setTargetFrameRate(60);
    platform::Time::setMultiTouchEnabled(false);
    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    // A zero height would divide by zero; 16:9 is assumed then.
    aspect_ = h > 0 ? w / h : 16.0f / 9.0f;

    for (movie* m : {price_player, left_sprite, right_sprite, home_sprite, player_sprite, ball_sprite, mask_left,
                     mask_right, no_wheels, eyes, coin_icon})
        if (m) m->ensureCreated();
    // Bounds the count before it limits the loops over the per-ball arrays. The entries below it
    // must not be null, as the sort and the loops use them unchecked.
    ballsCount = std::clamp(ballsCount, 0, maxBalls);
    // Index order becomes left-to-right order here, and layOut spaces the balls by index, so the
    // placed x positions decide only the sequence.
    std::sort(balls.begin(), balls.begin() + ballsCount,
              [](movie* a, movie* b) { return a->transform().position().x < b->transform().position().x; });
    for (int i = 0; i < ballsCount; ++i) {
        balls[size_t(i)]->ensureCreated();
        // The tag is looked up under the ball's own transform; a ball without one gets a null
        // entry, ends with price -1 and is not offered for sale.
        platform::Transform* tag = balls[size_t(i)]->transform().find("price");
        prices[size_t(i)] = tag ? tag->gameObject().getComponent<movie>() : nullptr;
        if (prices[size_t(i)]) prices[size_t(i)]->ensureCreated();
    }
    strip.recordedOffsets.fill(0);
    // Runs before layOut, which plays a cached price clip; readStripNames in turn needs the prices
    // array filled above.
    cacheClipIds();
    readStripNames();
    layOut();

    // The pop swings around the normal size by less and less, 1.2, 0.85, 1.1, 0.95, 1.05, and
    // settles at 1 after 0.15. A negative ballScaleT means no pop is running.
    scaleCurve =
        platform::AnimationCurve{{0, 1.2f}, {0.03f, 0.85f}, {0.06f, 1.1f}, {0.09f, 0.95f}, {0.12f, 1.05f}, {0.15f, 1}};
    scaleCurve.smoothTangents(0, 0);
    scaleCurveEnd = 0.15f;
    ballScaleT = -1;

    currentPlayer = wallet::chosenPlayer();
    setMenuState(false);
    if (eyes) eyes->delegateOnFinish = Del::bind<&storeMenu::eyes_completedAnim>(this);
    cameraRight = aspect_;
    cameraLeft = -aspect_;
}

// The ids come from one clip player's library but are also played on the tag, the eyes and
// no_wheels, so those must number their clips alike. With neither player set, the ids are all -1.
void storeMenu::cacheClipIds() {
    // Every clip the screen switches between, looked up once: browsing and
    // choosing then play by id without building names.
    const movie* m = player_sprite ? player_sprite : ball_sprite;
    for (int p = 0; p < playerTypeCount; ++p) {
        const std::string_view name = nameOf(playerType(p));
        riderClips_[size_t(p)] = clipId(m, "store_", name);
        blinkClips_[size_t(p)] = clipId(m, "store_", name, "_blink");
        blinkDoubleClips_[size_t(p)] = clipId(m, "store_", name, "_blink_double");
        priceClips_[size_t(p)] = clipId(m, "store_", std::to_string(playerPrices[size_t(p)]), "C");
    }
    for (int b = 0; b < ballTypeCount; ++b) ballClips_[size_t(b)] = clipId(m, "store_", nameOf(ballType(b)));
    noneedClip_ = clipId(m, "store_", "noneed");
    unlockClip_ = clipId(m, "store_", "unlock");
}

void storeMenu::readStripNames() {
    for (int i = 0; i < ballsCount; ++i) {
        const std::string& pictureClip = balls[size_t(i)]->clipName;
        const std::string_view name = nameFromClipName(pictureClip);
        const auto* found = std::find(ballTypeNames.begin(), ballTypeNames.end(), name);
        // The position in ballTypeNames is used as the ballType value, so that list has to follow
        // the enum.
        ballTypes_[size_t(i)] = found == ballTypeNames.end() ? -1 : int(found - ballTypeNames.begin());
        if (ballTypes_[size_t(i)] < 0)
            platform::Log::error("store: ball picture \"" + pictureClip + "\" names no ball");
        const std::string tagClip = prices[size_t(i)] ? prices[size_t(i)]->clipName : std::string();
        ballPrices_[size_t(i)] = priceFromClipName(tagClip);
        if (ballPrices_[size_t(i)] < 0)
            platform::Log::error("store: price tag \"" + tagClip + "\" of " + pictureClip +
                                 " gives no price; that ball is not for sale");
    }
}

void storeMenu::layOut() {
    // d compares the screen with an aspect of 1.775: about 0.75 at 4:3 and 1.002 at 16:9. The x
    // positions scaled by it keep their relative place across the width.
    const float d = aspect_ / 1.775f;
    if (coins) scaleX(coins->transform(), d);
    if (tablet()) {
        platform::Log::debug("iPad ratio - changing stuff around in store");
        if (bg) {
            bg->setSprite(atlasSprite("store_bg_ipad", "store_bg_ipad", kBgPixelsPerUnit));
            bg->gameObject().transform().setLocalScale({kTabletBgScale, kTabletBgScale, kTabletBgScale});
        }
        const float ms = kTabletBgScale * 0.5f;
        // The clip and the scale are set before the masks' bounds are read below, since both
        // decide where the outer edge falls.
        if (mask_left) mask_left->Play("store_edges_left_ipad");
        if (mask_right) mask_right->Play("store_edges_right_ipad");
        for (movie* m : {mask_left, mask_right})
            if (m) m->transform().setLocalScale({ms, ms, ms});
        for (int i = 0; i < ballsCount; ++i) {
            // The tag hangs under its ball, so it rises with it and its own shift is relative to
            // the ball: at scale 1 it ends 0.01 higher.
            moveY(balls[size_t(i)], 0.04f);
            moveY(prices[size_t(i)], -0.03f);
        }
        // The rider, its ball, its tag and the slogan keep their places: both
        // backgrounds put the pedestal they stand on at the same height.
        if (no_wheels) no_wheels->transform().setLocalScale({0.6f, 0.6f, 0.6f});
        if (coins) {
            coins->transform().setLocalScale({0.3f, 0.3f, 0.3f});
            scaleX(coins->transform(), 0.95f);
        }
    } else {
        platform::Log::debug("it's not iPad (store)");
        const platform::Vec3 wide{d * 1.005f, 1, 1};
        if (bg) {
            bg->setSprite(atlasSprite("store_bg_iphone", "store_bg_iphone", kBgPixelsPerUnit));
            bg->gameObject().transform().setLocalScale(wide);
        }
        if (mask_left) mask_left->Play("store_edges_left_iphone");
        if (mask_right) mask_right->Play("store_edges_right_iphone");
        for (movie* m : {mask_left, mask_right})
            if (m) m->transform().setLocalScale(wide);
        for (platform::TextLabel* l : {description, description_shadow})
            if (l) l->transform().setLocalScale({1.2f, 1.2f, 1.2f});
    }
    if (home_sprite) scaleX(home_sprite->transform(), d);
    // The masks' outer edges on the screen's edges, wherever the art puts their pivots.
    for (movie* m : {mask_left, mask_right}) {
        if (!m) continue;
        platform::Transform& t = m->transform();
        const platform::Bounds b = m->GetBounds();
        const float sx = t.localScale().x;
        // Example for the left mask: aspect_ 1.78, centre 0.1, width 0.4 and scale 1 put its left
        // edge at -0.1 from the pivot, so x becomes -1.68 and the edge lands on -1.78.
        const float x =
            m == mask_left ? -aspect_ - (b.center.x - b.size.x / 2) * sx : aspect_ - (b.center.x + b.size.x / 2) * sx;
        t.setLocalPosition({x, t.localPosition().y, t.localPosition().z});
    }

    // The rectangles are measured with the screen's root at the origin and the
    // strip at its start.
    const platform::Vec3 keep = root ? root->localPosition() : platform::Vec3{0, 0, 0};
    if (root) root->setLocalPosition({0, 0, 0});
    if (ballsParent) {
        const platform::Vec3 p = ballsParent->localPosition();
        // Tap tests add the strip's x to these rectangles later; measured on a scrolled strip, the
        // shift would count twice.
        ballsParent->setLocalPosition({0, p.y, p.z});
    }
    if (left_sprite) left_button = spriteButton(*left_sprite);
    if (right_sprite) right_button = spriteButton(*right_sprite);
    if (home_sprite) home_button = spriteButton(*home_sprite);
    if (ball_sprite) {
        // The button is bound to the ball picture, so a push scales that alone; the rider raises
        // the top edge and the tag lowers the bottom one.
        player_button = spriteButton(*ball_sprite);
        // The rider above the ball is part of the button too.
        if (player_sprite) player_button.maxY = std::max(player_button.maxY, spriteButton(*player_sprite).maxY);
        if (price_player) {
            // A price clip is played first so that the bounds measured next are a tag's; the one
            // at index 1 serves for all riders.
            price_player->Play(priceClips_[1]);
            player_button.extend(*price_player);
        }
    }
    if (swipe_cube)
        swipe_bounds = buttonBounds(platform::Bounds{{0, 0, 0}, swipe_cube->lossyScale()}, swipe_cube->position());
    for (int i = 0; i < ballsCount; ++i) {
        platform::Transform& t = balls[size_t(i)]->transform();
        const platform::Vec3 p = t.localPosition();
        t.setLocalPosition({storeStrip::ballX(i, aspect_), p.y, 0});
    }
    if (ballsCount > 0)
        strip.rightLimit =
            storeStrip::rightLimitFor(aspect_, balls[size_t(ballsCount - 1)]->transform().localPosition().x);
    // The tablet's small pictures take their clip scale before anything is
    // measured from them, so taps and culling match what is drawn.
    if (tablet())
        for (int i = 0; i < ballsCount; ++i) balls[size_t(i)]->setScale(kTabletBallScale);
    for (int i = 0; i < ballsCount; ++i) {
        balls_buttons[size_t(i)] = spriteButton(*balls[size_t(i)]);
        if (prices[size_t(i)]) balls_buttons[size_t(i)].extend(*prices[size_t(i)]);
    }
    measureStrip();
    if (root) root->setLocalPosition(keep);
}

void storeMenu::measureStrip() {
    const float stripX = ballsParent ? ballsParent->position().x : 0;
    for (int i = 0; i < ballsCount; ++i) {
        // The stored edges span picture and tag together, so a ball counts as visible while either
        // one is. A picture from 0.8 to 1.2 with a tag from 0.7 to 1.3 stores 0.7 and 1.3, less
        // the strip's own x.
        const platform::Bounds pic = spriteButton::worldRect(*balls[size_t(i)]);
        float lo = pic.center.x - pic.size.x / 2, hi = pic.center.x + pic.size.x / 2;
        if (movie* tag = prices[size_t(i)]) {
            const platform::Bounds b = spriteButton::worldRect(*tag);
            lo = std::min(lo, b.center.x - b.size.x / 2);
            hi = std::max(hi, b.center.x + b.size.x / 2);
        }
        ballLefts[size_t(i)] = lo - stripX;
        ballRights[size_t(i)] = hi - stripX;
    }
}

void storeMenu::traceButtons() const {
    traceButton("store", "left", left_button);
    traceButton("store", "right", right_button);
    traceButton("store", "home", home_button);
    traceButton("store", "player", player_button);
    traceButton("store", "strip", swipe_bounds);
}

void storeMenu::setMenuState(bool offOn) {
    setEnabled(offOn);
    // Kept apart from enabled(), which a dialog box switches off while the store stays on screen.
    menuOn_ = offOn;
    if (offOn) updateCoinsCount(true, false);
    showRenderer(bg, offOn);
    for (movie* m : {left_sprite, right_sprite, home_sprite, player_sprite, ball_sprite, mask_left, mask_right,
                     price_player, no_wheels, eyes, coin_icon})
        showMovie(m, offOn);
    if (coins) {
        coins->setEnabled(offOn);
        showRenderer(coins->gameObject().renderer(), offOn);
    }
    showRenderer(description, offOn);
    showRenderer(description_shadow, offOn);
    pricesShow.fill(true);
    for (int i = 0; i < ballsCount; ++i) {
        showMovie(balls[size_t(i)], offOn);
        showMovie(prices[size_t(i)], offOn);
    }
    if (!offOn) return;

    if (tablet())
        for (int i = 0; i < ballsCount; ++i) balls[size_t(i)]->setScale(kTabletBallScale);
    // The first ball and the first rider are always owned.
    for (std::string_view first : {std::string_view("ballA_bought"), std::string_view("playerA_bought")})
        if (platform::Prefs::getInt(first, 0) != 1) platform::Prefs::setInt(first, 1);
    // Read after the two ownership flags above are set, as updatePlayer asks the wallet whether
    // the rider is owned. The flags are not saved on their own; setBall below saves.
    currentPlayer = wallet::chosenPlayer();
    currentBall = wallet::chosenBall();
    logPair("currentPlayer on store open: ", nameOf(currentPlayer));
    strip.rollingId = -1;
    strip.touchIsSlider = false;
    strip.recordedOffsetsCount = 0;
    strip.disableBallButtons = false;
    // updatePlayer settles whether the ball picture shows, then setBall puts the chosen clip on
    // it. Passing false keeps opening free of the pop and the choosing sound.
    updatePlayer(false);
    setBall(currentBall, false);
    // It opens scrolled a quarter of the way and glides back to the first balls.
    strip.open(currentPlayer != playerType::playerC);
    setStripX(strip.x);
    // The loop above showed the whole strip, also the balls beyond the edges; this hides those
    // before the first frame step.
    cull();
    traceButtons();
}

int storeMenu::getCoinsAmount() { return wallet::getCoinsAmount(); }
int storeMenu::addCoins(int coinsToAdd) { return wallet::addCoins(coinsToAdd); }

void storeMenu::updateCoinsCount(bool setImmediately, bool up) {
    if (!coins) return;
    coins->doPopUp = up;
    coins->countingEffect = up;
    coins->setPoints(getCoinsAmount(), setImmediately);
}

// Takes a strip position below ballsCount, not a ball type. A picture that named no known ball
// counts as not owned.
bool storeMenu::isBallBought(int ballIndex) const {
    const int t = ballTypes_[size_t(ballIndex)];
    return t >= 0 && wallet::isBallBought(ballType(t));
}

std::string_view storeMenu::getBallName(int index) const {
    const int t = ballTypes_[size_t(index)];
    return t >= 0 ? nameOf(ballType(t)) : std::string_view{};
}

void storeMenu::buttonLeft() {
    // Adding the count before subtracting keeps the dividend from going negative: with 4 riders, 0
    // becomes 3.
    currentPlayer = playerType((int(currentPlayer) + playerTypeCount - 1) % playerTypeCount);
    updatePlayer(true);
}

void storeMenu::buttonRight() {
    currentPlayer = playerType((int(currentPlayer) + 1) % playerTypeCount);
    updatePlayer(true);
}

// Rebuilds what depends on the rider on view. Browsing to an unowned rider changes currentPlayer
// alone; the saved choice moves only when the rider is owned, so reopening the store goes back to
// the saved one.
void storeMenu::updatePlayer(bool doPop) {
    const bool isC = currentPlayer == playerType::playerC;
    if (player_sprite) player_sprite->Play(riderClips_[size_t(currentPlayer)]);
    const bool b = wallet::isPlayerBought(currentPlayer);
    for (platform::TextLabel* l : {description, description_shadow}) {
        if (!l) continue;
        l->setText(kSlogans[size_t(currentPlayer)]);
        l->setVisible(true);
    }
    if (price_player) {
        if (b) {
            showMovie(price_player, false);
        } else {
            // No showMovie here, so Play alone has to bring the tag back after an owned rider hid
            // it.
            price_player->Play(priceClips_[size_t(currentPlayer)]);
        }
    }
    if (ball_sprite) {
        showMovie(ball_sprite, !isC);
        ball_sprite->setAlpha(1);
    }
    if (player_sprite) player_sprite->setAlpha(1);
    if (doPop) ballScaleT = 0;
    if (b) {
        platform::Prefs::setInt("playerType", int(currentPlayer));
        platform::Prefs::save();
    }
    if (eyes) {
        if (isC) {
            // This rider's blink clip is started here and not by the countdown, which skips it;
            // eyes_completedAnim also leaves its eyes showing.
            eyes->Play(blinkClips_[size_t(currentPlayer)]);
        } else {
            showMovie(eyes, false);
            // A draw above 0 makes the new rider blink within half a second or so; on 0 the
            // running countdown goes on.
            if (doPop && platform::Random::range(0, 4) > 0) nextBlinkTime = platform::Random::range(0.1f, 0.5f);
        }
    }
    setBallDisplays();
}

void storeMenu::setBallDisplays() {
    const bool a = wallet::isPlayerBought(currentPlayer);
    const bool isC = currentPlayer == playerType::playerC;
    // Three cases: hidden for an owned rider that takes a ball, noneedClip_ for the owned one that
    // takes none, unlockClip_ for an unowned rider of either kind.
    if (no_wheels) {
        if (a && !isC)
            showMovie(no_wheels, false);
        else
            no_wheels->Play(a ? noneedClip_ : unlockClip_);
    }
    const float alpha = a && !isC ? 1.0f : kDimAlpha;
    for (int i = 0; i < ballsCount; ++i) {
        // A tag shows for a ball on sale that is not owned yet; none with the rider that needs no ball.
        const bool tag = !isC && !isBallBought(i) && getBallPrice(i) >= 0;
        // cull sets the tags' renderers again on each frame step, so the decision has to be
        // stored, not just applied.
        pricesShow[size_t(i)] = tag;
        balls[size_t(i)]->setAlpha(alpha);
        if (movie* m = prices[size_t(i)]) {
            showMovie(m, tag && menuOn_);
            m->setAlpha(alpha);
        }
    }
}

void storeMenu::OnPlayerPush() {
    const int c = getCoinsAmount();
    const int p = playerPrices[size_t(currentPlayer)];
    dialog* box = dialog::getInstance();
    if (!box) return;
    // Exactly enough coins passes. The box gets the store as its parent, so the frame step waits
    // and no touch can change currentPlayer before buyPlayer runs.
    if (c < p)
        box->setupAndShow(this, "Not enough coins.", {}, {}, -1, dialogType::ok, true, false, false);
    else
        box->setupAndShow(this, "Do you want to\nbuy the Player?", dialog::Del::bind<&storeMenu::buyPlayer>(this), {},
                          p, dialogType::yesNo, true, false, false);
}

// The price handed to the box returns as the argument and is only logged; the charge is read again
// from playerPrices.
void storeMenu::buyPlayer(int uselessNumber) {
    const std::string_view name = nameOf(currentPlayer);
    logPair("buy player: ", name);
    // The price and the purchase go to disk together in one save, so a kill
    // can never leave the rider owned with the coins still in the wallet.
    if (!wallet::buy(name, playerPrices[size_t(currentPlayer)])) {
        logPair("not enough coins for ", name);
        return;
    }
    logNumber("bought and saved, coins left: ", getCoinsAmount());
    updatePlayer(false);
    logNumber("useless number: ", uselessNumber);
    updateCoinsCount(true, false);
    playButtonSound(kBuySound);
}

void storeMenu::OnBallsPush(int ballIndex) {
    const int t = ballTypes_[size_t(ballIndex)];
    if (t < 0) return;  // logged at creation
    // Ownership is asked before the price, so an owned ball without a readable price can still be
    // chosen.
    if (isBallBought(ballIndex)) {
        setBall(ballIndex);
        return;
    }
    const int p = getBallPrice(ballIndex);
    if (p < 0) {
        logPair("not for sale: ", getBallName(ballIndex));
        return;
    }
    dialog* box = dialog::getInstance();
    if (!box) return;
    if (getCoinsAmount() < p)
        box->setupAndShow(this, "Not enough coins. \nPurchase coins?", {}, {}, -1, dialogType::ok, true, false, false);
    else
        box->setupAndShow(this, "Do you want to buy it?", dialog::Del::bind<&storeMenu::buyAndSetBall>(this), {},
                          ballIndex, dialogType::yesNo, true, false, false);
}

void storeMenu::buyAndSetBall(int inIndex) {
    // The index comes back through the dialog box, so range, type and price are checked again
    // before coins are spent.
    if (inIndex < 0 || inIndex >= ballsCount) return;
    const int t = ballTypes_[size_t(inIndex)];
    const int p = getBallPrice(inIndex);
    if (t < 0 || p < 0) return;
    if (!wallet::buy(getBallName(inIndex), p)) {
        logPair("not enough coins for ", getBallName(inIndex));
        return;
    }
    logNumber("bought and saved, coins left: ", getCoinsAmount());
    showMovie(prices[size_t(inIndex)], false);
    pricesShow[size_t(inIndex)] = false;
    // No pop, so the choosing sound stays silent and only the buying sound is heard.
    setBall(ballType(t), false);
    updateCoinsCount(true, false);
    updatePlayer(false);
    playButtonSound(kBuySound);
}

void storeMenu::setBall(int inIndex) {
    const int t = ballTypes_[size_t(inIndex)];
    if (t >= 0) setBall(ballType(t), true);
}

void storeMenu::setBall(ballType inType, bool doPop) {
    if (doPop) playButtonSound(kChooseSound);
    logPair("set Ball ! ", nameOf(inType));
    currentBall = inType;
    if (ball_sprite) {
        // The choice is still recorded and saved for the rider that needs no ball; only the
        // picture stays hidden.
        if (currentPlayer == playerType::playerC) {
            showMovie(ball_sprite, false);
        } else {
            ball_sprite->Play(ballClips_[size_t(inType)]);
        }
    }
    if (doPop) ballScaleT = 0;
    platform::Prefs::setInt("ballType", int(inType));
    platform::Prefs::save();
}

void storeMenu::eyes_completedAnim(movie& m, int) {
    if (currentPlayer != playerType::playerC) showRenderer(m.gameObject().renderer(), false);
}

void storeMenu::setStripX(float x) {
    if (!ballsParent) return;
    const platform::Vec3 p = ballsParent->localPosition();
    ballsParent->setLocalPosition({x, p.y, p.z});
}

bool storeMenu::tapBalls(const platform::Touch& t, bool logEach) {
    // The button rectangles were measured with the strip at x 0, so its present place is passed as
    // the shift. Touches that have not ended choose nothing.
    const platform::Vec2 offset = ballsParent
                                      ? platform::Vec2{ballsParent->localPosition().x, ballsParent->localPosition().y}
                                      : platform::Vec2{0, 0};
    for (int i = 0; i < ballsCount; ++i) {
        if (logEach) logNumber("f: ", i);
        if (balls_buttons[size_t(i)].updateBallButton(t, offset, 0)) {
            OnBallsPush(i);
            return true;  // one release chooses at most one ball
        }
    }
    return false;
}

void storeMenu::touchStep(const platform::Touch& t) {
    using platform::TouchPhase;
    const auto stripActive = [this] {
        return wallet::isPlayerBought(currentPlayer) && currentPlayer != playerType::playerC;
    };
    bool released = false;  // this touch's release has chosen or bought a ball
    // While a finger drags the strip, the arrows and the rider's button get no touches.
    if (!strip.touchIsSlider) {
        if (left_button.update(t)) buttonLeft();
        if (right_button.update(t)) buttonRight();
        if (!wallet::isPlayerBought(currentPlayer) && player_button.update(t)) {
            OnPlayerPush();
            if (!enabled()) return;  // the dialog is up
        }
    }
    // Asked afresh, since an arrow above may have switched to a rider that is not owned.
    if (stripActive()) {
        // Once the recorded movement passes kTapSlop the balls stay off for the rest of the drag,
        // even if the finger comes back; the flag is cleared below only when no drag is on.
        if (std::fabs(strip.recordedSum()) > storeStrip::kTapSlop) {
            strip.disableBallButtons = true;
        } else if (!strip.disableBallButtons && t.fingerId == strip.rollingId) {
            // A dialog box may open here; the touch is still seen to its end below,
            // so the strip is let go of before the box takes over.
            released = tapBalls(t, false);
        }
    }
    if (home_button.update(t)) {
        setMenuState(false);
        if (globalController* flow = globalController::getInstance()) flow->toMainMenu();
        return;
    }
    if (!strip.touchIsSlider) strip.disableBallButtons = false;
    if (!stripActive() || !(swipe_bounds.contains(t.position) || strip.touchIsSlider)) return;
    const bool ended = t.phase == TouchPhase::Ended;
    if (!strip.touchIsSlider) {
        // A finger that lifts in the frame it arrives holds nothing.
        if (!ended) strip.begin(t.fingerId, t.position.x);
        return;
    }
    // Only the finger that started the drag may move or release the strip.
    if (t.fingerId != strip.rollingId) return;
    if (ended) {
        platform::Log::debug("a");
        if (strip.recordedOffsetsCount > 0) platform::Log::debug("b");
        if (strip.release()) {
            platform::Log::debug("c");
            // A slow release over a ball is a tap, unless this release already was one.
            if (!strip.disableBallButtons && !released) {
                platform::Log::debug("d");
                tapBalls(t, true);
            }
        }
        return;
    }
    // Gives the pixels for one local unit of the strip: half the screen height times the root's
    // scale, so 384 on a screen 768 high at scale 1 and 768 at scale 2.
    const float worldScale = root ? root->lossyScale().x : 1.0f;
    strip.drag(t.position.x, float(platform::Screen::height()) / 2 * worldScale);
    setStripX(strip.x);
}

void storeMenu::cull() {
    for (int i = 0; i < ballsCount; ++i) {
        const bool on = strip.inView(ballLefts[size_t(i)], ballRights[size_t(i)], cameraLeft, cameraRight);
        showRenderer(balls[size_t(i)]->gameObject().renderer(), on);
        if (movie* tag = prices[size_t(i)]) showRenderer(tag->gameObject().renderer(), on && pricesShow[size_t(i)]);
    }
}

void storeMenu::update() {
    if (platform::Input::backKeyDown()) {
        setMenuState(false);
        if (globalController* flow = globalController::getInstance()) flow->toMainMenu();
        return;
    }
    for (int i = 0; i < platform::Input::touchCount(); ++i) {
        touchStep(platform::Input::getTouch(i));
        // Home left the store, or a dialog box stands over it: nothing moves under either.
        if (!enabled() || !menuOn_) return;
    }
    // The strip glides by itself only while no finger holds it; strip.x is the master value and
    // the transform follows it.
    if (!strip.touchIsSlider) {
        strip.glide();
        setStripX(strip.x);
    }
    // Runs after the touches, so during a pop this scale replaces the pushed look that
    // player_button gives the same picture. The last step sets exactly 1 before the pop ends.
    if (ballScaleT >= 0 && ball_sprite) {
        ballScaleT += kStep;
        const float s = ballScaleT > scaleCurveEnd ? 1.0f : scaleCurve.evaluate(ballScaleT);
        ball_sprite->transform().setLocalScale({s, s, s});
        if (ballScaleT > scaleCurveEnd) ballScaleT = -1;
    }
    if (currentPlayer != playerType::playerC && eyes) {
        nextBlinkTime -= kStep;
        if (nextBlinkTime < 0) {
            const size_t p = size_t(currentPlayer);
            eyes->Play(double_blink_sequence[size_t(nextBlinkIndex)] ? blinkDoubleClips_[p] : blinkClips_[p]);
            nextBlinkTime = platform::Random::range(2.0f, 6.0f);
            nextBlinkIndex = (nextBlinkIndex + 1) % int(double_blink_sequence.size());
        }
    }
    // Comes last, so it judges the strip where this step's drag or glide has left it.
    cull();
}

nlohmann::json storeMenu::traceState() const {
    return {{"currentPlayer", std::string(nameOf(currentPlayer))},
            {"currentBall", std::string(nameOf(currentBall))},
            {"stripX", strip.x},
            {"wallet", getCoinsAmount()}};
}

}  // namespace game
