// Text layout with the baked font: widths, lines, alignment, anchors, and
// measuring while hidden through the parent's scale.
#include <gtest/gtest.h>

#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"

using namespace platform;

namespace {

// Gives each test its own scene and the baked atlas as default font. The default font is shared by
// the whole process, so it is dropped both before a test, to load from the right folder, and after
// it, to leave nothing behind.
class TextLabelTest : public testing::Test {
protected:
    void SetUp() override {
        Resources::setAssetDir(BALL_ASSET_DIR);
        // Comes after setAssetDir() and before the first defaultFont(), so a font cached from
        // another folder is not used.
        Font::resetDefault();
        ASSERT_FALSE(Font::defaultFont()->isFallback()) << "the glyph atlas is baked by the build (target assets)";
    }
    void TearDown() override { Font::resetDefault(); }

    // The scene owns the label, so the reference holds until the end of the test.
    TextLabel& label(const std::string& text, float size = 1.0f) {
        auto& l = scene.createObject("label").addComponent<TextLabel>();
        l.setCharacterSize(size);
        l.setText(text);
        return l;
    }
    // Works out the expected width independently of TextLabel, by adding up the advances in pixels
    // and dividing by the pixel height. It goes byte by byte, so it suits ASCII text only.
    float advances(std::string_view s) {
        const Font& f = *Font::defaultFont();
        float w = 0;
        for (char c : s) w += f.glyph(uint32_t(c)).advance;
        return w / f.pixelHeight();  // character size 1
    }
    Scene scene{"text"};
};

TEST_F(TextLabelTest, WidthIsTheWidestLineOfAdvances) {
    struct Case {
        const char* text;
        const char* widest;
        int lines;
    };
    // A newline at the end opens an empty last line, so "trailing\n" counts two lines, and empty
    // text still counts as one line of width 0.
    const Case cases[] = {
        {"Recover", "Recover", 1},
        {"1.\n2.\n10.", "10.", 3},
        {"short\nmuch longer line\nmid", "much longer line", 3},
        {"\"quoted\" slogan", "\"quoted\" slogan", 1},
        {"trailing\n", "trailing", 2},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        auto& l = label(c.text);
        EXPECT_NEAR(l.localBounds().size.x, advances(c.widest), 1e-4f) << c.text;
        EXPECT_EQ(l.lineCount(), c.lines) << c.text;
    }
}

TEST_F(TextLabelTest, LinesStackByTheLineHeight) {
    const Font& f = *Font::defaultFont();
    auto& one = label("A");
    auto& three = label("A\nB\nC");
    // Three lines have two more line steps than one. At spacing 1.5 the same two steps come to 2 *
    // 1.5 = 3, while the height of a single line stays out of the difference.
    float step = f.lineHeight() / f.pixelHeight();
    EXPECT_NEAR(three.localBounds().size.y - one.localBounds().size.y, 2 * step, 1e-4f);
    three.setLineSpacing(1.5f);
    EXPECT_NEAR(three.localBounds().size.y - one.localBounds().size.y, 3 * step, 1e-4f);
}

TEST_F(TextLabelTest, AnchorPlacesTheBlockAroundTheOrigin) {
    auto& l = label("Hello\nworld");
    Vec3 size = l.localBounds().size;
    struct Case {
        TextAnchor anchor;
        Vec2 min;  // lower-left corner of the block
    };
    // The y axis points up: with UpperLeft the block hangs below the origin, from -size.y to 0,
    // and with LowerRight it stands on it. The size is measured once, since an anchor moves the
    // block without resizing it.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, -size.y}},
        {TextAnchor::MiddleCenter, {-size.x / 2, -size.y / 2}},
        {TextAnchor::LowerRight, {-size.x, 0}},
        {TextAnchor::UpperCenter, {-size.x / 2, -size.y}},
    };
    for (const Case& c : cases) {
        l.setAnchor(c.anchor);
        EXPECT_NEAR(l.localBounds().min().x, c.min.x, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(l.localBounds().min().y, c.min.y, 1e-4f) << int(c.anchor);
    }
}

TEST_F(TextLabelTest, AlignmentMovesShortLinesInsideTheBlock) {
    // The glyph quads of the short second line start where the alignment puts it.
    auto& l = label("wide line\nab");
    float blockW = l.localBounds().size.x, shortW = advances("ab");
    const Font& f = *Font::defaultFont();
    // A glyph's quad begins at quadMin.x from the pen position, not at the pen itself, so this
    // offset is added to the start of the line.
    float aInk = f.glyph('a').quadMin.x / f.pixelHeight();
    struct Case {
        TextAlignment align;
        float lineStart;
    };
    const Case cases[] = {{TextAlignment::Left, 0},
                          {TextAlignment::Center, (blockW - shortW) / 2},
                          {TextAlignment::Right, blockW - shortW}};
    for (const Case& c : cases) {
        l.setAlignment(c.align);
        const auto& v = l.mesh().vertices();
        // Each quad has four vertices and the space has none: 8 letters and then "ab" make 40
        // vertices, with 'a' starting at 32. The check on x needs the first vertex of a quad to
        // lie on its left edge.
        size_t firstOfA = v.size() - 8;  // "ab" are the last two quads
        EXPECT_NEAR(v[firstOfA].x, c.lineStart + aInk, 1e-4f) << int(c.align);
    }
}

TEST_F(TextLabelTest, MeasuredWhileHiddenThroughParentScale) {
    auto& parent = scene.createObject("dialog");
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& go = scene.createObject("text", &parent.transform());
    auto& l = go.addComponent<TextLabel>();
    // Hidden before it gets any text, so the measurements below cannot rely on the label having
    // been drawn.
    l.setVisible(false);
    l.setCharacterSize(0.2f);
    l.setText("Recover for 20 coins?\nYou have 35");
    float local = l.localBounds().size.x;
    EXPECT_GT(local, 0);
    EXPECT_NEAR(l.worldWidth(), local * 0.5f, 1e-5f);
    // The dialog rule: scale the text down to a fixed world width.
    go.transform().setLocalScale(Vec3(1.65f / l.worldWidth()));
    // The division gives the right factor because the object's own scale was still 1 when
    // measured. Measured again now, the same rule would yield a factor of 1 and undo the fit.
    EXPECT_NEAR(l.worldWidth(), 1.65f, 1e-4f);
}

TEST_F(TextLabelTest, SpacesTakeRoomButDrawNothing) {
    auto& l = label("a b");
    EXPECT_EQ(l.mesh().vertices().size(), 8u);
    EXPECT_NEAR(l.localBounds().size.x, advances("a b"), 1e-4f);
}

TEST_F(TextLabelTest, CharactersOutsideTheAtlasShowAsQuestionMarks) {
    // One question mark per character, not per byte: the text has 9 bytes but must be as wide as 6
    // glyphs.
    auto& l = label("caf\xC3\xA9 \xE2\x82\xAC");  // "café €"
    EXPECT_NEAR(l.localBounds().size.x, advances("caf? ?"), 1e-4f);
}

TEST(Utf8, DecodesAndRejectsMalformedBytes) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> codes;
    };
    // In the last case 0xE2 announces three bytes, but '(' cannot continue it. Only the first byte
    // is replaced, '(' is kept, and 0xA1 is then a stray byte of its own.
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\x80x", {0xFFFD, 'x'}},  // stray continuation byte
        {"\xC3", {0xFFFD}},        // cut short at the end
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // decodeUtf8() moves i itself. It has to advance on malformed bytes too, or this loop
        // would not end.
        for (size_t i = 0; i < c.bytes.size();) got.push_back(decodeUtf8(c.bytes, i));
        EXPECT_EQ(got, c.codes) << c.bytes;
    }
}

