#pragma once
// The game-over screen. When a run ends it drops in front of the frozen game
// (hung in front of the game camera), counts the run's coins into the wallet,
// shows the coins and the distance, and offers play, home and a paid revive
// while a 3-second countdown runs (at most three revives a run, at rising
// prices). A red monster rises behind the panel on fast devices; a new best
// brings up a sign that can be dragged and flung. Every so many game-overs it
// suggests a visit to the store.
//
// Its frame step always runs (the dialog box switches it off while a question
// is up): while gone it only watches the player for the end of a run and for a
// new run start. One live instance, reached through getInstance().
#include <array>
#include <cstdint>
#include <string>

#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "sprites/blinkingEyes.hpp"
#include "sprites/buttonBounds.hpp"

namespace platform {
class SpriteRenderer;
class TextLabel;
struct Touch;
}  // namespace platform

namespace game {

class movie;
class points;
class player;

enum class endStatus : int32_t { gone = 0, here = 1, appearing = 2, disappearing = 3 };

/// The texts the revive button answers with (numbers written with "." groups).
namespace reviveTexts {
std::string onlyTimes(int count);
std::string onlyDuringCountdown();
std::string notEnough(int price, int coins);
/// The question; `left` is the number of revives left counting this one.
std::string question(int price, int coins, int left);
}  // namespace reviveTexts

class end : public platform::Component {
public:
    static constexpr float kStep = 0.016f;
    static constexpr int kPriceCount = 3;
    /// Game-overs between two store suggestions.
    static constexpr int kDialogEvery = 10;

    ~end() override;
    static end* getInstance();
    static end* findInstance();

    // Scene-supplied pieces.
    movie* play_sprite = nullptr;
    movie* home_sprite = nullptr;
    movie* revive_sprite = nullptr;
    buttonBounds play_bounds, home_bounds, revive_bounds;
    platform::SpriteRenderer* panel = nullptr;
    platform::SpriteRenderer* monster = nullptr;
    platform::SpriteRenderer* monster_load = nullptr;
    std::array<platform::SpriteRenderer*, 6> monster_arms{};
    blinkingEyes eyes, highscoreEyes;
    platform::SpriteRenderer* highscoreMonster = nullptr;
    buttonBounds highscoreMonster_bounds;
    points* coins = nullptr;
    points* meters = nullptr;
    platform::TextLabel* revive_countdown = nullptr;
    platform::TextLabel* revive_countdown_shadow = nullptr;

    endStatus status = endStatus::gone;
    platform::AnimationCurve appearAnim_y, disappearAnim_y;
    platform::AnimationCurve appearAnim_darkAlpha, disappearAnim_darkAlpha;
    platform::AnimationCurve monsterAppearAnim_y, monsterDisappearAnim_y;
    platform::AnimationCurve r_arm_appear, r_arm_appear1, r_arm_appear2;
    platform::AnimationCurve damp_curve;
    float armsAppearT = 0;
    float animT = 0;
    float posZ = 0, monsterPosZ = 0;
    float dialogTime = 0.75f;
    bool doRedMonster = false;
    bool isNewHighscore = false;
    int reviveCounter = -1;
    std::array<int, kPriceCount> currentRevivePrices{1000, 3000, 6000};
    float reviveTime = -1;
    float maxTimeForReviving = 3;
    bool alreadySavedScores = false;
    bool touchIsMusicSlider = false;
    platform::Vec2 musicSliderLastTouchPos{0, 0}, musicSliderFirstTouchPos{0, 0};
    platform::Vec3 musicSliderTransformStart{0, 0, 0};
    int musicSliderFingerId = -1;
    float defaultBgScale = 0.35f;
    bool doReviveAfterDisappeared = false;
    platform::Vec3 highscoreMonster_endPos{0, 0, 0};
    platform::Vec2 highscoreMonster_currentPos{0, 0};
    bool shownDialog = false;
    std::array<const char*, 3> dialogTexts{"Check out other characters\nwith new abilities?",
                                           "Check out bigger balls that\ncan jump higher?",
                                           "Try one of our special Flinks?"};
    int nextDialogTextIndex = 0;
    float animPos = 0, animVel = 0, animAcc = 0;
    float startAccelerationX = 0;
    static constexpr int recordedOffsetsMaxCount = 3;
    std::array<platform::Vec2, recordedOffsetsMaxCount> recordedOffsets{};
    platform::Vec2 swipeVel{0, 0};
    int recordedOffsetsCount = 0;
    int currentRevivePrice = -1;
    bool revivePushedOnceSinceOpen = false;
    /// Coins of the run already put in the wallet at this game-over.
    int creditedCoins = 0;
    /// "playTime" minutes of this run already added.
    float addedPlayTime = 0;

    void Initialize();
    void appear();
    void setMenuState(bool offOn);
    void resetReviveCounter();
    void reviveButtonPressed();
    void exitEnd(int revive);
    void resetHoldReviveAndDisable(int uselessInt);
    void goToStoreFromEndMenu(int uselessInt);
    void saveScoresIfNotDoneYet();
    void hasArrived();
    void updateArmAnimation();
    static float maxTime(const platform::AnimationCurve& c) { return c.lastTime(); }

    void update() override;

protected:
    void awake() override;
    void start() override;

private:
    void setLabels(const char* text);
    void placePanel(float y);
    void setDarkness(float brightness);
    void buildButtons();
    void stepHere();
    void stepDisappearing();
    void stepDrag(const platform::Touch& touch);
    void beginDrag(const platform::Touch& touch);
    void endDrag();
    void offerStore();
    void creditLateCoins();
    void traceState() const;
    int runCoins() const;
    int runDistance() const;

    player* player_ = nullptr;
    int seenRunStarts_ = -1;
    bool runEndedSeen_ = false;
    bool initialized_ = false;
    int labelShown_ = -1;
    static inline end* _instance = nullptr;
};

}  // namespace game
