#pragma once
// The score screen, seen through the score camera: the local highscore table in
// four text columns (rank, name, distance, date), or a sign inviting the player
// to start playing while the table is empty; one button back to the title
// screen, which held for more than 5 s offers to mail the debug log; and a
// creature whose eyes blink now and then. Its frame step runs only while it is
// shown (and not while the dialog box asks over it). One live instance.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/SpriteRenderer.hpp"
#include "screens/spriteButton.hpp"

namespace platform {
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class movie;

class scoreMenu : public platform::Component {
public:
    static constexpr float kTabletBgScale = 0.8382186f;
    static constexpr float kMiddlePieceStretch = 1.015f;
    static constexpr float kBlinkStep = 0.016f;
    static constexpr const char* kEmptySign = "You don't have any\nlocal Scores yet.\nStart playing!";
    static constexpr const char* kRepairKey = "alreadyTriedToFixBadScore";

    ~scoreMenu() override;
    static scoreMenu* getInstance();
    /// The same without the error line (scenes without a score screen).
    static scoreMenu* findInstance();

    movie* blink = nullptr;
    platform::TextLabel* textRank = nullptr;
    platform::TextLabel* textName = nullptr;
    platform::TextLabel* textScore = nullptr;
    platform::TextLabel* textDate = nullptr;
    movie* main_sprite = nullptr;
    spriteButton main_button;
    platform::TextLabel* sign = nullptr;
    platform::Transform* root = nullptr;
    std::array<platform::Sprite, 3> iPhoneSprites{}, iPadSprites{};
    std::array<platform::SpriteRenderer*, 3> bgs{};
    float nextBlinkTime = 0.3f;
    int nextBlinkIndex = 0;
    /// true: a single blink, false: a double one.
    static constexpr std::array<bool, 16> double_blink_sequence = {true, true,  true, false, true,  true, false, true,
                                                                   true, false, true, true,  false, true, false, true};

    void setMenuState(bool offOn);
    void updateLocalScoresText();
    void showSign(std::string_view inText);
    void emptyTexts();
    /// YYYY-MM-DD of a date number (YYYYMMDDhhmmss).
    static std::string ulongDateToString(uint64_t date);
    /// The decimal number left-padded with "0" to digitCount characters (never cut).
    static std::string getStringFromInt(int number, int digitCount);
    void eyes_completedAnim(movie& m, int);

    /// True from setMenuState(true) to setMenuState(false), also while the
    /// dialog box has the frame step switched off.
    bool shown() const { return shown_; }
    /// The texts as shown: rank, name, distance, date and the sign ("" when hidden).
    nlohmann::json traceState() const;

    void update() override;

protected:
    void awake() override;

private:
    void leave();
    bool shown_ = false;
    // Column texts built here, reserved once for a full table.
    std::string rank_, name_, score_, date_;
    static inline scoreMenu* _instance = nullptr;
};

}  // namespace game