TEST(FontMetrics, MalformedMetricsAreRejected) {
    // The last case has a usable size, which leaves its empty glyph list as the ground for
    // refusal.
    const char* cases[] = {
        "not json", "{}", R"({"width":0,"height":1,"pixelHeight":1,"ascent":1,"descent":0,"lineHeight":1,"glyphs":[]})",
        R"({"width":8,"height":8,"pixelHeight":1,"ascent":1,"descent":0,"lineHeight":1,"glyphs":[]})"};
    for (const char* c : cases) {
        std::string error;
        EXPECT_EQ(Font::parse(c, nullptr, error), nullptr) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}

TEST(FontMetrics, MissingAtlasFallsBackToVisibleBlocks) {
    Resources::setAssetDir("/nonexistent");
    // Without this a font loaded earlier could be returned and the missing folder would go
    // unnoticed.
    Font::resetDefault();
    Log::setQuiet(true);
    auto f = Font::defaultFont();
    Log::setQuiet(false);
    EXPECT_TRUE(f->isFallback());
    EXPECT_GT(f->glyph('x').advance, 0);
    EXPECT_GT(f->glyph('x').quadMax.x, f->glyph('x').quadMin.x);
    // Drops the fallback font, so that later users of the default font load their own.
    Font::resetDefault();
}

}  // namespace
