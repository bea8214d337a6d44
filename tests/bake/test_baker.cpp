/*
 * Runs the atlas baker on small SVG folders and checks what comes out. The tests bake into a
 * folder under the atlas's own temporary root, then read back the JSON description and, where
 * texels matter, the PNG. The description counts in picture pixels, so wherever texels are looked
 * up here, at scale 2, a texel index is a description coordinate times 2. BakerFixture bakes one
 * shared atlas before each of its tests; the plain Baker tests build their own folders, and the
 * last one passes its result through the game's sprite loading.
 */
#include <gtest/gtest.h>

#include "BakeError.hpp"
#include "BakeFixture.hpp"
#include "platform/Resources.hpp"
#include "platform/SpriteRenderer.hpp"
#include "sprites/atlasSprite.hpp"

namespace {

using baketest::AtlasFolder;
using baketest::svg;
using Json = game::atlasJson;

// A small atlas with one image of each kind the baker treats differently.
void addFixture(AtlasFolder& a) {
    // The lists name images by file name without .svg. Width and padding count picture pixels, so
    // at scale 2 the texture is 256 texels wide and the padding 4 texels.
    a.add("atlas.json",
          R"({"width": 128, "scale": 2, "padding": 2, "allowRotate": true,
              "noTrim": ["full"], "noRotate": ["box"], "bottom": ["floor"]})");
    // 40x20 canvas, painted 32x16 at (4, 2); pivot at canvas px (10, 5)
    a.add("box.svg", svg(40, 20, "<rect x='4' y='2' width='32' height='16' fill='#ff0000'/>", " data-pivot='10 5'"));
    // kept whole although its margins are transparent
    a.add("full.svg", svg(30, 30, "<circle cx='15' cy='15' r='5' fill='#00ff00'/>"));
    // tall: the packer lays it down; top half red, bottom half blue
    a.add("tall.svg",
          svg(10, 50,
              "<rect width='10' height='25' fill='#ff0000'/><rect y='25' width='10' height='25' fill='#0000ff'/>"));
    a.add("floor.svg", svg(20, 8, "<rect width='20' height='8' fill='#8a5230'/>"));
    // a series of three, each wider than the last
    a.add("spin@3.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='{{10+10*f}}' height='6'>"
          "<rect width='{{10+10*f}}' height='6' fill='#ffff00'/></svg>");
}

struct Rect {
    long long x, y, w, h;
};
Rect rectOf(const Json& o) {
    return {o["x"].get<long long>(), o["y"].get<long long>(), o["w"].get<long long>(), o["h"].get<long long>()};
}
// The texture area an entry occupies (w and h swap when rotated).
Rect occupied(const Json& e) {
    Rect r = rectOf(e["frame"]);
    // A turned image lies down in the texture while its frame keeps the upright size: tall is
    // listed as 10 x 50 but covers 50 x 10.
    if (e["rotated"].get<bool>()) std::swap(r.w, r.h);
    return r;
}

// Bakes afresh for each test, since gtest builds a new fixture object every time. The output lies
// under atlas.root(), beside the source folder, so the atlas's destructor removes it too.
class BakerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        addFixture(atlas);
        out = atlas.root() / "out";
        summary = atlas.bake(out);
        desc = atlas.description(out);
        tex = baketest::loadPng(out / "textures" / "tiny.png");
    }
    // The folder name decides the output names: text/tiny.json and textures/tiny.png.
    AtlasFolder atlas{"tiny"};
    std::filesystem::path out;
    bake::BakeSummary summary;
    Json desc;
    baketest::Texels tex;
};

