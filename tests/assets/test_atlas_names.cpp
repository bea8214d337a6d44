// The baked atlases hold every image the game looks up, laid out as the drawing code
// expects (fixed widths, cut strips, equal tile heights, exact item series).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "sprites/atlasJson.hpp"
#include "sprites/clipListReader.hpp"

namespace {

namespace fs = std::filesystem;
using Json = game::atlasJson;

// Reads the bytes unchanged in binary mode. A file that can't be opened gives an empty string
// rather than an error, so a missing file shows up later, when its text is parsed.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses each atlas once per process and shares it among the tests. Callers may hold several of
// these references at once, because inserting into a std::map does not move the entries already
// there.
const Json& atlas(const std::string& name) {
    static std::map<std::string, Json> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const fs::path p = fs::path(BALL_ASSET_DIR) / "text" / (name + ".json");
        // The last argument turns parse exceptions off, so bad or empty text comes back as a
        // discarded value. It is stored as an empty object, which has no "frames", and the tests'
        // checks for that key then report the atlas by name.
        Json j = Json::parse(readText(p), nullptr, false);
        if (j.is_discarded()) j = Json::object();
        it = cache.emplace(name, std::move(j)).first;
    }
    return it->second;
}

// The entry the game finds for `name`: "name.tif" first, then "name".
const Json* lookup(const Json& a, const std::string& name) {
    // The atlas is const here, and reading a missing key through a const operator[] is not
    // allowed, so each key is tested with contains() first. The returned pointer points into the
    // cached atlas and null means the image is not there.
    if (!a.contains("frames")) return nullptr;
    const Json& f = a["frames"];
    if (f.contains(name + ".tif")) return &f[name + ".tif"];
    if (f.contains(name)) return &f[name];
    return nullptr;
}

// A numbered run of image names or one plain name. {"floor_left", 3} stands for floor_left0 to
// floor_left2, {"spikes", 0} for spikes alone, and the empty prefix with 10 for the digits 0 to 9.
struct Series {
    const char* prefix;
    int count;  // 0: the prefix itself is the name
};

// Keeps the order of the list. A count of 0 adds the prefix once and skips the inner loop, so a
// series yields either the bare name or the numbered ones, not both.
std::vector<std::string> expand(const std::vector<Series>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) {
        if (s.count == 0) out.emplace_back(s.prefix);
        for (int i = 0; i < s.count; ++i) out.push_back(s.prefix + std::to_string(i));
    }
    return out;
}

struct RequiredAtlas {
    const char* atlas;
    std::vector<Series> names;
};

// The order of the entries matters: ItemSeriesAreExactCentredAndEqual takes the item series from
// index 1, so a new atlas belongs after the existing ones.
const std::vector<RequiredAtlas>& required() {
    static const std::vector<RequiredAtlas> r = {
        {"blocks_json",
         {{"floor_left", 3},
          {"floor_tile", 3},
          {"arcube_left", 3},
          {"arcube_tile", 2},
          {"aircube_right", 3},
          {"airBlock_edgeA", 0},
          {"airBlock_edgeB", 0},
          {"airBlock_edgeC", 0},
          {"airBlock_edgeD", 0},
          {"airBlockDrop_edgeA", 0},
          {"airBlockDrop_edgeB", 0},
          {"airBlockDrop_edgeC", 0},
          {"airBlockDrop_edgeD", 0},
          {"airBlock_middle", 0},
          {"airBlockDrop_middle", 0},
          {"cloud", 5}}},
        {"items_json",
         {{"item_coins", 25},
          {"item_bigcoins", 25},
          {"item_giantcoins", 25},
          {"item_magnet", 35},
          {"item_copter", 35},
          {"item_metal", 35},
          {"item_heart", 35}}},
        {"player_json", {{"spikes", 0}, {"", 10}, {"dot", 0}, {"unit_cm", 0}}},
    };
    return r;
}

