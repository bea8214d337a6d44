// ball-tool level-sheet OUT.png [--levels FILE] [--jobs N]
// Draws every level piece of the file (the shipped one by default) on one
// sheet: blocks, air cubes, air blocks (those marked to fall in orange),
// spikes, monsters (lettered by kind), items, coins and cannons, each piece
// labelled with its name, bucket and tightest tap window (played with the bot
// as validate-levels does) and its idea from the comment line above it, so the
// whole set can be reviewed at a glance.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "Commands.hpp"
#include "LevelCheck.hpp"
#include "SheetDraw.hpp"
#include "course/catalogue.hpp"
#include "platform/Resources.hpp"

namespace {

using balltool::Canvas;

constexpr int kScale = 40;  // pixels per course unit
constexpr int kColumns = 2;
// A piece is drawn from 1 unit before its start to 1 unit past its end and nothing clips it to its
// column, so lengths up to about 25.7 units fit: (25.7 + 2) x 40 + 12 = 1120.
constexpr int kColumnWidth = 1120;
constexpr int kGap = 12;
// Sizes as the level file's header gives them (the scene's pools and the tile art).
constexpr float kBlockWidths[] = {1.6f, 3.2f, 6.4f};
// Heights are measured downwards, because a block's or cube's y is its top edge.
constexpr float kBlockHeight = 0.6f, kCubeWidth = 0.95f, kCubeHeight = 0.4f, kAirBlockHeight = 0.35f;

struct Rgb {
    uint8_t r, g, b;
};

/// A piece's drawing frame: course units to sheet pixels.
struct Frame {
    int left, top;  // pixel of course (x0, y1)
    float x0, y1;   // course x at the left edge, course y at the top edge
    // Shared edges round to the same pixel, so neighbouring parts leave no seam. With left 12 and
    // x0 -1, course x 0 is pixel 52.
    int px(float x) const { return left + int(std::lround((x - x0) * kScale)); }
    // Course y grows upwards and pixel rows grow downwards, hence y1 - y. With y1 3.2, course y 0
    // lies 128 pixels below top.
    int py(float y) const { return top + int(std::lround((y1 - y) * kScale)); }
};

// Takes the top left corner. The canvas fill includes its last pixel, so 1 is taken off the right
// and bottom edges to keep adjoining rectangles from overlapping.
void rect(Canvas& cv, const Frame& f, float x, float yTop, float w, float h, Rgb c) {
    cv.fill(f.px(x), f.py(yTop), f.px(x + w) - 1, f.py(yTop - h) - 1, c.r, c.g, c.b);
}

// The radius is at least one pixel, so a tiny part still shows. A coin of 0.07 units becomes 2.8,
// rounded to 3 pixels.
void disc(Canvas& cv, const Frame& f, float x, float y, float r, Rgb c) {
    const int cx = f.px(x), cy = f.py(y), pr = std::max(1, int(std::lround(r * kScale)));
    for (int dy = -pr; dy <= pr; ++dy)
        for (int dx = -pr; dx <= pr; ++dx)
            if (dx * dx + dy * dy <= pr * pr) cv.set(cx + dx, cy + dy, c.r, c.g, c.b);
}

// cx is the middle of the row and base its lower edge. The tooth count is rounded and the width
// then refitted, so the teeth fill the length exactly: 1.0 gives five teeth of 0.2.
void spikes(Canvas& cv, const Frame& f, float cx, float base, float length) {
    const int teeth = std::max(1, int(std::lround(length / 0.2f)));
    const float w = length / float(teeth), h = 0.25f;
    for (int t = 0; t < teeth; ++t) {
        const float l = cx - length / 2 + float(t) * w;
        for (int py = f.py(base + h); py <= f.py(base); ++py) {
            // Turns the pixel row back into a course height, the inverse of py, so the slope is
            // worked out in course units.
            const float y = f.y1 - float(py - f.top) / kScale;
            // Half the tooth's width at this height: w / 2 at the base, w / 4 halfway up and
            // nothing at the tip.
            const float half = w / 2 * (1 - (y - base) / h);
            cv.fill(f.px(l + w / 2 - half), py, f.px(l + w / 2 + half), py, 196, 40, 52);
        }
    }
}

// A kind outside the table takes the nearest end's colour, so the index stays in range. This table
// and the letters below share their order and must grow together.
Rgb monsterColour(int type) {
    static const Rgb c[] = {{120, 160, 60}, {90, 110, 200}, {200, 120, 40},
                            {140, 80, 170}, {70, 70, 90},   {190, 60, 90}};
    return c[std::clamp(type, 0, 5)];
}
// The letters skip E, so kinds 4 and 5 are F and G.
const char* monsterLetter(int type) {
    static const char* l[] = {"A", "B", "C", "D", "F", "G"};
    return l[std::clamp(type, 0, 5)];
}
Rgb itemColour(int type) {
    static const Rgb c[] = {{220, 50, 50},  {60, 130, 220}, {150, 150, 160}, {240, 110, 170},
                            {250, 190, 40}, {250, 210, 60}, {255, 170, 0}};
    return c[std::clamp(type, 0, 6)];
}

/// Coins along the collection's points, evenly by length.
void coins(Canvas& cv, const Frame& f, const course::coinColPart& c) {
    // The part's own position is the first point of the line, followed by its cvs.
    std::vector<platform::Vec2> pts{c.pos};
    pts.insert(pts.end(), c.cvs.begin(), c.cvs.end());
    // Running length at each point, so the last entry is the whole line's length. Segments of 3
    // and 4 give 0, 3, 7.
    std::vector<float> at{0};
    for (size_t i = 1; i < pts.size(); ++i) {
        const auto d = pts[i] - pts[i - 1];
        at.push_back(at.back() + std::sqrt(d.x * d.x + d.y * d.y));
    }
    const int n = std::max(1, c.count);
    for (int k = 0; k < n; ++k) {
        // Both ends get a coin, so n coins leave n - 1 gaps: five over a length of 4 sit at 0, 1,
        // 2, 3 and 4. A lone coin sits at the start, which also avoids dividing by zero.
        const float s = n == 1 ? 0 : at.back() * float(k) / float(n - 1);
        size_t i = 1;
        while (i + 1 < at.size() && at[i] < s) ++i;
        const float span = std::max(1e-4f, at[i] - at[i - 1]);
        const float t = std::clamp((s - at[i - 1]) / span, 0.0f, 1.0f);
        const auto p = pts[i - 1] + (pts[std::min(i, pts.size() - 1)] - pts[i - 1]) * t;
        disc(cv, f, p.x, p.y, 0.07f, {245, 196, 30});
    }
}

// Paints in order, background first and then the parts as stored, so a later part covers an
// earlier one. y0 is the lowest course height shown; the top comes from the frame.
void drawPiece(Canvas& cv, const Frame& f, const course::piece& p, float y0) {
    // Sky, and the piece's own span a little lighter.
    cv.fill(f.px(f.x0), f.py(f.y1), f.px(p.rightPoint.x + 1) - 1, f.py(y0) - 1, 214, 232, 246);
    cv.fill(f.px(0), f.py(f.y1), f.px(p.rightPoint.x) - 1, f.py(y0) - 1, 228, 241, 250);
    for (int i = 0; i < p.currentLength; ++i) {
        const auto& part = p.part(i);
        const float x = part.pos.x, y = part.pos.y;
        switch (part.collectionType) {
            case course::blocks_A:
            case course::blocks_B:
            case course::blocks_C: {
                // Relies on the three block types having consecutive values in the same order as
                // the width table.
                const float w = kBlockWidths[part.collectionType - course::blocks_A];
                rect(cv, f, x, y, w, kBlockHeight, {150, 104, 64});
                // Painted after the brown so that it covers the block's top 4 pixels.
                rect(cv, f, x, y, w, 0.1f, {96, 170, 70});
                // A dark line one pixel wide on the left edge keeps blocks laid end to end
                // distinguishable.
                cv.fill(f.px(x), f.py(y), f.px(x), f.py(y - kBlockHeight) - 1, 90, 60, 40);
                break;
            }
            case course::airCubes:
                rect(cv, f, x, y, kCubeWidth, kCubeHeight, {150, 110, 190});
                break;
            case course::airBlocks: {
                auto* a = dynamic_cast<const course::airBlockPart*>(&part);
                const bool falls = a && a->doesFall > 0;
                // The length belongs to the derived part; 1.5 stands in when the part is of
                // another class.
                rect(cv, f, x, y, a ? a->length : 1.5f, kAirBlockHeight,
                     falls ? Rgb{236, 140, 60} : Rgb{110, 190, 200});
                break;
            }
            case course::spikess: {
                auto* s = dynamic_cast<const course::spikesPart*>(&part);
                spikes(cv, f, x, y - 0.03f, s ? s->length : 0.5f);
                break;
            }
            case course::cannons:
                // The box is centred on x and stands on y, unlike the blocks, which hang from
                // theirs.
                rect(cv, f, x - 0.25f, y + 0.45f, 0.5f, 0.45f, {60, 60, 70});
                break;
            case course::monsters: {
                auto* m = dynamic_cast<const course::monsterPart*>(&part);
                // A part holds several types and the first one decides the drawing.
                const int type = m ? int(m->types[0]) : 0;
                // Kinds 0 and 5 have their y at the feet, so the disc is raised by its radius to
                // stand there. The others are centred on y.
                const bool onFoot = type == 0 || type == 5;
                const float r = type == 5 ? 0.35f : 0.25f;
                const float cy = onFoot ? y + r : y;
                disc(cv, f, x, cy, r, monsterColour(type));
                balltool::drawText(cv, f.px(x) - 5, f.py(cy) - 7, monsterLetter(type), 255, 255, 255);
                break;
            }
            case course::items: {
                auto* it = dynamic_cast<const course::itemPart*>(&part);
                disc(cv, f, x, y, 0.14f, itemColour(it ? int(it->types[0]) : 5));
                break;
            }
            case course::coinCols:
                if (auto* c = dynamic_cast<const course::coinColPart*>(&part)) coins(cv, f, *c);
                break;
            default:
                break;
        }
    }
    // The piece's ends.
    for (float ex : {0.0f, p.rightPoint.x}) cv.fill(f.px(ex), f.py(f.y1), f.px(ex), f.py(y0) - 1, 120, 130, 150);
}

/// The idea line above each piece line, by piece name.
std::map<std::string, std::string> ideas(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line, previous;
    while (std::getline(in, line)) {
        // The name is the text before the first colon. A line with a colon cannot be empty, so
        // line[0] is valid here. "# wait for it" directly above "hop: ..." files "wait for it"
        // under hop; a repeated name keeps the last idea.
        const auto colon = line.find(':');
        if (colon != std::string::npos && line[0] != '#' && previous.rfind("# ", 0) == 0)
            out[line.substr(0, colon)] = previous.substr(2);
        // Updated on every line, so a blank or other line between the comment and the piece breaks
        // the pairing.
        previous = line;
    }
    return out;
}

// Reads the text, loads it as a catalogue, plays the pieces, then measures all cells before
// drawing, as the canvas needs its height first. Returns 2 for bad arguments or level data and 1
// when the image cannot be written.
int run(const std::vector<std::string>& args) {
    std::string out, file;
    balltool::CheckOptions check;
    // hardware_concurrency may return 0 when the count is unknown.
    check.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    check.joints = false;
    // An option that needs a value but comes last falls through to the error branch, as does a
    // second output path.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--levels" && i + 1 < args.size()) {
            file = args[++i];
        } else if (args[i] == "--jobs" && i + 1 < args.size()) {
            check.jobs = std::atoi(args[++i].c_str());
        } else if (out.empty() && args[i].rfind("--", 0) != 0) {
            out = args[i];
        } else {
            std::fprintf(stderr, "level-sheet: unknown argument %s\n", args[i].c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: ball-tool level-sheet OUT.png [--levels FILE] [--jobs N]\n");
        return 2;
    }
    auto text = file.empty() ? platform::Resources::text("puzzles") : platform::readFile(file);
    if (!text) {
        std::fprintf(stderr, "level-sheet: cannot read the level pieces\n");
        return 2;
    }
    auto cat = course::loadCatalogue(*text, file.empty() ? "puzzles" : file);
    if (!cat.value) {
        std::fprintf(stderr, "%s\n", cat.error.c_str());
        return 2;
    }
    std::string error;
    const auto runs = balltool::playPieces(*text, *cat.value, check, error);
    if (!error.empty()) {
        std::fprintf(stderr, "level-sheet: %s\n", error.c_str());
        return 2;
    }
    // The tightest window of each piece over its speeds, or why there is none.
    std::map<std::string, std::string> verdict;
    std::map<std::string, int> tightest;
    for (const auto& r : runs) {
        // One failed run at any speed or in any variant marks the whole piece.
        if (!r.passed || !r.failure.empty()) verdict[r.piece] = "FAILS";
        // Variant runs can fail a piece, but their windows stay out of its tightest figure.
        if (!r.variant.empty()) continue;
        for (const auto& w : r.windows) {
            // emplace leaves an existing entry alone, so the first window is stored and later ones
            // lower it: 9, then 6, then 8 frames ends at 6.
            auto [it, fresh] = tightest.emplace(r.piece, w.frames());
            if (!fresh) it->second = std::min(it->second, w.frames());
        }
    }
    const auto idea = ideas(*text);

    // Borrowed pointers into the catalogue, which must outlive them and keep its store unchanged.
    std::vector<const course::piece*> pieces;
    for (auto& p : cat.value->pieceStore)
        if (p && !p->isStretchable) pieces.push_back(p.get());
    // Cells: two label lines, then the piece from y 3.2 down to -0.3 (the sky
    // pieces over the height of their parts).
    struct Cell {
        const course::piece* p;
        float yTop, yBottom;
        int h;
    };
    std::vector<Cell> cells;
    for (auto* p : pieces) {
        float lo = -0.3f, hi = 3.2f;
        // Bucket 11 holds the sky pieces, which lie outside the usual height range. The bounds
        // start inverted so that the first part sets both, and each part gets a margin of 0.6
        // units, or 24 pixels.
        if (p->level == 11) {
            lo = 1e9f;
            hi = -1e9f;
            for (int i = 0; i < p->currentLength; ++i) {
                const auto& part = p->part(i);
                lo = std::min(lo, part.pos.y - 0.6f);
                hi = std::max(hi, part.pos.y + 0.6f);
                // A coin line can run far from its part's position, so its points widen the bounds
                // too.
                if (auto* c = dynamic_cast<const course::coinColPart*>(&part))
                    for (auto v : c->cvs) lo = std::min(lo, v.y - 0.6f), hi = std::max(hi, v.y + 0.6f);
            }
        }
        // The label part, two lines plus 8 pixels, must match the offset given to the frame below,
        // or pieces would run into the next label. An ordinary cell adds 3.5 x 40 = 140 pixels.
        cells.push_back({p, hi, lo, 2 * balltool::kLineHeight + 8 + int((hi - lo) * kScale)});
    }
    // Rounds up so that no piece is left over: 7 pieces make columns of 4 and 3.
    const size_t perColumn = (cells.size() + kColumns - 1) / kColumns;
    int height = 0;
    for (int c = 0; c < kColumns; ++c) {
        int h = kGap;
        for (size_t i = size_t(c) * perColumn; i < std::min(cells.size(), size_t(c + 1) * perColumn); ++i)
            h += cells[i].h + kGap;
        height = std::max(height, h);
    }
    // The extra line and gap below the tallest column hold the legend.
    Canvas cv(kColumns * kColumnWidth, height + balltool::kLineHeight + kGap);
    cv.fill(0, 0, cv.w - 1, cv.h - 1, 250, 248, 244);
    // Must walk the cells with the same split and gaps as the measuring pass, since the canvas
    // height comes from there.
    for (int c = 0; c < kColumns; ++c) {
        int y = kGap;
        for (size_t i = size_t(c) * perColumn; i < std::min(cells.size(), size_t(c + 1) * perColumn); ++i) {
            const auto& cell = cells[i];
            const auto& p = *cell.p;
            std::string label = p.name + "  bucket " + std::to_string(p.level) + "  ";
            // A failure hides any window found. Windows are in frames at 60 a second, so 6 frames
            // read as 100 ms.
            if (verdict.count(p.name))
                label += verdict[p.name];
            else if (tightest.count(p.name))
                label += "tightest window " + std::to_string(int(std::lround(tightest[p.name] * 1000.0 / 60))) + " ms";
            else if (p.level == 11)
                label += "in the sky";
            else
                label += "no tap needed";
            const int x = c * kColumnWidth + kGap;
            balltool::drawText(cv, x, y, label);
            std::string why = idea.count(p.name) ? idea.at(p.name) : "";
            // Characters that fit in the column at a fixed advance. A longer idea loses three more
            // to make room for the dots.
            const size_t fit = size_t((kColumnWidth - 2 * kGap) / balltool::kAdvance);
            if (why.size() > fit) why = why.substr(0, fit - 3) + "...";
            balltool::drawText(cv, x, y + balltool::kLineHeight + 2, why, 90, 90, 110);
            const Frame f{x, y + 2 * balltool::kLineHeight + 8, -1.0f, cell.yTop};
            drawPiece(cv, f, p, cell.yBottom);
            y += cell.h + kGap;
        }
    }
    balltool::drawText(cv, kGap, cv.h - balltool::kLineHeight - 4,
                       std::to_string(pieces.size()) +
                           " pieces  -  blocks brown, air cubes purple, air blocks teal (orange: marked to fall), "
                           "spikes red, monsters lettered by kind, items and coins round");
    if (!cv.writePng(out)) {
        std::fprintf(stderr, "level-sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu pieces\n", out.c_str(), pieces.size());
    return 0;
}

// Constructed at program start, which hands run to the tool under this name without a central
// list.
balltool::Register reg("level-sheet",
                       "OUT.png [--levels FILE] [--jobs N]  draw every level piece, labelled, on one sheet", run);

}  // namespace