TEST_F(BakerFixture, DescribesTrimPivotAndCanvas) {
    const Json& box = desc["frames"]["box"];
    Rect s = rectOf(box["spriteSourceSize"]);
    EXPECT_EQ(s.x, 4);
    EXPECT_EQ(s.y, 2);
    EXPECT_EQ(s.w, 32);
    EXPECT_EQ(s.h, 16);
    EXPECT_EQ(box["frame"]["w"].get<long long>(), 32);
    EXPECT_EQ(box["frame"]["h"].get<long long>(), 16);
    EXPECT_EQ(box["sourceSize"]["w"].get<long long>(), 40);
    EXPECT_EQ(box["sourceSize"]["h"].get<long long>(), 20);
    // 10 / 40 and 5 / 20: the pivot is a fraction of the whole canvas, counted from its top left.
    // Measured in the trimmed 32 x 16 part it would be 6 / 32 and 3 / 16 instead.
    EXPECT_FLOAT_EQ(box["pivot"]["x"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(box["pivot"]["y"].get<float>(), 0.25f);
    EXPECT_FALSE(box["rotated"].get<bool>());

    // Trimmed, the circle of radius 5 would shrink to about 10 x 10 at (10, 10); noTrim keeps the
    // full canvas at the origin.
    const Json& full = desc["frames"]["full"];
    Rect f = rectOf(full["spriteSourceSize"]);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.w, 30);
    EXPECT_EQ(f.h, 30);
    // Without data-pivot the pivot falls on the canvas centre.
    EXPECT_FLOAT_EQ(full["pivot"]["x"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(full["pivot"]["y"].get<float>(), 0.5f);

    // every integer field is a JSON integer
    for (const auto& [name, e] : desc["frames"].items())
        for (const char* k : {"frame", "spriteSourceSize"})
            for (const char* c : {"x", "y", "w", "h"})
                EXPECT_TRUE(e[k][c].is_number_integer()) << name << " " << k << c;
}

TEST_F(BakerFixture, SeriesTemplateMakesNumberedImages) {
    for (int i = 0; i < 3; ++i) {
        const Json& e = desc["frames"]["spin" + std::to_string(i)];
        ASSERT_TRUE(e.is_object()) << i;
        // The template's f counts from 0, so the widths are 10, 20 and 30.
        EXPECT_EQ(e["sourceSize"]["w"].get<long long>(), 10 + 10 * i);
    }
    // The 3 in spin@3 is a count, not an index: the last image is spin2, and the template's own
    // name gets no entry.
    EXPECT_FALSE(desc["frames"].contains("spin3"));
    EXPECT_FALSE(desc["frames"].contains("spin@3"));
    // box, full, tall and floor, plus the three spin images.
    EXPECT_EQ(summary.images, 7);
}

TEST_F(BakerFixture, KeepsPaddingBetweenImagesAndFromEdges) {
    const long long W = desc["meta"]["size"]["w"].get<long long>(), H = desc["meta"]["size"]["h"].get<long long>();
    EXPECT_EQ(W, 128);
    EXPECT_EQ(tex.w, W * 2);
    EXPECT_EQ(tex.h, H * 2);
    std::vector<std::pair<std::string, Rect>> rects;
    for (const auto& [name, e] : desc["frames"].items()) rects.emplace_back(name, occupied(e));
    for (const auto& [name, r] : rects) {
        EXPECT_GE(r.x, 2) << name;
        EXPECT_GE(r.y, 2) << name;
        EXPECT_LE(r.x + r.w, W - 2) << name;
        // floor is in the bottom list and sits on the texture's lower edge, so it alone is excused
        // from the padding there.
        if (name != "floor") {
            EXPECT_LE(r.y + r.h, H - 2) << name;
        }
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i].second;
            const Rect& b = rects[j].second;
            // Two images are apart when a gap of at least 2 separates them on one axis; the other
            // axis may overlap. An image at x 2 with width 32 ends at 34, so a neighbour to its
            // right must start at 36 or later.
            bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first;
        }
    // the bottom-row image touches the texture's bottom edge
    Rect fl = occupied(desc["frames"]["floor"]);
    EXPECT_EQ(fl.y + fl.h, H);
}

TEST_F(BakerFixture, ExtrudesEdgeTexelsIntoThePadding) {
    Rect r = rectOf(desc["frames"]["box"]["frame"]);
    // First and last texels inside the box, which is never turned, so its frame can be used as it
    // is. A frame at x 2 with width 32 would cover texels 4 to 67.
    const int x0 = int(r.x) * 2, y0 = int(r.y) * 2, x1 = int(r.x + r.w) * 2 - 1, y1 = int(r.y + r.h) * 2 - 1;
    // One texel out on the left, right, top and bottom, then two out diagonally at the top left
    // corner. All lie within the 4 texels of padding, so opaque red there can only have been
    // copied from the box's edge.
    for (auto [x, y] :
         {std::pair{x0 - 1, y0 + 4}, {x1 + 1, y0 + 4}, {x0 + 4, y0 - 1}, {x0 + 4, y1 + 1}, {x0 - 2, y0 - 2}}) {
        const uint8_t* p = tex.at(x, y);
        EXPECT_EQ(p[0], 255) << x << "," << y;
        EXPECT_EQ(p[3], 255) << x << "," << y;
    }
}

TEST_F(BakerFixture, RotatesTallImagesClockwise) {
    const Json& tall = desc["frames"]["tall"];
    ASSERT_TRUE(tall["rotated"].get<bool>());
    Rect f = rectOf(tall["frame"]);
    EXPECT_EQ(f.w, 10);  // the image's own size...
    EXPECT_EQ(f.h, 50);
    Rect o = occupied(tall);  // ...lying 50 wide and 10 tall in the texture
    // turned clockwise, the picture's top (red) is on the right, its bottom (blue) on the left
    const uint8_t* right = tex.at(int(o.x + 45) * 2, int(o.y + 5) * 2);
    // A clockwise turn moves row y of the 50 tall picture to column 50 - y. Rows 0 to 25 (red)
    // therefore land in columns 25 to 50, and the samples at 45 and 5 sit well inside each colour,
    // away from the seam.
    const uint8_t* left = tex.at(int(o.x + 5) * 2, int(o.y + 5) * 2);
    EXPECT_EQ(right[0], 255);
    EXPECT_EQ(right[2], 0);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[2], 255);
    EXPECT_FALSE(desc["frames"]["box"]["rotated"].get<bool>());  // listed in noRotate
}

TEST(Baker, SameInputsGiveSameBytes) {
    AtlasFolder atlas("tiny");
    addFixture(atlas);
    atlas.bake(atlas.root() / "a");
    atlas.bake(atlas.root() / "b");
    for (const char* f : {"text/tiny.json", "textures/tiny.png"}) {
        std::string a = baketest::readBytes(atlas.root() / "a" / f), b = baketest::readBytes(atlas.root() / "b" / f);
        // readBytes gives an empty string for a missing file, so without this check two missing
        // outputs would compare as equal.
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, b) << f;
    }
}