// Reads one number from a nested object of an atlas entry, such as frame.w. Both keys must exist,
// since the entry is const and nothing is checked here.
long long num(const Json& e, const char* obj, const char* key) { return e[obj][key].get<long long>(); }

TEST(AtlasNames, EveryImageTheGameLooksUpExists) {
    for (const auto& req : required()) {
        const Json& a = atlas(req.atlas);
        ASSERT_TRUE(a.contains("frames")) << req.atlas << " was not baked into " << BALL_ASSET_DIR;
        for (const auto& name : expand(req.names)) {
            EXPECT_TRUE(lookup(a, name)) << "image " << name << " missing from " << req.atlas;
            // lookup() returns the ".tif" entry when both forms exist, so the plain one would be
            // hidden and changes to it would have no effect.
            EXPECT_FALSE(a["frames"].contains(name) && a["frames"].contains(name + ".tif"))
                << name << " exists in both forms in " << req.atlas;
        }
    }
}

TEST(AtlasNames, CutTableAtlasesAre2048Wide) {
    for (const char* name : {"blocks_json", "player_json"})
        EXPECT_EQ(atlas(name)["meta"]["size"]["w"].get<long long>(), 2048) << name;
}

// The sky tile is drawn repeated, which GLES 2 does only for power-of-two textures;
// the baker cuts other textures to their pictures.
TEST(AtlasNames, TheRepeatedSkyTileHasPowerOfTwoSides) {
    const Json& a = atlas("scenery_background");
    // The size in meta is multiplied by the scale to get real texels, and an atlas without a scale
    // counts as 1. The power-of-two rule applies to that product, not to the size as written.
    const long long scale = a["meta"].value("scale", 1LL);
    for (const char* side : {"w", "h"}) {
        const long long texels = a["meta"]["size"][side].get<long long>() * scale;
        EXPECT_GT(texels, 0) << side;
        // A power of two has a single bit set, so clearing its lowest set bit leaves 0: 2048 &
        // 2047 is 0, while 1000 & 999 is 992. Zero would also pass, which is why the size is first
        // required to be above 0.
        EXPECT_EQ(texels & (texels - 1), 0) << side << " = " << texels;
    }
}

TEST(AtlasNames, CutStripsAreUnrotatedAndWideEnough) {
    // minExclusive is a column that must lie inside the picture. For the air block middles it is
    // 1930, the last joint in the air block rules: cuts are joint / width, so at a width of 1930
    // that joint would already be 1.0 and coincide with the whole-image cut.
    struct Strip {
        const char* atlas;
        const char* name;
        long long minExclusive;
    };
    for (const Strip s : {Strip{"player_json", "spikes", 1970}, Strip{"blocks_json", "airBlock_middle", 1930},
                          Strip{"blocks_json", "airBlockDrop_middle", 1930}}) {
        const Json* e = lookup(atlas(s.atlas), s.name);
        // A fatal check, because the lines below dereference the pointer. The same pattern guards
        // the other lookups in these tests.
        ASSERT_TRUE(e) << s.name;
        EXPECT_FALSE((*e)["rotated"].get<bool>()) << s.name;
        EXPECT_GT(num(*e, "frame", "w"), s.minExclusive) << s.name;
        EXPECT_LE(num(*e, "frame", "w"), 2048) << s.name;
        // Trimming would remove columns at the sides and shift every joint, so a fraction of the
        // width would no longer land where the art expects it.
        EXPECT_EQ(num(*e, "frame", "w"), num(*e, "sourceSize", "w")) << s.name << " must not be trimmed";
    }
    const Json& blocks = atlas("blocks_json");
    const Json* mid = lookup(blocks, "airBlock_middle");
    const Json* drop = lookup(blocks, "airBlockDrop_middle");
    ASSERT_TRUE(mid && drop);
    // With equal sizes, one cut fraction ends at the same column in the normal and the drop
    // picture.
    EXPECT_EQ(num(*mid, "frame", "w"), num(*drop, "frame", "w"));
    EXPECT_EQ(num(*mid, "frame", "h"), num(*drop, "frame", "h"));
}

