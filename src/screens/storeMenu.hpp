#pragma once
// The store, seen through the store camera: the four riders browsed with two
// arrows (wrapping), the rider shown with its ball, slogan, blinking eyes and,
// while not owned, its price tag; under them a strip of the 24 ball pictures with
// their price tags that scrolls under a finger. Browsing to an owned rider
// chooses it; tapping an owned ball chooses it at once, anything else is bought
// through the dialog box. The wallet itself lives in wallet.hpp.
//
// Ball names and prices come from the clips the scene gives the strip: a ball's
// picture plays "store_<ball name>", its "price" child "store_<price>C". A name
// that does not read is logged once and that ball is not for sale.
//
// Its frame step runs only while the store is shown (and stands still while the
// dialog box is up). One live instance, reached through getInstance().
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "player/playerTypes.hpp"
#include "screens/spriteButton.hpp"
#include "screens/storeStrip.hpp"
#include "sprites/buttonBounds.hpp"

namespace platform {
class SpriteRenderer;
class TextLabel;
class Transform;
struct Touch;
}  // namespace platform

namespace game {

class movie;
class points;

class storeMenu : public platform::Component {
public:
    static constexpr int maxBalls = ballTypeCount;
    static constexpr float kStep = 0.016f;
    /// Clip scale of the strip's ball pictures on the tablet shape.
    static constexpr float kTabletBallScale = 0.384f;
    static constexpr float kTabletBgScale = 0.8382186f;
    static constexpr float kDimAlpha = 0.35f;
    static constexpr std::array<int, playerTypeCount> playerPrices{0, 50000, 50000, 50000};
    /// Sound entries (buttonDatas) of a purchase and of choosing a ball.
    static constexpr int kBuySound = 5;
    static constexpr int kChooseSound = 6;

    ~storeMenu() override;
    static storeMenu* getInstance();
    /// The same without the error line.
    static storeMenu* findInstance();

    // Scene-supplied pieces.
    movie* price_player = nullptr;
    movie* left_sprite = nullptr;
    movie* right_sprite = nullptr;
    movie* home_sprite = nullptr;
    movie* player_sprite = nullptr;
    movie* ball_sprite = nullptr;
    movie* mask_left = nullptr;
    movie* mask_right = nullptr;
    movie* no_wheels = nullptr;
    movie* eyes = nullptr;
    platform::Transform* ballsParent = nullptr;
    /// The strip's pictures; sorted by world x at creation.
    std::array<movie*, maxBalls> balls{};
    int ballsCount = 0;
    platform::Transform* root = nullptr;
    points* coins = nullptr;
    /// The coin beside the wallet.
    movie* coin_icon = nullptr;
    platform::TextLabel* description = nullptr;
    platform::TextLabel* description_shadow = nullptr;
    platform::Transform* swipe_cube = nullptr;
    platform::SpriteRenderer* bg = nullptr;

    // Built at creation.
    std::array<movie*, maxBalls> prices{};
    std::array<spriteButton, maxBalls> balls_buttons{};
    spriteButton left_button, right_button, home_button, player_button;
    buttonBounds swipe_bounds;
    std::array<float, maxBalls> ballLefts{}, ballRights{};
    std::array<bool, maxBalls> pricesShow{};
    float cameraLeft = 0, cameraRight = 0;

    playerType currentPlayer = playerType::playerA;
    ballType currentBall = ballType::ballA;
    storeStrip strip;
    float ballScaleT = -1;
    platform::AnimationCurve scaleCurve;
    float scaleCurveEnd = 0.15f;
    static constexpr std::array<bool, 16> double_blink_sequence{false, false, true, false, true,  false, false, true,
                                                                true,  false, true, true,  false, false, false, true};
    float nextBlinkTime = 1;
    int nextBlinkIndex = 0;

    void setMenuState(bool offOn);
    /// True between setMenuState(true) and setMenuState(false), dialog or not.
    bool isOn() const { return menuOn_; }

    static int getCoinsAmount();
    static int addCoins(int coinsToAdd);
    /// The wallet display: counting up with pops when `up`, else plain; at once when setImmediately.
    void updateCoinsCount(bool setImmediately, bool up);
    bool isBallBought(int ballIndex) const;

    /// Read from the strip's clip names at creation: the ball's name, -1 when it does not read.
    int ballTypeAt(int ballIndex) const { return ballTypes_[size_t(ballIndex)]; }
    std::string_view getBallName(int index) const;
    /// The ball's price; -1 when its tag's clip name does not read (not for sale).
    int getBallPrice(int ballIndex) const { return ballPrices_[size_t(ballIndex)]; }
    /// "store_<price>C" -> price; -1 for any other name.
    static int priceFromClipName(std::string_view clipName);
    /// "store_<name>" -> name; empty when there is no "_".
    static std::string_view nameFromClipName(std::string_view clipName);

    void buttonLeft();
    void buttonRight();
    void updatePlayer(bool doPop);
    void setBallDisplays();
    void OnPlayerPush();
    void OnBallsPush(int ballIndex);
    /// Dialog yes callbacks.
    void buyPlayer(int uselessNumber);
    void buyAndSetBall(int inIndex);
    void setBall(int inIndex);
    void setBall(ballType inType, bool doPop);
    void eyes_completedAnim(movie& m, int);

    /// The trace's view of the store: rider, ball, strip x and wallet.
    nlohmann::json traceState() const;

    void update() override;

protected:
    void awake() override;

private:
    bool tablet() const { return aspect_ < 1.4f; }
    void layOut();
    void measureStrip();
    void cacheClipIds();
    void readStripNames();
    void showBallPicture(int i, bool on);
    void touchStep(const platform::Touch& t);
    /// Ball buttons against this touch at the strip's offset; true when one was chosen.
    bool tapBalls(const platform::Touch& t, bool logEach);
    void cull();
    void setStripX(float x);
    void traceButtons() const;

    float aspect_ = 16.0f / 9.0f;
    bool menuOn_ = false;
    std::array<int, maxBalls> ballTypes_{};
    std::array<int, maxBalls> ballPrices_{};
    std::array<int, playerTypeCount> riderClips_{}, blinkClips_{}, blinkDoubleClips_{}, priceClips_{};
    std::array<int, ballTypeCount> ballClips_{};
    int noneedClip_ = -1, unlockClip_ = -1;
    static inline storeMenu* _instance = nullptr;
};

}  // namespace game