// One faulty folder and the error it must raise. file is compared with the last part of the
// error's path only, because the folder above it has a different temporary name on each run.
struct ErrorCase {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;
    const char* file;    // the file the error must name
    const char* reason;  // a part of the reason
};

TEST(Baker, StopsWithFileAndReason) {
    const std::string ok = svg(10, 10, "<rect width='10' height='10' fill='red'/>");
    const std::string cfg = R"({"width": 64})";
    const ErrorCase cases[] = {
        {"malformed svg",
         {{"atlas.json", cfg},
          {"a.svg", ok},
          {"bad.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect"}},
         "bad.svg",
         "malformed SVG"},
        {"no size",
         {{"atlas.json", cfg},
          {"nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='3' height='3'/></svg>"}},
         "nosize.svg",
         "width and height"},
        {"bad expression",
         {{"atlas.json", cfg}, {"x@2.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='{{f+}}' height='4'/>"}},
         "x@2.svg",
         "frame 0"},
        {"too wide",
         {{"atlas.json", cfg}, {"wide.svg", svg(200, 10, "<rect width='200' height='10'/>")}},
         "atlas.json",
         "wide"},
        {"same name twice", {{"atlas.json", cfg}, {"a0.svg", ok}, {"a@1.svg", ok}}, "a@1.svg", "also made by"},
        {"bad config", {{"atlas.json", R"({"scale": 9})"}, {"a.svg", ok}}, "atlas.json", "\"scale\""},
        {"config not json", {{"atlas.json", "{width: 1"}, {"a.svg", ok}}, "atlas.json", "JSON"},
        {"no images", {{"atlas.json", cfg}}, "err", "no .svg"},
    };
    for (const auto& c : cases) {
        AtlasFolder atlas("err");
        for (const auto& [name, text] : c.files) atlas.add(name, text);
        const auto out = atlas.root() / "out";
        try {
            atlas.bake(out);
            // Non-fatal, so the remaining cases still run when one bake wrongly succeeds.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const bake::BakeError& e) {
            EXPECT_EQ(std::filesystem::path(e.file).filename().string(), c.file) << c.what << ": " << e.what();
            EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
        // A failed bake must not leave a description behind that could pass for a finished one.
        // The check also holds when the output folder was never created.
        EXPECT_FALSE(std::filesystem::exists(out / "text" / "err.json")) << c.what;
    }
}

}  // namespace

