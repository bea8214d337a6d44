/*
 * Shows the saved local scores as four text columns, or a sign when there are none, and leads back
 * to the title screen. awake fits the art to the screen shape, measures the button once and ends
 * hidden; setMenuState then switches the whole screen and refills the table on showing. update
 * polls the back key, the touches and the blink countdown, and both ways out go through leave. The
 * column strings are members that updateLocalScoresText refills and hands to the labels.
 */
#include "screens/scoreMenu.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "scores/emailLog.hpp"
#include "scores/gameCenter.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/globalController.hpp"
#include "screens/showMovie.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

void setText(platform::TextLabel* l, const std::string& s) {
    if (l) l->setText(s);
}

/// One mail-log line of a fixed text and a number, without building strings.
void logNumber(const char* text, long long n) {
    char line[96];
    const int len = std::snprintf(line, sizeof line, "%s%lld", text, n);
    // snprintf returns the length the whole text needs, so a cut line reports 96 or more and is
    // logged as the 95 characters that fit; a negative result logs nothing.
    if (len > 0)
        emailLog::Log(std::string_view(line, std::size_t(len) < sizeof line ? std::size_t(len) : sizeof line - 1));
}

// Multiplies the present x, so a second call on the same transform would scale it twice.
void moveX(platform::Transform& t, float f) {
    const platform::Vec3 p = t.localPosition();
    t.setLocalPosition({p.x * f, p.y, p.z});
}

}  // namespace

scoreMenu::~scoreMenu() { platform::forgetLiveInstance(_instance, this); }

scoreMenu* scoreMenu::getInstance() { return platform::findLiveInstance(_instance, "scoreMenu"); }
scoreMenu* scoreMenu::findInstance() { return platform::findLiveInstance(_instance, ""); }

void scoreMenu::awake() {
    _instance = this;
    // A full table: ten rows of the longest texts each column can hold.
    for (std::string* s : {&rank_, &name_, &score_, &date_}) s->reserve(10 * 24);
    // The camera is made ready first because its deviceWidnessFactor is read further down.
    cameraFollow* cam = cameraFollow::getInstance();
    if (cam) cam->ensureCreated();
    for (movie* m : {blink, main_sprite})
        if (m) m->ensureCreated();

    // The casts keep this from being an integer division: 1024 by 768 gives 1.333, below 1.4 and
    // so the tablet layout, where whole numbers would give 1.
    const float a = float(platform::Screen::width()) / float(platform::Screen::height());
    if (a < 1.4f) {
        const float s = kTabletBgScale;
        for (size_t i = 0; i < bgs.size(); ++i) {
            if (!bgs[i]) continue;
            bgs[i]->setSprite(iPadSprites[i]);
            bgs[i]->gameObject().transform().setLocalScale({s, i == 1 ? s * kMiddlePieceStretch : s, s});
        }
        const std::pair<platform::TextLabel*, platform::Vec3> columns[] = {{textRank, {-0.4f, 0.6f, 0}},
                                                                           {textName, {-0.37f, 0.6f, 0}},
                                                                           {textScore, {0.44f, 0.6f, 0}},
                                                                           {textDate, {0.95f, 0.6f, 0}}};
        for (auto [label, at] : columns)
            if (label) label->gameObject().transform().setLocalPosition(at);
        if (blink) {
            blink->transform().setLocalScale({0.8276982f, 0.8276982f, 0.8276982f});
            blink->transform().setLocalPosition({-1.14f, 0.268f, 0});
        }
        if (main_sprite) main_sprite->transform().setLocalPosition({0.259f, -0.73f, 0});
        if (sign) sign->gameObject().transform().setLocalPosition({0.242f, 0.0833f, -0.3f});
    } else {
        // Without a camera the factor is 1, which leaves the placed x positions as they are.
        const float f = cam ? cam->deviceWidnessFactor : 1;
        for (size_t i = 0; i < bgs.size(); ++i) {
            if (!bgs[i]) continue;
            bgs[i]->setSprite(iPhoneSprites[i]);
            bgs[i]->gameObject().transform().setLocalScale({2 * f, i == 1 ? 2 * kMiddlePieceStretch : 2, 2});
        }
        for (platform::TextLabel* label : {textRank, textName, textScore, textDate}) {
            if (!label) continue;
            moveX(label->gameObject().transform(), f);
            label->gameObject().transform().setLocalScale({0.5f * f, 0.5f, 0.5f});
        }
        if (sign) moveX(sign->gameObject().transform(), f);
        if (main_sprite) {
            platform::Transform& t = main_sprite->transform();
            const platform::Vec3 p = t.localPosition();
            t.setLocalPosition({f * p.x, p.y, 0});
        }
    }

    // The rectangle is measured with the root at the origin, where the screen is seen.
    const platform::Vec3 keep = root ? root->localPosition() : platform::Vec3{0, 0, 0};
    if (root) root->setLocalPosition({0, 0, 0});
    if (main_sprite) {
        // The button copies its rectangle and resting z here, so the layout above has to be
        // finished; moving the sprite later does not move the touch area.
        main_button = spriteButton(*main_sprite);
        main_button.isEmailButton = true;
    }
    if (root) root->setLocalPosition(keep);

    if (blink) blink->delegateOnFinish = Del::bind<&scoreMenu::eyes_completedAnim>(this);
    setMenuState(false);
}