// Tiles of one class are drawn at the height of its first middle tile; ground tiles sit
// on the texture's bottom edge so sampling below them repeats their earth.
TEST(AtlasNames, TilesOfAClassShareTheirHeight) {
    const Json& a = atlas("blocks_json");
    struct Group {
        const char* reference;
        std::vector<std::string> members;
    };
    // Each group names the tile whose height the others must match. In the first two the reference
    // is also a member and is compared with itself; the air block edges are measured against the
    // middle piece instead.
    const Group groups[] = {
        {"floor_tile0", expand({{"floor_left", 3}, {"floor_tile", 3}})},
        {"arcube_tile0", expand({{"arcube_left", 3}, {"arcube_tile", 2}, {"aircube_right", 3}})},
        {"airBlock_middle", expand({{"airBlock_edgeA", 0},
                                    {"airBlock_edgeB", 0},
                                    {"airBlock_edgeC", 0},
                                    {"airBlock_edgeD", 0},
                                    {"airBlockDrop_edgeA", 0},
                                    {"airBlockDrop_edgeB", 0},
                                    {"airBlockDrop_edgeC", 0},
                                    {"airBlockDrop_edgeD", 0}})},
    };
    const long long texH = a["meta"]["size"]["h"].get<long long>();
    for (const auto& g : groups) {
        const Json* ref = lookup(a, g.reference);
        ASSERT_TRUE(ref) << g.reference;
        for (const auto& m : g.members) {
            const Json* e = lookup(a, m);
            ASSERT_TRUE(e) << m;
            EXPECT_EQ(num(*e, "spriteSourceSize", "h"), num(*ref, "spriteSourceSize", "h"))
                << m << " vs " << g.reference;
        }
    }
    // Frame positions count from the top, so y + h is the tile's lower edge. In a texture 1024
    // high, a tile 200 high has to start at y = 824. A rotated tile is refused first, as its
    // stored lower edge would not be the bottom of its picture.
    for (const auto& m : expand({{"floor_left", 3}, {"floor_tile", 3}})) {
        const Json* e = lookup(a, m);
        ASSERT_TRUE(e) << m;
        EXPECT_FALSE((*e)["rotated"].get<bool>()) << m;
        EXPECT_EQ(num(*e, "frame", "y") + num(*e, "frame", "h"), texH) << m << " is not on the bottom edge";
    }
}

// Item frame counts come from prefix matches, so each series must be exact; the hit
// radius comes from the canvas, so every frame shares it and is centred.
TEST(AtlasNames, ItemSeriesAreExactCentredAndEqual) {
    const Json& a = atlas("items_json");
    ASSERT_TRUE(a.contains("frames"));
    for (const auto& s : required()[1].names) {
        // Counts names that begin with the prefix, so item_bigcoins0 is not taken for item_coins.
        // Together with the lookups below this rules out both gaps and extras: a stray
        // item_coins25 would make 26 matches instead of 25.
        int matches = 0;
        for (const auto& [name, e] : a["frames"].items())
            if (name.rfind(s.prefix, 0) == 0) ++matches;
        EXPECT_EQ(matches, s.count) << s.prefix;
        const Json* first = lookup(a, std::string(s.prefix) + "0");
        ASSERT_TRUE(first) << s.prefix;
        for (const auto& name : expand({s})) {
            const Json* e = lookup(a, name);
            ASSERT_TRUE(e) << name;
            EXPECT_FLOAT_EQ((*e)["pivot"]["x"].get<float>(), 0.5f) << name;
            EXPECT_FLOAT_EQ((*e)["pivot"]["y"].get<float>(), 0.5f) << name;
            EXPECT_EQ((*e)["sourceSize"], (*first)["sourceSize"]) << name;
        }
    }
}

