/*
 * Turns a level text, a catalogue of pieces and the recorded plays into a list of broken rules,
 * one line of text each; an empty list means no rule was broken. The checks go through three
 * sources in turn: the raw text for names and idea comments, the catalogue for what the pieces
 * hold, and the plays for passing, tap windows and pits. Counts gathered per bucket in the
 * catalogue pass feed the bucket-wide checks. The last of those also needs the pits counted from
 * the plays, so it has to stay at the end.
 */
#include "LevelRules.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace balltool {

namespace {

std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

std::string where(const PieceRun& r) {
    return r.piece + " (bucket " + std::to_string(r.bucket) + ", speed " + fmt(r.speed) +
           (r.variant.empty() ? "" : ", " + r.variant) + ")";
}

constexpr float kCalmStrip = 4;      // units at the start of a power-up piece with no hazard
constexpr float kPitRoom = 0.75f;    // a pit may be at most this share of a full single jump
constexpr float kCopterPath = 1.6f;  // coins this high are for the copter

bool isHazard(course::collectionType t) {
    return t == course::spikess || t == course::monsters || t == course::cannons;
}

}  // namespace

// Buckets other than 0 to 2 get 0, which ruleFailures takes as no lower bound; a window without a
// single frame is still reported there.
int minimumWindowFrames(int bucket) {
    switch (bucket) {
        case 0:
            return 15;  // 250 ms
        case 1:
            return 9;  // 150 ms
        case 2:
            return 6;  // 100 ms
        default:
            return 0;
    }
}