namespace {

// A texture ends where its images do (plus the padding, even sizes), a single
// picture too; one that repeats keeps power-of-two sides; bottom-row images
// still touch the bottom edge of the cut texture.
TEST(Baker, CutsTheTextureToTheImagesItHolds) {
    // cut expects a tight texture with padding on every side, cutOnBottom the same but with image
    // b flush with the lower edge, and powerOfTwo only the padding and the side lengths.
    enum class Kind { cut, powerOfTwo, cutOnBottom };
    struct Case {
        const char* name;
        const char* config;
        std::vector<std::pair<std::string, std::string>> images;
        Kind kind;
    };
    const std::string red = svg(40, 20, "<rect width='40' height='20' fill='#ff0000'/>");
    const std::string green = svg(30, 10, "<rect width='30' height='10' fill='#00ff00'/>");
    const Case cases[] = {
        {"two images", R"({"scale": 2, "padding": 2})", {{"a.svg", red}, {"b.svg", green}}, Kind::cut},
        {"one picture", R"({"scale": 2, "padding": 2})", {{"p.svg", red}}, Kind::cut},
        {"a repeating tile", R"({"scale": 2, "padding": 2, "repeat": true})", {{"p.svg", red}}, Kind::powerOfTwo},
        {"a bottom row",
         R"({"scale": 2, "padding": 2, "bottom": ["b"]})",
         {{"a.svg", red}, {"b.svg", green}},
         Kind::cutOnBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasFolder atlas{"cut"};
        atlas.add("atlas.json", c.config);
        for (const auto& [file, text] : c.images) atlas.add(file, text);
        const auto out = atlas.root() / "out";
        atlas.bake(out);
        const Json desc = atlas.description(out);
        const auto tex = baketest::loadPng(out / "textures" / "cut.png");
        const long long W = desc["meta"]["size"]["w"].get<long long>(), H = desc["meta"]["size"]["h"].get<long long>();
        EXPECT_EQ(tex.w, W * 2);
        EXPECT_EQ(tex.h, H * 2);
        // Starting values that the first image replaces: right and bottom grow from 0, top shrinks
        // from the full height.
        long long right = 0, bottom = 0, top = H;
        for (const auto& [name, e] : desc["frames"].items()) {
            const Rect r = occupied(e);
            right = std::max(right, r.x + r.w);
            bottom = std::max(bottom, r.y + r.h);
            top = std::min(top, r.y);
        }
        EXPECT_GE(W - right, 2) << "padding beyond the rightmost image";
        EXPECT_GE(top, 2) << "padding above the highest image";
        if (c.kind == Kind::cutOnBottom) {
            const Rect b = occupied(desc["frames"]["b"]);
            EXPECT_EQ(b.y + b.h, H) << "the bottom row touches the bottom edge";
        } else {
            EXPECT_GE(H - bottom, 2) << "padding below the lowest image";
        }
        if (c.kind == Kind::powerOfTwo) {
            // n & (n - 1) clears the lowest set bit, leaving 0 only for a power of two: 64 & 63 is
            // 0, while 48 & 47 is 32.
            EXPECT_TRUE((W & (W - 1)) == 0 && (H & (H - 1)) == 0) << W << "x" << H;
        } else {
            // The limit of 3 is the padding of 2 plus at most 1 for making the side even: an image
            // ending at 41 needs 43, rounded up to 44. The bottom row passes the last of these
            // checks with a gap of 0.
            EXPECT_LE(W - right, 3) << "no unused columns";
            EXPECT_LE(top, 3) << "no unused rows above";
            EXPECT_LE(H - bottom, 3) << "no unused rows below";
            // Each remainder is 0 or 1, so the sum is 0 only when both sides are even.
            EXPECT_EQ(W % 2 + H % 2, 0) << "even sides, so halving keeps 2 x 2 blocks";
        }
    }
}

TEST(Baker, PacksImagesBesideTheBottomRow) {
    AtlasFolder atlas{"row"};
    atlas.add("atlas.json", R"({"width": 128, "scale": 2, "padding": 2, "bottom": ["floor"]})");
    atlas.add("floor.svg", svg(60, 40, "<rect width='60' height='40' fill='#8a5230'/>"));
    atlas.add("box.svg", svg(30, 30, "<rect width='30' height='30' fill='#ff0000'/>"));
    const auto out = atlas.root() / "out";
    atlas.bake(out);
    const Json desc = atlas.description(out);
    const long long H = desc["meta"]["size"]["h"].get<long long>();
    EXPECT_EQ(desc["meta"]["size"]["w"].get<long long>(), 128);
    // Stacking the box above the floor would need at least 40 + 2 + 30 + 2 = 74 rows, so 42 shows
    // that they share the same rows.
    EXPECT_EQ(H, 42);  // the floor's 40 rows and the padding above them
    const Rect floor = rectOf(desc["frames"]["floor"]["frame"]), box = rectOf(desc["frames"]["box"]["frame"]);
    EXPECT_EQ(floor.y + floor.h, H);
    EXPECT_GE(box.x, floor.x + floor.w + 2);
    EXPECT_GE(box.y, 2);
    // The box is not in the bottom list, so it keeps its padding below even beside the floor: its
    // top can lie anywhere from 2 to 10.
    EXPECT_LE(box.y + box.h, H - 2);
    // the box's texels are where the description says
    const auto tex = baketest::loadPng(out / "textures" / "row.png");
    // The centre of the 30 x 30 box, in texels. The floor's brown has a red value of 138, so
    // hitting the floor by mistake would fail the first check.
    const uint8_t* p = tex.at(int(box.x + 15) * 2, int(box.y + 15) * 2);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
}

// A cut single picture drawn as the game draws pictures: the sprite's rectangle is the
// picture's texels (rows counted from the bottom of the cut texture) and its quad the
// picture's size, with the transparent margin of its canvas kept.
TEST(Baker, ACutPictureIsDrawnAtItsOwnSize) {
    AtlasFolder atlas{"title"};
    atlas.add("atlas.json", R"({"scale": 2, "padding": 2, "noTrim": ["title"]})");
    atlas.add("title.svg", svg(100, 38, "<rect x='10' y='4' width='80' height='30' fill='#0000ff'/>"));
    const auto out = atlas.root() / "out";
    atlas.bake(out);
    const Json desc = atlas.description(out);
    // 100 + 2 * 2 and 38 + 2 * 2: the whole canvas, as noTrim asks, with padding on both sides.
    EXPECT_EQ(desc["meta"]["size"]["w"].get<long long>(), 104);
    EXPECT_EQ(desc["meta"]["size"]["h"].get<long long>(), 42);

    // The asset folder is shared by the whole test process, so it is saved here and put back
    // before the first ASSERT, which would leave the test early. Clearing the cache on both sides
    // of the load keeps assets of one folder from being served for the other.
    const auto assetDir = platform::Resources::assetDir();
    platform::Resources::setAssetDir(out);
    platform::Resources::clearCache();
    const platform::Sprite s = game::atlasSprite("title", "title", 10);
    platform::Resources::clearCache();
    platform::Resources::setAssetDir(assetDir);
    ASSERT_TRUE(s.texture);
    EXPECT_EQ(s.texture->width, 208);
    EXPECT_EQ(s.texture->height, 84);
    // Padding of 2 at scale 2 puts the corner at texel (4, 4). Counted from the bottom, the 84
    // rows split into 4 of padding, 76 of picture and 4 of padding.
    EXPECT_EQ(s.rectOrigin, platform::Vec2(4, 4));
    EXPECT_EQ(s.rectSize, platform::Vec2(200, 76));
    platform::SpriteRenderer r;
    r.setSprite(s);
    // 100 x 38 picture pixels become 10 x 3.8, so the margin counts towards the size; the painted
    // part alone is only 80 x 30.
    EXPECT_EQ(r.size(), platform::Vec2(10, 3.8f));
}

}  // namespace