TEST(AtlasNames, DigitsAreUntrimmedOnOneCanvas) {
    const Json& a = atlas("player_json");
    const Json* zero = lookup(a, "0");
    ASSERT_TRUE(zero);
    // An untrimmed picture starts at 0,0 of its canvas and fills it. Since the canvas is also the
    // same for all ten, digits can be swapped without a shift in position or width.
    for (int d = 0; d < 10; ++d) {
        const Json* e = lookup(a, std::to_string(d));
        ASSERT_TRUE(e) << d;
        EXPECT_EQ((*e)["sourceSize"], (*zero)["sourceSize"]) << d;
        EXPECT_EQ(num(*e, "spriteSourceSize", "x"), 0) << d;
        EXPECT_EQ(num(*e, "spriteSourceSize", "y"), 0) << d;
        EXPECT_EQ(num(*e, "spriteSourceSize", "w"), num(*e, "sourceSize", "w")) << d;
        EXPECT_EQ(num(*e, "spriteSourceSize", "h"), num(*e, "sourceSize", "h")) << d;
    }
}

// Every image a shipped clip list names exists in the atlas that list points to.
TEST(AtlasNames, EveryClipFrameExists) {
    const fs::path dir = fs::path(BALL_ASSET_DIR) / "clips";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int lists = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        if (file.path().extension() != ".json") continue;
        ++lists;
        std::string error;
        auto list = game::readClipList(readText(file.path()), error);
        ASSERT_TRUE(list) << file.path() << ": " << error;
        const Json& a = atlas(list->jsonFile);
        ASSERT_TRUE(a.contains("frames"))
            << file.path() << " names atlas " << list->jsonFile << ", which was not baked";
        for (const auto& clip : list->clips) {
            // A clip with no frame list is treated as the single frame 0, so its one image is
            // still checked. The other clip tests use the same rule.
            std::vector<int32_t> frames = clip.frames.empty() ? std::vector<int32_t>{0} : clip.frames;
            for (int32_t f : frames)
                EXPECT_TRUE(lookup(a, clip.imageNameOf(f)))
                    << file.path().filename() << " clip " << clip.clipName << ": image " << clip.imageNameOf(f)
                    << " missing from " << list->jsonFile;
        }
    }
    // With no lists in the folder the loop would check nothing and the test would pass, so at
    // least one is required.
    EXPECT_GT(lists, 0) << "no clip lists in " << dir;
}

