// Art decoded at launch: the splash first, the largest next, and none of the
// backgrounds drawn only on screens of the other shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/LaunchArt.hpp"
#include "platform/ScreenFit.hpp"

using namespace platform;

namespace {

// Keeps the order of the files, so comparing the result checks the sequence as well as the
// selection.
std::vector<std::string> stems(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.stem().string());
    return out;
}

}  // namespace

TEST(LaunchArt, EachWindowShapeDecodesOnlyItsOwnBackgrounds) {
    // The listing is deliberately out of size order. After the splash, which leads although it has
    // only 100 bytes, the expected order is by falling size: on a phone 4000, 2300, 1600, 900, 50.
    // The bare ipad.png stays in both lists because its name has nothing before the shape.
    const std::vector<std::pair<std::filesystem::path, std::uintmax_t>> folder = {
        {"art/items_json.png", 4000},      {"art/main_bg_ipad.png", 2200},  {"art/main_bg_iphone.png", 2300},
        {"art/splash_title.png", 100},     {"art/store_bg_ipad.png", 1700}, {"art/store_bg_iphone.png", 1600},
        {"art/scores_bg_iphone.png", 900}, {"art/scores_bg_ipad.png", 800}, {"art/ipad.png", 50},
    };
    const std::vector<std::string> phone = {"splash_title",    "items_json",       "main_bg_iphone",
                                            "store_bg_iphone", "scores_bg_iphone", "ipad"};
    const std::vector<std::string> tablet = {"splash_title",  "items_json",     "main_bg_ipad",
                                             "store_bg_ipad", "scores_bg_ipad", "ipad"};
    struct Case {
        int windowW, windowH;
        // A reference, so the phone and tablet lists must be declared before the cases and outlive
        // them.
        const std::vector<std::string>& expected;
    } cases[] = {
        {1280, 720, phone},    // 16:9
        {2340, 1080, phone},   // the widest phones
        {960, 640, phone},     // 3:2 is laid out with the phone pictures
        {1024, 768, tablet},   // 4:3
        {1080, 1350, tablet},  // portrait: the landscape view at the narrowest aspect, letterboxed
        {2000, 1080, phone},
    };
    for (const Case& c : cases) {
        // The shape is judged from the game area, not from the raw window. That is how a portrait
        // window of 1080 x 1350 ends up with the tablet pictures.
        const Size game = landscapeGameSize(c.windowW, c.windowH);
        EXPECT_EQ(stems(launchArtOrder(folder, game.width, game.height)), c.expected)
            << c.windowW << "x" << c.windowH << " (game " << game.width << "x" << game.height << ")";
    }
}

TEST(LaunchArt, OnlyASuffixAfterANameMarksAShape) {
    struct Case {
        const char* stem;
        bool otherOnPhone, otherOnTablet;
    } cases[] = {
        {"main_bg_ipad", true, false}, {"scores_bg_iphone", false, true}, {"ipad", false, false},
        {"_ipad", false, false},       {"ipad_bg", false, false},         {"iphone_ipad", true, false},
        {"items_json", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(artOfOtherShape(c.stem, 1280, 720), c.otherOnPhone) << c.stem;
        EXPECT_EQ(artOfOtherShape(c.stem, 1024, 768), c.otherOnTablet) << c.stem;
    }
    // A window without a size counts as a phone, so the zero height must not upset the aspect
    // test.
    EXPECT_FALSE(tabletShape(0, 0));
}

// The first screen's pictures come right after the splash's and are all the
// first switch waits for; deferred ones are not decoded at launch.
TEST(LaunchArt, ThePlanPutsTheFirstScreenFirstAndLeavesTheDeferredOut) {
    const std::vector<std::pair<std::filesystem::path, std::uintmax_t>> folder = {
        {"art/items_json.png", 4000},   {"art/main_bg_iphone.png", 2300}, {"art/store_json.png", 3000},
        {"art/splash_title.png", 100},  {"art/menus_json.png", 200},      {"art/instructions_json.png", 900},
        {"art/main_bg_ipad.png", 2200},
    };
    struct Case {
        platform::LaunchArtPlan plan;
        // In each plan the first list names the first screen's pictures and the second the
        // deferred ones. Case one lists menus_json first, yet main_bg_iphone leads the group
        // because it is larger (2300 against 200), and the iPad background drops out at 1280 x
        // 720. Case two names no first screen and defers even the splash; everything left is then
        // waited for.
        std::vector<std::string> order, wait;
    } cases[] = {
        {{{"menus_json", "main_bg_iphone", "main_bg_ipad"}, {}},
         {"splash_title", "main_bg_iphone", "menus_json", "items_json", "store_json", "instructions_json"},
         {"splash_title", "main_bg_iphone", "menus_json"}},
        {{{}, {"splash_title", "menus_json", "main_bg_iphone", "main_bg_ipad", "store_json"}},
         {"items_json", "instructions_json"},
         {"items_json", "instructions_json"}},
    };
    for (const Case& c : cases) {
        const auto order = launchArtOrder(folder, 1280, 720, c.plan);
        EXPECT_EQ(stems(order), c.order);
        // The wait list is worked out from the finished order, so pictures already dropped for
        // their shape or deferred cannot be waited for.
        EXPECT_EQ(launchWaitNames(order, c.plan), c.wait);
    }
}
