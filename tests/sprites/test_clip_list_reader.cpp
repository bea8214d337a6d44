/*
 * Checks the way from clip list JSON to clip data, first with small lists written in the tests and
 * then with the lists in the source tree. A good text gives a list with defaults filled in; a bad
 * one gives an empty result and puts the reason into the caller's error string. The last test
 * sends the shipped lists through readClipList and, where the atlas has been baked, on through a
 * movieLibrary, whose createDefs must find a real image for each frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "sprites/clipListReader.hpp"
#include "sprites/movieLibrary.hpp"

namespace {

TEST(clipListReader, ReadsFramesRangesEventsAndDefaults) {
    std::string error;
    auto list = game::readClipList(R"({
      "jsonFile": "rider_json", "pixelsPerUnit": 200,
      "clips": [
        {"clipName": "jump", "imageFileName": "jump#", "frames": [3, 1, 2], "eventInts": [0, 5],
         "framesPerSeconds": 60},
        {"clipName": "idle", "imageFileName": "idle#", "frameRange": [4, 7]},
        {"clipName": "still", "imageFileName": "still"}
      ]})",
                                   error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->jsonFile, "rider_json");
    EXPECT_EQ(list->pixelsPerUnit, 200);
    ASSERT_EQ(list->clips.size(), 3u);
    EXPECT_EQ(list->clips[0].frames, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(list->clips[0].eventInts, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(list->clips[0].framesPerSeconds, 60);
    // A frameRange includes both ends: [4, 7] becomes the four frames 4, 5, 6 and 7. This clip
    // gives no framesPerSeconds, so the next check sees the default of 30.
    EXPECT_EQ(list->clips[1].frames, (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(list->clips[1].framesPerSeconds, 30);
    EXPECT_TRUE(list->clips[2].frames.empty());  // setDefs makes it frame 0

    auto bare = game::readClipList(R"({"jsonFile": "x", "clips": []})", error);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->pixelsPerUnit, 240);
}

TEST(clipListReader, RejectsMalformedListsWithTheReason) {
    struct row {
        const char* text;
        const char* reason;
    };
    // Each reason is a part of the message that must appear, so the wording around it may change.
    // Clip indices in the messages count from 0. A backwards range such as [3, 1] and a huge one
    // such as [0, 99999999] are both refused, as is a clip that gives frames and frameRange
    // together.
    const row rows[] = {
        {"{", "not a JSON object"},
        {R"({"clips": []})", "jsonFile"},
        {R"({"jsonFile": "a", "pixelsPerUnit": 0, "clips": []})", "pixelsPerUnit"},
        {R"({"jsonFile": "a", "pixelsPerUnit": 2.5, "clips": []})", "pixelsPerUnit"},
        {R"({"jsonFile": "a", "clips": {}})", "clips"},
        {R"({"jsonFile": "a", "clips": [{"imageFileName": "a#"}]})", "clip 0 has no \"clipName\""},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#"}, {"clipName": "b"}]})",
         "clip 1 has no \"imageFileName\""},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "frames": [1, 1.5]}]})",
         "clip 0 has a \"frames\""},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "frameRange": [3, 1]}]})",
         "clip 0 has a \"frameRange\""},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "frameRange": [0, 99999999]}]})",
         "clip 0 has a \"frameRange\""},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "frames": [0],
            "frameRange": [0, 1]}]})",
         "both"},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "framesPerSeconds": 0}]})",
         "framesPerSeconds"},
        {R"({"jsonFile": "a", "clips": [{"clipName": "a", "imageFileName": "a#", "eventInts": "1"}]})", "eventInts"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::string error;
        EXPECT_FALSE(game::readClipList(r.text, error));
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
}

// Every clip list the game ships must read cleanly, and every image it names
// must be in its atlas once that atlas is baked.
TEST(clipListReader, ShippedClipListsReadAndMatchTheirAtlases) {
    // The lists come from the source tree and the atlases from the built asset directory, so one
    // can be there without the other.
    const std::filesystem::path dir = std::filesystem::path(BALL_SOURCE_DIR) / "assets" / "clips";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no clip lists in " << dir;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        auto text = platform::readFile(entry.path());
        ASSERT_TRUE(text);
        std::string error;
        auto list = game::readClipList(*text, error);
        ASSERT_TRUE(list) << error;
        EXPECT_FALSE(list->clips.empty());
        ++seen;

        const auto baked = std::filesystem::path(BALL_ASSET_DIR) / "text" / (list->jsonFile + ".json");
        // The list itself has been checked by now, so a tree without baked atlases still tests the
        // reading and leaves out just the image lookup.
        if (!std::filesystem::is_regular_file(baked)) continue;
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Scene scene("clips");
        auto& lib = scene.createObject("library").addComponent<game::movieLibrary>();
        ASSERT_TRUE(lib.loadFromText(*text, entry.path().filename().string()));
        lib.createDefs(false);
        for (const auto& clip : lib.clips)
            for (const auto& def : clip.defs)
                EXPECT_FALSE(def.isPlaceholder) << clip.clipName << ": " << def.nameForDebug;
    }
    // A directory that exists but holds no .json file counts as skipped, not passed, since the
    // loop above checked nothing.
    if (seen == 0) GTEST_SKIP() << "no clip lists in " << dir;
}

}  // namespace