// The player plays these clips by name; a missing one would leave the ball, rider or an
// effect disabled. Frames of one clip share canvas and pivot so the picture does not jump,
// the roll cycle's event sits where a frame step reports it, and the trail outlasts its fade.
TEST(AtlasNames, EveryClipThePlayerPlaysIsListedAndPlayable) {
    std::vector<std::string> balls;
    // Gives 24 names, ballA to ballX. The magnet variants added next exist for only three of them.
    for (char c = 'A'; c <= 'X'; ++c) balls.push_back(std::string("ball") + c);
    balls.insert(balls.end(), {"ballA_magnet", "ballH_magnet", "ballJ_magnet"});
    std::vector<std::string> riders;
    for (const char* r : {"playerA", "playerB", "playerD"})
        for (const char* c : {"_cycle", "_hit", "_copter", "_blink"}) riders.push_back(std::string(r) + c);
    riders.insert(riders.end(), {"playerC_cycle", "playerC_cycle_magnet", "playerC_kill", "playerC_kill_magnet",
                                 "playerC_item", "playerC_item_kill"});
    const std::vector<std::string> effects = {"effects_land",
                                              "effects_jump",
                                              "effects_djump",
                                              "effects_trail",
                                              "effects_magnet",
                                              "effects_copter",
                                              "0",
                                              "1",
                                              "2",
                                              "3"};
    const std::pair<const char*, const std::vector<std::string>*> libraries[] = {
        {"ball", &balls}, {"rider", &riders}, {"effects", &effects}};

    for (const auto& [library, names] : libraries) {
        const fs::path file = fs::path(BALL_ASSET_DIR) / "clips" / (std::string(library) + ".json");
        std::string error;
        auto list = game::readClipList(readText(file), error);
        ASSERT_TRUE(list) << file << ": " << error;
        const Json& a = atlas(list->jsonFile);
        ASSERT_TRUE(a.contains("frames")) << list->jsonFile;
        for (const auto& name : *names) {
            // Clips are matched by their exact name, and the first match is the one examined. The
            // assertion after it must stop the test, because the end iterator can't be
            // dereferenced.
            auto clip = std::find_if(list->clips.begin(), list->clips.end(),
                                     [&](const game::movieClip& c) { return c.clipName == name; });
            ASSERT_NE(clip, list->clips.end()) << "clip " << name << " missing from " << file.filename();
            const std::vector<int32_t> frames = clip->frames.empty() ? std::vector<int32_t>{0} : clip->frames;
            const Json* first = lookup(a, clip->imageNameOf(frames[0]));
            ASSERT_TRUE(first) << name;
            for (int32_t f : frames) {
                const Json* e = lookup(a, clip->imageNameOf(f));
                ASSERT_TRUE(e) << name << " frame " << f;
                EXPECT_EQ((*e)["sourceSize"], (*first)["sourceSize"]) << name << " frame " << f;
                EXPECT_EQ((*e)["pivot"], (*first)["pivot"]) << name << " frame " << f;
            }
            // This selects the cycles of playerA, playerB and playerD: playerC_cycle is excluded
            // by name, and playerC_cycle_magnet does not end in "_cycle".
            if (name.ends_with("_cycle") && name != "playerC_cycle") {
                // Play shows position 1 or later first, so an event at 0 would never be reported.
                auto at = std::find(clip->eventInts.begin(), clip->eventInts.end(), 1);
                ASSERT_NE(at, clip->eventInts.end()) << name << " has no frame event 1";
                EXPECT_GE(at - clip->eventInts.begin(), 1) << name;
                // The event list and the frame list are separate, so the event's position must
                // also be a frame that exists. With 8 frames, positions 1 to 7 pass.
                EXPECT_LT(at - clip->eventInts.begin(), static_cast<std::ptrdiff_t>(frames.size())) << name;
                EXPECT_LE(clip->framesPerSeconds, 60) << name << " would skip frames and maybe its event";
            }
            if (name == "effects_trail") {
                // Frames divided by frames per second is the playing time: 42 frames at 30 last
                // 1.4 seconds. The casts matter, as whole-number division would turn that into 1.
                EXPECT_GE(static_cast<float>(frames.size()) / static_cast<float>(clip->framesPerSeconds), 1.3f);
            }
        }
    }
}