void scoreMenu::setMenuState(bool offOn) {
    if (offOn) {
        // One try per installation at mending a known bad best score.
        if (!platform::Prefs::hasKey(kRepairKey)) {
            // The key's presence is the test, not its value, and it is saved whatever fixBadScore
            // achieved.
            gameCenter::fixBadScore();
            platform::Prefs::setInt(kRepairKey, 1);
            platform::Prefs::save();
        }
        // Switched on before the table is filled: showSign reads enabled() and would keep the sign
        // hidden otherwise.
        setEnabled(true);
    } else {
        setEnabled(false);
        emailLog::clearLogString();
    }
    shown_ = offOn;
    for (platform::SpriteRenderer* bg : bgs)
        if (bg) bg->setVisible(offOn);
    showMovie(main_sprite, offOn);
    showMovie(blink, offOn);
    for (platform::TextLabel* label : {textRank, textName, textScore, textDate}) {
        if (!label) continue;
        label->setVisible(offOn);
        label->setDrawOrder(-1);
    }
    if (sign) sign->setVisible(false);
    if (offOn) {
        updateLocalScoresText();
        // Scripts find the button when the screen shows (the game's own runs never open it).
        traceButton("score", "main", main_button);
    }
    if (blink) blink->PlayFromEnd();
}

void scoreMenu::updateLocalScoresText() {
    const int n = gameCenter::getLocalScoreCount();
    logNumber("updating the local in the scores menu: ", n);
    logNumber("localsCount: ", n);
    logNumber("score0: ", gameCenter::getLocalScore(0));
    if (n > 0) {
        emptyTexts();
        char buf[32];
        // Each row adds exactly one line break to each of the four strings, which keeps the
        // columns level: a first score of 250 appends "1.", "me", "250 cm" and its date. Rows past
        // localHighscoreCountMax are dropped.
        for (int k = 0; k < n && k < gameCenter::localHighscoreCountMax; ++k) {
            std::snprintf(buf, sizeof buf, "%d.\n", k + 1);
            rank_ += buf;
            name_ += "me\n";
            std::snprintf(buf, sizeof buf, "%u cm\n", gameCenter::getLocalScore(k));
            score_ += buf;
            date_ += ulongDateToString(gameCenter::getLocalDate(k));
            date_ += '\n';
        }
        setText(textRank, rank_);
        setText(textName, name_);
        setText(textScore, score_);
        setText(textDate, date_);
        if (sign) sign->setVisible(false);
    } else {
        showSign(kEmptySign);
        emptyTexts();
    }
    emailLog::Log("end of updating the scores in the scores menu.. ");
}

void scoreMenu::showSign(std::string_view inText) {
    if (!sign) return;
    sign->setText(inText);
    sign->setVisible(enabled());
}

void scoreMenu::emptyTexts() {
    for (std::string* s : {&rank_, &name_, &score_, &date_}) s->clear();
    // rank_ has just been cleared, so it serves as the empty text for all four labels.
    for (platform::TextLabel* label : {textRank, textName, textScore, textDate}) setText(label, rank_);
}

std::string scoreMenu::ulongDateToString(uint64_t date) {
    // gameCenter splits the number; here the parts are only padded and joined, so month 3 becomes
    // "03".
    const platform::LocalDateTime d = gameCenter::ulongToDate(date);
    return getStringFromInt(d.year, 4) + "-" + getStringFromInt(d.month, 2) + "-" + getStringFromInt(d.day, 2);
}

std::string scoreMenu::getStringFromInt(int number, int digitCount) {
    std::string s = std::to_string(number);
    // Pads 7 at two digits to "07"; 123 at two digits is already longer and stays whole. The sizes
    // are compared as int before the subtraction, which would wrap round for a longer number.
    if (int(s.size()) < digitCount) s.insert(0, std::size_t(digitCount) - s.size(), '0');
    return s;
}

void scoreMenu::eyes_completedAnim(movie&, int) {}

nlohmann::json scoreMenu::traceState() const {
    auto textOf = [](const platform::TextLabel* l) { return l ? l->text() : std::string(); };
    return {{"rank", textOf(textRank)},
            {"name", textOf(textName)},
            {"distance", textOf(textScore)},
            {"date", textOf(textDate)},
            {"sign", sign && sign->visible() ? sign->text() : std::string()}};
}

// Shared by the back key and the button; update returns right after it, since the screen is then
// hidden.
void scoreMenu::leave() {
    traceClick("score", "main");
    if (globalController* flow = globalController::getInstance()) flow->toMainMenu();
    setMenuState(false);
}

void scoreMenu::update() {
    using platform::Input;
    if (Input::backKeyDown()) {
        leave();
        return;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (main_button.update(Input::getTouch(i))) {
            leave();
            return;
        }
        // The debug-mail question took the frame step: the rest waits for it.
        if (!enabled()) return;
    }
    // Counts a fixed 0.016 per frame step, not measured time: the starting 0.3 drops below zero on
    // the 19th step, and a drawn 5 to 10 lasts about 313 to 625 steps. The countdown stands still
    // while the frame step is off.
    nextBlinkTime -= kBlinkStep;
    if (nextBlinkTime < 0) {
        if (blink) blink->Play(double_blink_sequence[size_t(nextBlinkIndex)] ? "scores_blink" : "scores_blink_double");
        nextBlinkTime = platform::Random::range(5.0f, 10.0f);
        // Wraps from the last entry to the first, so the blink pattern repeats after 16 blinks.
        nextBlinkIndex = (nextBlinkIndex + 1) % int(double_blink_sequence.size());
    }
}

}  // namespace game