std::vector<std::string> ruleFailures(const std::string& levelText, const course::catalogue& cat,
                                      const std::vector<PieceRun>& runs, const RuleOptions& options) {
    std::vector<std::string> out;

    // From the file: names, the idea above each piece, what each bucket holds.
    std::map<int, int> perBucket;
    std::set<std::string> names;
    {
        std::istringstream in(levelText);
        std::string line, previous;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            // A piece line has at least six colons and does not start with '#'. The colon test
            // comes first, so line[0] is never read from an empty line.
            const bool pieceLine =
                colon != std::string::npos && std::count(line.begin(), line.end(), ':') >= 6 && line[0] != '#';
            if (pieceLine) {
                const std::string name = line.substr(0, colon);
                // insert gives false in second for a name already in the set, so a name used three
                // times is reported twice.
                if (!names.insert(name).second) out.push_back(name + ": the name is used twice");
                // The comment must be the line directly above, as a blank line in between becomes
                // previous too. It needs '#' and at least three more characters.
                if (previous.empty() || previous[0] != '#' || previous.size() < 4)
                    out.push_back(name + ": no comment line with its idea right above it");
            }
            previous = line;
        }
    }
    std::map<int, std::set<course::collectionType>> kinds;
    int bucket0Hazards = 0;
    for (auto& p : cat.pieceStore) {
        // Empty slots and stretchable pieces are left out here, so they count neither towards a
        // bucket's size nor towards its kinds.
        if (!p || p->isStretchable) continue;
        ++perBucket[p->level];
        int coinColsHigh = 0, coinCols = 0, spikes = 0, monsters = 0, ground = 0;
        for (int i = 0; i < p->currentLength; ++i) {
            const auto& part = p->part(i);
            auto t = part.collectionType;
            // The three block types are folded into one, so the ground count and the table of
            // needed kinds only have to name blocks_A.
            if (t == course::blocks_B || t == course::blocks_C) t = course::blocks_A;
            kinds[p->level].insert(t);
            if (t == course::coinCols) {
                ++coinCols;
                auto* col = dynamic_cast<const course::coinColPart*>(&part);
                // A column is high when its own position or one of its cvs points reaches
                // kCopterPath. Adding the bool counts it once, however many points are high.
                bool high = part.pos.y >= kCopterPath;
                if (col)
                    for (auto v : col->cvs) high = high || v.y >= kCopterPath;
                coinColsHigh += high;
            }
            spikes += t == course::spikess;
            monsters += t == course::monsters;
            ground += t == course::blocks_A || t == course::airBlocks || t == course::airCubes;
            // The test uses the left point but the message prints pos.x, so a hazard starting at
            // 3.50 may be reported with an x above 4.
            if (p->level >= 8 && p->level <= 10 && isHazard(t) && part.getLeftPoint() < kCalmStrip)
                out.push_back(p->name + ": a hazard in the calm landing strip (x " + fmt(part.pos.x) + ")");
        }
        if (p->level == 0) bucket0Hazards += spikes + monsters;
        if (p->level == 8 && coinColsHigh == 0) out.push_back(p->name + ": no coins along the copter's path");
        if (p->level == 9 && (spikes == 0 || monsters == 0))
            out.push_back(p->name + ": a metal piece needs spikes and monsters to smash through");
        if (p->level == 10 && coinCols < 3) out.push_back(p->name + ": a magnet piece needs coins to pull in");
        if (p->level == 11 && (ground > 0 || spikes + monsters > 0 || coinCols == 0))
            out.push_back(p->name + ": an air piece holds coins and items only");
    }
    if (options.bucketWide) {
        const std::map<int, int> least{{7, 4}, {0, 16}, {1, 14}, {2, 14}, {8, 2}, {9, 2}, {10, 2}, {11, 2}};
        // operator[] creates a missing bucket with 0, so a bucket without pieces is reported as
        // well.
        for (auto [b, n] : least)
            if (perBucket[b] < n)
                out.push_back("bucket " + std::to_string(b) + ": " + std::to_string(perBucket[b]) +
                              " pieces, at least " + std::to_string(n) + " wanted");
    }
    // With bucket 2 empty, this is skipped; otherwise each kind would add a line to the one about
    // too few pieces.
    if (options.bucketWide && perBucket[2] > 0) {
        const std::map<course::collectionType, const char*> need{
            {course::blocks_A, "block"}, {course::airBlocks, "airBlock"}, {course::airCubes, "airCube"},
            {course::spikess, "spikes"}, {course::cannons, "cannon"},     {course::monsters, "monster"},
            {course::items, "item"},     {course::coinCols, "coinCol"}};
        for (auto [t, name] : need)
            if (!kinds[2].count(t)) out.push_back(std::string("bucket 2: no ") + name + " in any piece");
    }

    // From the plays.
    int bucket0Pits = 0;
    for (const auto& r : runs) {
        if (!r.passed || !r.failure.empty()) out.push_back(where(r) + ": cannot be passed: " + r.failure);
        for (const auto& j : r.jointFailures) out.push_back(where(r) + ": the joint into " + j);
        if (r.bucket == 7 && r.variant.empty() && (!r.passedWithoutTaps || r.heartsLostWithoutTaps > 0))
            out.push_back(where(r) + ": a player who never taps does not get through unhurt");
        const int least = minimumWindowFrames(r.bucket);
        for (const auto& w : r.windows) {
            // An empty window is reported in any bucket, the minimum only applies to windows with
            // frames. In bucket 1 a window of 8 frames is under 9, and the limit prints as 9 *
            // 1000 / 60 = 150.00 ms.
            if (w.frames() <= 0) {
                out.push_back(where(r) + ": at x " + fmt(w.x) +
                              (r.bucket == 0 ? " a single tap does not pass" : " no press frame but the bot's passes"));
            } else if (least > 0 && w.frames() < least) {
                out.push_back(where(r) + ": at x " + fmt(w.x) + " the tap window is " + fmt(w.ms()) + " ms, under " +
                              fmt(float(least) * 1000 / 60));
            }
        }
        if (r.bucket == 0 && r.variant.empty()) {
            if (r.doubleJumps > 0) out.push_back(where(r) + ": needs a double jump");
            // Only plays at the bucket's first speed add to the total, so plays of a piece at
            // other speeds do not count its pits again.
            if (r.speed == bucketSpeeds(0).front()) bucket0Pits += int(r.pits.size());
            if (r.pits.size() > 1) out.push_back(where(r) + ": " + std::to_string(r.pits.size()) + " pits, at most 1");
            // Without a known jump range the width is not judged. With a range of 8 a pit may be
            // up to 0.75 * 8 = 6 wide, and exactly 6 still passes.
            for (float w : r.pits)
                if (r.jumpRange > 0 && w > kPitRoom * r.jumpRange)
                    out.push_back(where(r) + ": a pit " + fmt(w) + " wide, over " + fmt(kPitRoom * r.jumpRange) +
                                  " (a single jump carries " + fmt(r.jumpRange) + ")");
        }
    }
    // A tie fails too: 5 hazards against 5 pits is reported, 6 against 5 is not.
    if (options.bucketWide && perBucket[0] > 0 && bucket0Hazards <= bucket0Pits)
        out.push_back("bucket 0: " + std::to_string(bucket0Pits) + " pits against " + std::to_string(bucket0Hazards) +
                      " spikes and monsters; hazards that cost a heart should be most of the danger");
    return out;
}

}  // namespace balltool