// The store's pictures: every clip its screen plays by name, ball pictures centred on the
// ball, eyelids on their rider's own canvas and pivot (so they overlay the painted eyes),
// strip masks kept whole (the loader cuts their top and bottom rows), and the backgrounds at
// the title screen's sizes.
TEST(AtlasNames, StorePicturesLineUp) {
    const fs::path file = fs::path(BALL_ASSET_DIR) / "clips" / "store.json";
    std::string error;
    auto list = game::readClipList(readText(file), error);
    ASSERT_TRUE(list) << file << ": " << error;
    const Json& a = atlas(list->jsonFile);
    ASSERT_TRUE(a.contains("frames")) << list->jsonFile;
    // Finds the image at a position in a clip's frame list, which is not the frame's number. Null
    // covers an unknown clip, a position past the end and an image the atlas lacks. The lambda
    // returns a value, so it can't use the fatal ASSERT macros and leaves the check to its
    // callers.
    auto frameOf = [&](const std::string& clipName, size_t index) -> const Json* {
        auto clip = std::find_if(list->clips.begin(), list->clips.end(),
                                 [&](const game::movieClip& c) { return c.clipName == clipName; });
        if (clip == list->clips.end()) return nullptr;
        const std::vector<int32_t> frames = clip->frames.empty() ? std::vector<int32_t>{0} : clip->frames;
        return index < frames.size() ? lookup(a, clip->imageNameOf(frames[index])) : nullptr;
    };
    // Walks the positions from 0 until frameOf() gives null. An unknown clip therefore yields an
    // empty list, which the eyelid check below tests for separately, since looping over nothing
    // would pass.
    auto framesOf = [&](const std::string& clipName) {
        std::vector<const Json*> out;
        for (size_t i = 0; const Json* e = frameOf(clipName, i); ++i) out.push_back(e);
        return out;
    };
    auto sameCanvas = [](const Json& e, const Json& ref) {
        return e["sourceSize"] == ref["sourceSize"] && e["pivot"] == ref["pivot"];
    };

    struct Eyes {
        const char* rider;
        std::vector<const char*> clips;
    };
    // Each suffix is added to the rider's store picture, so playerA needs store_playerA_blink and
    // store_playerA_blink_double. Every eyelid frame is compared with the first frame of the body.
    const Eyes riders[] = {{"playerA", {"_blink", "_blink_double"}},
                           {"playerB", {"_blink", "_blink_double"}},
                           {"playerD", {"_blink", "_blink_double"}},
                           {"playerC", {"_blink"}}};
    for (const auto& r : riders) {
        const std::string picture = std::string("store_") + r.rider;
        const Json* body = frameOf(picture, 0);
        ASSERT_TRUE(body) << picture;
        for (const char* suffix : r.clips) {
            const auto eyes = framesOf(picture + suffix);
            EXPECT_FALSE(eyes.empty()) << picture + suffix;
            for (const Json* e : eyes)
                EXPECT_TRUE(sameCanvas(*e, *body)) << picture + suffix << " does not overlay " << picture;
        }
    }

    for (char c = 'A'; c <= 'X'; ++c) {
        const std::string name = std::string("store_ball") + c;
        const Json* e = frameOf(name, 0);
        ASSERT_TRUE(e) << name;
        EXPECT_FLOAT_EQ((*e)["pivot"]["x"].get<float>(), 0.5f) << name;
        EXPECT_FLOAT_EQ((*e)["pivot"]["y"].get<float>(), 0.5f) << name;
    }
    // Each price is part of a clip name, 500 becoming store_500C, so a new price in this list
    // needs a clip of that name.
    for (int price :
         {500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 10000, 12500, 15000, 20000, 25000, 50000})
        EXPECT_TRUE(frameOf("store_" + std::to_string(price) + "C", 0)) << "no tag for " << price;
    for (const char* name : {"store_unlock", "store_noneed", "store_left", "store_right", "store_home"})
        EXPECT_TRUE(frameOf(name, 0)) << name;
    for (const char* name :
         {"store_edges_left_ipad", "store_edges_right_ipad", "store_edges_left_iphone", "store_edges_right_iphone"}) {
        const Json* e = frameOf(name, 0);
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(num(*e, "frame", "h"), num(*e, "sourceSize", "h")) << name << " must not be trimmed";
        // Rows are lost at the top and bottom on loading, so some height must be left over; 7 is
        // the smallest that passes.
        EXPECT_GT(num(*e, "frame", "h"), 6) << name;
    }

    struct Bg {
        const char* name;
        long long w, h;
    };
    // Each background is an atlas of its own holding an image of the same name, hence bg.name in
    // both places. The sizes must match exactly, so a picture trimmed by even one column fails.
    for (const Bg bg : {Bg{"store_bg_ipad", 1020, 764}, Bg{"store_bg_iphone", 1136, 640}}) {
        const Json* e = lookup(atlas(bg.name), bg.name);
        ASSERT_TRUE(e) << bg.name;
        EXPECT_EQ(num(*e, "frame", "w"), bg.w) << bg.name;
        EXPECT_EQ(num(*e, "frame", "h"), bg.h) << bg.name;
    }
}

}  // namespace
