/*
 * Checks how movieClip steps a play head and turns frame numbers into sprite definitions, and how
 * movieLibrary generates, prepares and loads a list of clips. An atlas is registered through the
 * fixture first, because definitions are looked up by image name in the current atlas. The clip
 * test that needs one selects it with packerSpriteDef::setFileName, while the library tests name
 * it in jsonFile and leave the rest to createDefs. The last test reads clip lists from files it
 * writes itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "atlasFixture.hpp"
#include "platform/Scene.hpp"
#include "sprites/movieClip.hpp"
#include "sprites/movieLibrary.hpp"

using game::movieClip;
using game::movieLibrary;
using game::playMode;

namespace {

// increment needs no sprite definitions, so the frame numbers stay zero and just their count
// matters. framesPadding, which setDefs would otherwise compute, is set directly.
movieClip clipOf(int frameCount, float padding) {
    movieClip c;
    c.frames.resize(size_t(frameCount));
    c.framesPadding = padding;
    return c;
}

TEST(movieClip, IncrementMovesThePlayHeadPerMode) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct row {
        const char* what;
        playMode mode;
        int frames;
        float padding, head, expected;
        bool finished;
    };
    // Repeat wraps at the frame count and keeps the excess: with 3 frames, 2.5 + 0.75 = 3.25
    // becomes 0.25. Once ends when the sum reaches the count and leaves the larger of the old head
    // and the last index: with 4 frames, 2.5 + 2 gives 3, yet 3.5 + 0.5 stays at 3.5. onceRev
    // mirrors this at zero: 0.25 - 0.5 gives 0, while -1 stays -1.
    const row rows[] = {
        {"repeat advances", playMode::repeat, 3, 0.5f, 1.0f, 1.5f, false},
        {"repeat wraps with the remainder", playMode::repeat, 3, 0.5f, 2.5f, 0.0f, false},
        {"repeat keeps a fractional remainder", playMode::repeat, 3, 0.75f, 2.5f, 0.25f, false},
        {"once advances", playMode::once, 4, 0.5f, 3.0f, 3.5f, false},
        {"once past the end finishes in place", playMode::once, 4, 0.5f, 3.5f, 3.5f, true},
        {"once at the end is held there", playMode::once, 4, 1.0f, 3.0f, 3.0f, true},
        {"once overshooting is held at the end", playMode::once, 4, 2.0f, 2.5f, 3.0f, true},
        {"onceRev steps back", playMode::onceRev, 4, 0.5f, 3.0f, 2.5f, false},
        {"onceRev below zero is held at 0", playMode::onceRev, 4, 0.5f, 0.25f, 0.0f, true},
        {"onceRev from 0 by a full frame finishes", playMode::onceRev, 4, 1.0f, 0.0f, 0.0f, true},
        {"onceRev already negative finishes in place", playMode::onceRev, 4, 1.0f, -1.0f, -1.0f, true},
        {"still holds", playMode::still, 4, 1.0f, 2.0f, 2.0f, false},
        {"pingPongOnce holds", playMode::pingPongOnce, 4, 1.0f, 2.0f, 2.0f, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        movieClip c = clipOf(r.frames, r.padding);
        float f = r.head;
        EXPECT_EQ(c.increment(f, r.mode), r.finished);
        EXPECT_FLOAT_EQ(f, r.expected);
    }
    // NaN fails every ordered comparison, so a plain "past the end" test would not fire and the
    // clip would never finish. The head's value afterwards is left open.
    for (playMode m : {playMode::once, playMode::onceRev}) {
        movieClip c = clipOf(4, 1);
        float f = nan;
        EXPECT_TRUE(c.increment(f, m)) << "a lost play head ends the clip";
    }
}

TEST(movieClip, SetDefsBuildsOneDefinitionPerFrameAndTheSpeed) {
    fixture::scope s;
    fixture::addAtlas("clips", 256, 256,
                      {{.name = "run3", .x = 0, .w = 20, .h = 20},
                       {.name = "run7", .x = 20, .w = 40, .h = 20},
                       {.name = "solo", .x = 60, .w = 10, .h = 10}});
    // The atlas has to be current before setDefs runs; its 100 pixels per unit also scale the
    // radius checked below.
    ASSERT_TRUE(game::packerSpriteDef::setFileName("clips", 100));

    movieClip run;
    run.imageFileName = "run#";
    // Each number replaces the # of the pattern, in the order listed. The repeated 7 gets a
    // definition of its own, so defs stays parallel to frames.
    run.frames = {7, 3, 7};
    run.framesPerSeconds = 45;
    // Passed by reference as a running maximum: half of 40 pixels at 100 per unit is 0.2, which
    // replaces 0.05.
    float biggest = 0.05f;
    run.setDefs(biggest);
    ASSERT_EQ(run.defs.size(), 3u);
    EXPECT_EQ(run.defs[0].nameForDebug, "run7");
    EXPECT_EQ(run.defs[1].nameForDebug, "run3");
    EXPECT_FLOAT_EQ(biggest, 0.2f);  // run7's 40-pixel side
    // 45 / 60 = 0.75, the distance increment moves the head per call.
    EXPECT_FLOAT_EQ(run.framesPadding, 0.75f);

    movieClip solo;
    solo.imageFileName = "solo";
    // Without a # and without listed frames, the name is used as it stands and setDefs fills in
    // the single frame 0.
    solo.setDefs();
    EXPECT_EQ(solo.frames, std::vector<int32_t>{0});
    ASSERT_EQ(solo.defs.size(), 1u);
    EXPECT_EQ(solo.defs[0].nameForDebug, "solo");
    EXPECT_FLOAT_EQ(solo.framesPadding, 0.5f);
}

class movieLibraryTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the scene goes before the fixture scope. lib
    // refers to a component of that scene and must not be used after it.
    fixture::scope s;
    platform::Scene scene{"test"};
    movieLibrary& lib = scene.createObject("library").addComponent<movieLibrary>();
};

TEST_F(movieLibraryTest, GeneratesClipsFromNumberedImageNames) {
    fixture::addAtlas("gen", 256, 256,
                      {{.name = "ball1", .w = 8, .h = 8},
                       {.name = "ball2", .w = 8, .h = 8},
                       {.name = "ball3", .w = 8, .h = 8},
                       {.name = "shadow", .w = 8, .h = 8},
                       {.name = "star10", .w = 8, .h = 8},
                       {.name = "star2", .w = 8, .h = 8}});
    lib.jsonFile = "gen";
    // With true, clips come from the image names: trailing digits become frame numbers and the
    // rest plus # the pattern. A name without digits gives a clip with the single frame 0.
    lib.createDefs(true);
    ASSERT_EQ(lib.clips.size(), 3u);
    struct expected {
        const char *name, *pattern;
        std::vector<int32_t> frames;
    };
    // Frames sort as numbers, not as text: star10 precedes star2 in the atlas, yet the clip holds
    // 2, then 10.
    const expected want[] = {{"ball", "ball#", {1, 2, 3}}, {"shadow", "shadow", {0}}, {"star", "star#", {2, 10}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(lib.clips[i].clipName, want[i].name);
        EXPECT_EQ(lib.clips[i].imageFileName, want[i].pattern);
        EXPECT_EQ(lib.clips[i].frames, want[i].frames);
        EXPECT_EQ(lib.clips[i].defs.size(), want[i].frames.size());
        EXPECT_TRUE(lib.clips[i].eventInts.empty());
    }
    EXPECT_EQ(lib.clips[2].defs[1].nameForDebug, "star10");
    EXPECT_FALSE(platform::Log::capturedContains("does not exist"));
}

TEST_F(movieLibraryTest, GenerationKeepsListedClipsAndSkipsTheirPatterns) {
    fixture::addAtlas(
        "gen", 256, 256,
        {{.name = "ball1", .w = 8, .h = 8}, {.name = "ball2", .w = 8, .h = 8}, {.name = "shadow", .w = 8, .h = 8}});
    movieClip listed;
    listed.clipName = "roll";
    // Generation compares patterns, not clip names: "roll" already covers ball#, so no "ball" clip
    // is added and its reversed frame order survives.
    listed.imageFileName = "ball#";
    listed.frames = {2, 1};
    lib.clips.push_back(listed);
    lib.jsonFile = "gen";
    lib.createDefs(true);
    ASSERT_EQ(lib.clips.size(), 2u);
    EXPECT_EQ(lib.clips[0].clipName, "roll");
    EXPECT_EQ(lib.clips[0].frames, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(lib.clips[1].clipName, "shadow");
}

TEST_F(movieLibraryTest, CreateDefsRunsOnceAndReportsTheBiggestRadius) {
    fixture::addAtlas("lib", 256, 256, {{.name = "tiny0", .w = 4, .h = 4}, {.name = "big0", .w = 96, .h = 48}});
    movieClip tiny;
    tiny.clipName = "tiny";
    tiny.imageFileName = "tiny#";
    lib.clips.push_back(tiny);
    lib.jsonFile = "lib";
    lib.pixelsPerUnit = 240;
    // Only tiny images: the radius starts at 0.05.
    EXPECT_FLOAT_EQ(lib.createDefs(false), 0.05f);
    EXPECT_TRUE(lib.isInitialized);

    movieClip big;
    big.clipName = "big";
    big.imageFileName = "big#";
    lib.clips.push_back(big);
    EXPECT_FLOAT_EQ(lib.createDefs(false), 0.05f) << "initialised libraries answer at once";
    // The empty defs show that the second call did no work for the added clip.
    EXPECT_TRUE(lib.clips[1].defs.empty());

    // Clearing the flag makes the next call build all definitions again, now including the
    // 96-pixel image.
    lib.isInitialized = false;
    EXPECT_FLOAT_EQ(lib.createDefs(false), 48.0f / 240.0f);
    EXPECT_EQ(lib.getIndexByName("big"), 1);
    EXPECT_EQ(lib.getIndexByName("none"), -1);
    EXPECT_EQ(lib.getNameByIndex(0), "tiny");
    EXPECT_EQ(lib.getNameByIndex(7), "");
}

TEST_F(movieLibraryTest, LoadsItsClipListFromTheAssetFolder) {
    const auto dir = std::filesystem::path(BALL_BINARY_DIR) / "test_sprites_assets";
    std::filesystem::create_directories(dir / "clips");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Both ends of frameRange are included.
    std::ofstream(dir / "clips" / "hero.json") << R"({"jsonFile": "hero_json", "pixelsPerUnit": 120,
              "clips": [{"clipName": "walk", "imageFileName": "walk#", "frameRange": [0, 2]}]})";
    // This is valid JSON with a number as clipName, so the check of the clip entries has to reject
    // it, not the parser.
    std::ofstream(dir / "clips" / "broken.json") << R"({"jsonFile": "hero_json", "clips": [{"clipName": 3}]})";
    const auto previous = platform::Resources::assetDir();
    platform::Resources::setAssetDir(dir);

    ASSERT_TRUE(lib.loadFromFile("hero"));
    EXPECT_EQ(lib.jsonFile, "hero_json");
    EXPECT_EQ(lib.pixelsPerUnit, 120);
    ASSERT_EQ(lib.clips.size(), 1u);
    EXPECT_EQ(lib.clips[0].frames, (std::vector<int32_t>{0, 1, 2}));

    // A missing or malformed list is reported and leaves the library as it was.
    EXPECT_FALSE(lib.loadFromFile("absent"));
    EXPECT_TRUE(platform::Log::capturedContains("clip list absent does not exist"));
    EXPECT_FALSE(lib.loadFromFile("broken"));
    EXPECT_TRUE(platform::Log::capturedContains("clip list broken: clip 0 has no \"clipName\" string"));
    EXPECT_EQ(lib.jsonFile, "hero_json");
    EXPECT_EQ(lib.clips.size(), 1u);
    platform::Resources::setAssetDir(previous);
}

}  // namespace
