// ball-tool play-report [--bot expert|novice] [--runs N] [--max-seconds S] [--jobs J] [--levels FILE]
// Plays N runs of the real game, headless, with the bot (seeds 1..N), each
// until the ball's first death or S seconds, and reports how long the runs
// lasted (median, share ending before 20 s) and what ended them (a pit,
// spikes, a monster, a rock or a wall). A benchmark of the level design,
// never a test: the figures change with every piece.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "Commands.hpp"
#include "ForkPool.hpp"
#include "LevelStage.hpp"
#include "course/bObject.hpp"
#include "course/sceneController.hpp"
#include "objects/monster.hpp"
#include "platform/Resources.hpp"
#include "player/player.hpp"

namespace {

constexpr float kNear = 0.12f;  // reach beyond the ball's radius at which a hazard counts as the one that hurt

// Treats the ball as a square of half side r, so near a corner it reports a touch slightly before
// a true circle would. Edges that merely meet do not count.
bool overlaps(const course::bObject& o, float x, float y, float r) {
    return x + r > o.leftX && x - r < o.rightX && y + r > o.botY && y - r < o.topY;
}

/// What is touching the ball as it loses a heart or its life.
std::string hurtBy(balltool::LevelStage& stage) {
    // The first match wins, in the order rock, spikes, monster. Rocks are tested by their own
    // position, since one can hit far from the monster that threw it. An empty result means
    // nothing was near, and the callers choose the word for that.
    auto& c = stage.course();
    const auto& p = stage.ball();
    const float r = p.radius + kNear;
    auto& monsters = c.collection(course::monsters);
    for (int i = 0; i < monsters.currentObjectsLength; ++i) {
        auto* m = dynamic_cast<game::monster*>(monsters.getCurrentObject(i));
        // A monster that is not shooting is skipped, so its rock position is never read.
        if (!m || !m->isShooting) continue;
        const auto d = m->rockPos - p.motion.pos;
        const float reach = m->rockRadius + r;
        // Compares squares, which saves a square root.
        if (d.x * d.x + d.y * d.y < reach * reach) return "rock";
    }
    auto& spikes = c.collection(course::spikess);
    for (int i = 0; i < spikes.currentObjectsLength; ++i)
        if (overlaps(*spikes.getCurrentObject(i), p.motion.pos.x, p.motion.pos.y, r)) return "spikes";
    for (int i = 0; i < monsters.currentObjectsLength; ++i)
        if (overlaps(*monsters.getCurrentObject(i), p.motion.pos.x, p.motion.pos.y, r)) return "monster";
    return "";
}

struct RunResult {
    float seconds = 0;
    // Stays false when time runs out with the ball still alive.
    bool ended = false;
    std::string cause, piece;
    float x = 0;
    std::map<std::string, int> hurts;  ///< hearts lost, by what hurt
};

// Steps the stage until the ball starts dying or the frame limit is reached. The levels, the bot
// and the seed are fixed beforehand, so the loop merely watches the state that each step returns.
RunResult playRun(const std::string& levels, bool novice, uint64_t seed, float maxSeconds) {
    RunResult out;
    balltool::LevelStage stage;
    stage.setNoviceBot(novice);
    std::string error;
    if (!stage.start(levels, false, seed, error)) {
        out.cause = "could not start: " + error;
        return out;
    }
    stage.setFinger(balltool::Finger::bot);
    // Time is counted from here, so frames already on the stage's counter do not lengthen the run.
    const int64_t first = stage.frame();
    // The game steps at 60 frames a second: 600 s allows 36000 frames.
    const int64_t limit = first + int64_t(maxSeconds * 60);
    std::string lastHurt;
    int health = stage.state().health;
    while (stage.frame() < limit) {
        const auto& s = stage.step();
        // The hazard must be looked up in the very step that took the heart, before the ball or
        // the hazard moves away.
        if (s.health < health) {
            lastHurt = hurtBy(stage);
            ++out.hurts[lastHurt.empty() ? "other" : lastHurt];
        }
        // Also follows health upwards, so a heart lost after one was regained is still noticed.
        health = s.health;
        if (!s.dying) continue;
        out.ended = true;
        // The order of the tests matters. With no hearts left, the last hurt is the cause. With
        // hearts left, a ball below y 0 fell into a pit, and one touching a monster was swallowed;
        // anything else counts as a wall.
        if (s.health <= 0)
            out.cause = lastHurt.empty() ? "hurt" : lastHurt;
        else if (s.y < 0)
            out.cause = "pit";
        else if (std::string by = hurtBy(stage); by == "monster")
            out.cause = "monster";  // swallowed
        else
            out.cause = "wall";
        break;
    }
    const auto& p = stage.ball();
    out.seconds = float(stage.frame() - first) / 60.0f;
    out.x = p.motion.pos.x;
    auto& all = stage.course().allPuzzle();
    // The id may be negative, past the end or point at an empty slot; the piece name then stays
    // empty.
    if (p.motion.currentPieceId >= 0 && p.motion.currentPieceId < int(all.pieces.size()) &&
        all.pieces[size_t(p.motion.currentPieceId)])
        out.piece = all.pieces[size_t(p.motion.currentPieceId)]->name;
    return out;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 30, 40 gives 25.
float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

int run(const std::vector<std::string>& args) {
    bool novice = false;
    int runs = 50;
    float maxSeconds = 600;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const auto& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--bot" && more) {
            const std::string& v = args[++i];
            if (v != "novice" && v != "expert") {
                std::fprintf(stderr, "play-report: --bot is expert or novice\n");
                return 2;
            }
            novice = v == "novice";
        } else if (a == "--runs" && more) {
            runs = std::atoi(args[++i].c_str());
        } else if (a == "--max-seconds" && more) {
            maxSeconds = float(std::atof(args[++i].c_str()));
        } else if (a == "--jobs" && more) {
            jobs = std::atoi(args[++i].c_str());
        } else if (a == "--levels" && more) {
            file = args[++i];
        } else {
            std::fprintf(stderr, "play-report: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    // atoi and atof give 0 for text that is no number, so this catches that as well.
    if (runs < 1 || maxSeconds <= 0) {
        std::fprintf(stderr, "play-report: --runs and --max-seconds must be above 0\n");
        return 2;
    }
    auto text = file.empty() ? platform::Resources::text("puzzles") : platform::readFile(file);
    if (!text) {
        std::fprintf(stderr, "play-report: cannot read the level pieces\n");
        return 2;
    }
    balltool::ForkPool pool(jobs);
    // Each job captures its seed by value, because the loop changes it. The rest is captured by
    // reference and must live until finish has returned.
    for (int seed = 1; seed <= runs; ++seed)
        pool.start([&, seed] {
            RunResult r = playRun(*text, novice, uint64_t(seed), maxSeconds);
            std::ostringstream o;
            // The result travels as words separated by blanks, and the reader below must take them
            // in the same order. Empty names become "-", or the fields after them would shift. The
            // hurts follow as name and count pairs.
            o << r.seconds << ' ' << r.ended << ' ' << (r.cause.empty() ? "-" : r.cause) << ' ' << r.x << ' '
              << (r.piece.empty() ? "-" : r.piece);
            for (const auto& [by, n] : r.hurts) o << ' ' << by << ' ' << n;
            return o.str();
        });
    std::vector<float> seconds;
    std::map<std::string, int> causes, hurts;
    int ended = 0, early = 0, seed = 0;
    for (const auto& t : pool.finish()) {
        // Seeds are recounted here, so results are taken to come back in the order they were
        // started.
        ++seed;
        std::istringstream in(t);
        RunResult r;
        in >> r.seconds >> r.ended >> r.cause >> r.x >> r.piece;
        // Fails when any of the five fixed fields is missing; such a run stays out of every figure
        // below.
        if (!in) {
            std::printf("seed %2d: the run crashed\n", seed);
            continue;
        }
        std::string by;
        // Reads pairs until the text ends, so a run with no hurts adds nothing.
        for (int n = 0; in >> by >> n;) hurts[by] += n;
        std::printf("seed %2d: %6.1f s  %s", seed, double(r.seconds), r.ended ? r.cause.c_str() : "still going");
        if (!r.ended) std::printf(" at x %.1f", double(r.x));
        if (r.ended) std::printf(" at x %.1f in %s", double(r.x), r.piece.c_str());
        std::printf("\n");
        seconds.push_back(r.seconds);
        // Adds 1 for a death before 20 s. A run cut short by a small --max-seconds is not counted,
        // as it did not end.
        early += r.ended && r.seconds < 20;
        if (r.ended) {
            ++ended;
            ++causes[r.cause];
        }
    }
    // The share is of the runs that reported back, with zero given when there were none.
    std::printf("%s bot, %zu runs (cut at %.0f s): median %.1f s, %d ended before 20 s (%.0f%%), %d ended by a death\n",
                novice ? "novice" : "expert", seconds.size(), double(maxSeconds), double(median(seconds)), early,
                seconds.empty() ? 0.0 : 100.0 * early / double(seconds.size()), ended);
    if (ended > 0) {
        std::printf("deaths:");
        // Shares are of the runs that ended, so 5 deaths out of 20 print as 25%.
        for (const auto& [cause, n] : causes) std::printf(" %s %d (%.0f%%)", cause.c_str(), n, 100.0 * n / ended);
        std::printf("\n");
    }
    std::printf("hearts lost:");
    for (const auto& [by, n] : hurts) std::printf(" %s %d", by.c_str(), n);
    std::printf("\n");
    // Deaths and crashed runs do not change the exit code; 2 is kept for arguments or level text
    // that cannot be used.
    return 0;
}

balltool::Register reg("play-report",
                       "[--bot expert|novice] [--runs N] [--max-seconds S] [--jobs J] [--levels FILE]  how long the "
                       "bot's runs last and what ends them",
                       run);

}  // namespace
