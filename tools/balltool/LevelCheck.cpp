#include "LevelCheck.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "ForkPool.hpp"
#include "LevelStage.hpp"
#include "course/bObject.hpp"
#include "course/sceneController.hpp"

namespace balltool {

namespace {

using json = nlohmann::json;

// The plain pieces the checks are laid between: a run-up under the start and
// a floor piece after it. Their names cannot clash with a file piece's, since
// a file piece name holds no '#'.
const char* kRunUp = "#runup:0:0.7:12.8:0.7:7:block_-1.6_0.65_0 block_0_0.65_2 block_6.4_0.65_2 \n";
std::string floorLine(int bucket) {
    return "#floor:0:0.7:12.8:0.7:" + std::to_string(bucket) + ":block_0_0.65_2 block_6.4_0.65_2 \n";
}
constexpr int kStagePieces = 7;  // the run-up and one floor for each streamed bucket

constexpr int kSearch = 40;        // frames a press is moved either way at most
constexpr int kHorizon = 90;       // frames after a press within which its outcome is judged
constexpr float kDrop = 0.1f;      // lower than the bot's ball at the judged frame: fallen
constexpr float kLayAhead = 0.2f;  // a piece is laid this far before the view reaches the front
constexpr float kFarFront = 101;   // laid from here on, a marked air block always falls
constexpr float kJointPlay = 6;    // how far into the next piece a joint is played
constexpr int kSeam = 5;           // hundredths: blocks this close together make one floor

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

/// The file's piece lines, each moved to bucket 3 (read and kept, never drawn
/// by the course), so they are only laid where a check lays them.
struct StagePieces {
    std::string text;
    std::map<std::string, int> index;  ///< stage catalogue index by name ("name" or "name~nocannon")
};

StagePieces stagePieces(const std::string& levelText, int firstPieceBucket7) {
    StagePieces out;
    std::vector<std::string> lines = split(levelText, '\n');
    lines.pop_back();  // the last segment is never read
    std::vector<std::string> pieceLines;
    for (const auto& line : lines) {
        auto fields = split(line, ':');
        if (fields.size() < 7) continue;
        pieceLines.push_back(line);
    }
    auto rebucket = [](const std::string& line, const std::string& name, int bucket, bool dropCannons) {
        auto fields = split(line, ':');
        fields[0] = name;
        fields[5] = std::to_string(bucket);
        if (dropCannons) {
            std::string kept;
            for (const auto& token : split(fields[6], ' '))
                if (!token.empty() && token.rfind("cannon_", 0) != 0) kept += token + " ";
            fields[6] = kept;
        }
        std::string s;
        for (size_t i = 0; i < fields.size(); ++i) s += (i ? ":" : "") + fields[i];
        return s + "\n";
    };
    int next = 0;
    if (firstPieceBucket7 >= 0) {
        // The piece under test is the run's first piece.
        const std::string name = split(pieceLines[size_t(firstPieceBucket7)], ':')[0];
        out.text += rebucket(pieceLines[size_t(firstPieceBucket7)], name + "~first", 7, false);
    } else {
        out.text += kRunUp;
    }
    ++next;
    for (int b : {0, 1, 2, 8, 9, 10}) {
        out.text += floorLine(b);
        ++next;
    }
    for (const auto& line : pieceLines) {
        const std::string name = split(line, ':')[0];
        out.text += rebucket(line, name, 3, false);
        out.index[name] = next++;
        if (line.find(" cannon_") != std::string::npos || line.find(":cannon_") != std::string::npos) {
            out.text += rebucket(line, name + "~nocannon", 3, true);
            out.index[name + "~nocannon"] = next++;
        }
    }
    return out;
}

bool hasFallingBlock(const course::piece& p) {
    for (int i = 0; i < p.currentLength; ++i)
        if (auto* a = dynamic_cast<const course::airBlockPart*>(&p.part(i)); a && a->doesFall > 0) return true;
    return false;
}
bool hasCannon(const course::piece& p) {
    for (int i = 0; i < p.currentLength; ++i)
        if (p.part(i).collectionType == course::cannons) return true;
    return false;
}

std::optional<course::collectType> powerUpOf(int bucket) {
    switch (bucket) {
        case 8:
            return course::collectType::copter;
        case 9:
            return course::collectType::metal;
        case 10:
            return course::collectType::magnet;
        default:
            return std::nullopt;
    }
}

/// Floor under the ball's path: every block and air cube seen, as x spans.
/// Air blocks are platforms over a pit, not its floor, so they do not count.
struct FloorSpans {
    std::set<std::pair<int, int>> spans;  ///< in hundredths of a unit
    void note(course::sceneController& c) {
        for (auto t : {course::blocks_A, course::blocks_B, course::blocks_C, course::airCubes}) {
            auto& pool = c.collection(t);
            for (int i = 0; i < pool.currentObjectsLength; ++i) {
                const course::bObject* o = pool.getCurrentObject(i);
                spans.insert({int(std::lround(o->leftX * 100)), int(std::lround(o->rightX * 100))});
            }
        }
    }
    /// Widths of the uncovered stretches between `from` and `to`.
    std::vector<float> gaps(float from, float to) const {
        std::vector<float> out;
        int reach = int(std::lround(from * 100));
        const int end = int(std::lround(to * 100));
        for (auto [l, r] : spans) {
            if (r <= reach) continue;
            if (l >= end) break;
            if (l > reach + kSeam) out.push_back(float(l - reach) / 100);
            reach = std::max(reach, r);
        }
        if (reach + kSeam < end) out.push_back(float(end - reach) / 100);
        return out;
    }
};

/// One piece being played: laid after the stage's front, then a floor piece
/// (or the next piece of a joint) after it.
class PiecePlay {
public:
    /// Lays `p` after the stage's front with the lead gap, as the course would.
    PiecePlay(LevelStage& stage, course::piece& p, course::piece& tail, float speed)
        : stage_(stage), tail_(&tail), speed_(speed) {
        start_ = stage.front() + speed * 0.5f;
        end_ = stage.lay(p, start_);
        health_ = stage.state().health;
    }
    /// The run's first piece, which the course laid at x 0 itself.
    PiecePlay(LevelStage& stage, course::piece& tail, float speed)
        : stage_(stage), tail_(&tail), speed_(speed), end_(stage.front()) {
        health_ = stage.state().health;
    }
    float start() const { return start_; }
    float end() const { return end_; }
    /// The step at which the piece after this one is laid (the view nears the end).
    bool tailDue() const { return !tailLaid_ && !stage_.courseLays() && stage_.state().rightX > end_ - kLayAhead; }
    void layTail(course::piece& next) {
        tailStart_ = end_ + speed_ * 0.5f;
        tailEnd_ = stage_.lay(next, tailStart_);
        tailLaid_ = true;
    }
    /// Lays the floor piece when due (after a cannon shot the course lays its own).
    void layAhead() {
        if (tailDue()) layTail(*tail_);
    }
    bool hurt() const { return stage_.state().dying || stage_.state().health < health_; }
    float tailStart() const { return tailStart_; }

private:
    LevelStage& stage_;
    course::piece* tail_;
    float speed_, start_ = 0, end_ = 0, tailStart_ = 0, tailEnd_ = 0;
    bool tailLaid_ = false;
    int health_ = 3;
};

std::string describeStop(const BallState& s, float pieceStart) {
    std::ostringstream o;
    o.precision(3);
    o << (s.dying && s.y < 0.2f ? "fell" : s.dying ? "died" : "lost a heart") << " at x " << (s.x - pieceStart);
    return o.str();
}

struct Reference {
    bool passed = false;
    std::string failure;
    std::vector<LevelStage::Press> presses;
    std::map<int64_t, float> ys;  ///< ball y after each step
    int64_t lastFrame = 0;
    std::vector<float> pits;
};

/// The bot plays from here until it is past the piece (and onto the floor
/// after it) or stopped.
Reference playReference(LevelStage& stage, PiecePlay& play) {
    Reference r;
    FloorSpans floor;
    stage.setFinger(Finger::bot);
    const size_t pressesBefore = stage.presses().size();
    const int64_t limit = stage.frame() + int64_t((play.end() - stage.state().x + 20) / 2.0f * 60) + 600;
    while (stage.frame() < limit) {
        play.layAhead();
        const BallState& s = stage.step();
        // After a power-up pick-up the course lays its own floor pieces: no longer this piece's.
        if (!stage.courseLays()) floor.note(stage.course());
        r.ys[s.frame - 1] = s.y;
        if (play.hurt()) {
            r.failure = describeStop(s, play.start());
            break;
        }
        // Past the piece and on the floor after it (or flying with a power-up it gave).
        if (s.x > play.end() + 2.0f + s.speed * 0.5f && (s.onGround || s.powered)) {
            r.passed = true;
            break;
        }
    }
    if (!r.passed && r.failure.empty()) r.failure = "did not get through";
    r.lastFrame = stage.frame() - 1;
    r.presses.assign(stage.presses().begin() + long(pressesBefore), stage.presses().end());
    // When the course took over (a power-up), the rest of the piece was never laid.
    float pitsTo = play.end();
    if (stage.courseLays() && !floor.spans.empty())
        pitsTo = std::min(pitsTo, float(floor.spans.rbegin()->second) / 100);
    r.pits = floor.gaps(play.start(), pitsTo);
    return r;
}

json referenceJson(const Reference& r) {
    json j;
    j["passed"] = r.passed;
    j["failure"] = r.failure;
    j["last"] = r.lastFrame;
    j["presses"] = json::array();
    for (auto& p : r.presses) j["presses"].push_back({p.frame, p.inAir, p.release, p.x, p.powered});
    j["ys"] = json::array();
    for (auto& [f, y] : r.ys) j["ys"].push_back({f, y});
    j["pits"] = r.pits;
    return j;
}

Reference referenceFrom(const json& j) {
    Reference r;
    r.passed = j["passed"];
    r.failure = j["failure"];
    r.lastFrame = j["last"];
    for (auto& p : j["presses"])
        r.presses.push_back(
            {p[0].get<int64_t>(), p[1].get<bool>(), p[2].get<int64_t>(), p[3].get<float>(), p[4].get<bool>()});
    for (auto& e : j["ys"]) r.ys[e[0].get<int64_t>()] = e[1].get<float>();
    r.pits = j["pits"].get<std::vector<float>>();
    return r;
}

/// Whether pressing at `at` (held `hold` steps; at < 0: no press) and nothing
/// else until step `judged` leaves the ball unhurt and, at that step, standing
/// on something or no lower than the bot's.
bool pressPasses(LevelStage& stage, PiecePlay& play, int64_t at, int hold, int64_t judged, float yRef) {
    return inCopy([&] {
               stage.setFinger(Finger::script);
               while (stage.frame() <= judged) {
                   const int64_t f = stage.frame();
                   stage.press(at >= 0 && f >= at && f < at + hold);
                   play.layAhead();
                   stage.step();
                   if (play.hurt()) return 1;
               }
               // Unhurt, the ball keeps the bot's pace, so it is as far along as the bot's was:
               // standing on something there, or no lower in the air, it has cleared what was in the way.
               const BallState& end = stage.state();
               return end.onGround || end.y >= yRef - kDrop ? 0 : 1;
           }) == 0;
}

/// Plays the joint into `next`: laid after this piece instead of the floor,
/// the bot plays on until it is a few units into it.
std::string playJoint(LevelStage& stage, PiecePlay& play, course::piece& next) {
    std::string why;
    const int code = inCopy([&] {
        play.layTail(next);
        const float until = play.tailStart() + std::min(next.rightPoint.x, kJointPlay);
        const int64_t limit = stage.frame() + 1200;
        while (stage.frame() < limit) {
            const BallState& s = stage.step();
            if (play.hurt()) return s.dying && s.y < 0.2f ? 1 : 2;
            if (s.x > until) return 0;
        }
        return 3;
    });
    if (code == 0) return "";
    return code == 1 ? "fell" : code == 2 ? "hurt" : code == 3 ? "stuck" : "crashed";
}

struct RunRequest {
    int stageIndex = 0;  ///< piece in the stage catalogue; -1: the first piece, already laid
    const course::piece* shipped = nullptr;
    std::string variant;
    float speed = 0;
    bool measure = true;      ///< tap windows and joints
    std::vector<int> joints;  ///< stage indices of the pieces that may follow
    float jumpRange = 0;
};

/// Runs in a copy forked from a stage whose front is where the piece goes.
PieceRun runPiece(LevelStage& stage, const RunRequest& req) {
    PieceRun out;
    out.piece = req.shipped->name;
    out.bucket = req.shipped->level;
    out.speed = req.speed;
    out.variant = req.variant;
    out.jumpRange = req.jumpRange;
    auto& all = stage.course().allPuzzle();
    course::piece& tail = *all.pieces[size_t(1 + speedBucket(req.speed))];
    if (auto power = powerUpOf(out.bucket)) {
        stage.grant(*power);
        stage.takeOverLaying();
    }
    std::optional<PiecePlay> laid;
    if (req.stageIndex < 0)
        laid.emplace(stage, tail, req.speed);
    else
        laid.emplace(stage, *all.pieces[size_t(req.stageIndex)], tail, req.speed);
    PiecePlay& play = *laid;

    // Without any press.
    {
        const int code = inCopy([&] {
            stage.setFinger(Finger::none);
            const int health = stage.state().health;
            const int64_t limit = stage.frame() + int64_t((play.end() - stage.state().x + 4) / req.speed * 60) + 60;
            while (stage.frame() < limit) {
                play.layAhead();
                const BallState& s = stage.step();
                if (s.dying) return 100;
                if (s.x > play.end() + 0.5f) return std::min(99, health - s.health);
            }
            return 101;
        });
        out.passedWithoutTaps = code >= 0 && code < 100;
        out.heartsLostWithoutTaps = out.passedWithoutTaps ? code : 0;
    }

    // The bot's run, in a copy, to learn its presses.
    std::string refText;
    {
        ForkPool one(1);
        one.start([&] { return referenceJson(playReference(stage, play)).dump(); });
        refText = one.finish()[0];
    }
    Reference ref;
    try {
        ref = referenceFrom(json::parse(refText));
    } catch (const std::exception&) {
        out.failure = "the run crashed";
        return out;
    }
    out.passed = ref.passed;
    out.failure = ref.failure;
    out.pits = ref.pits;
    if (!ref.passed || !req.measure) return out;

    // The same run again; at each press the copies try other press frames.
    const auto& presses = ref.presses;
    auto nextTakeoff = [&](size_t i) {
        for (size_t k = i + 1; k < presses.size(); ++k)
            if (!presses[k].inAir) return presses[k].frame;
        return ref.lastFrame + 1;
    };
    std::map<int64_t, size_t> forkAt;  // step -> press index
    for (size_t i = 0; i < presses.size(); ++i) {
        const bool followedBySecond =
            i + 1 < presses.size() && presses[i + 1].inAir && presses[i + 1].frame < nextTakeoff(i);
        if (!presses[i].inAir && followedBySecond && out.bucket != 0) continue;  // its second tap is measured
        if (presses[i].powered) continue;         // flying or metal: not a jump of the ball's own
        if (presses[i].x > play.end()) continue;  // on what comes after the piece
        const int64_t earliest = i > 0 ? presses[i - 1].release + 1 : 0;
        forkAt[std::max(earliest, presses[i].frame - kSearch)] = i;
    }
    stage.setFinger(Finger::bot);
    const size_t pressesBefore = stage.presses().size();
    while (stage.frame() <= ref.lastFrame) {
        const int64_t f = stage.frame();
        if (auto it = forkAt.find(f); it != forkAt.end()) {
            const size_t i = it->second;
            const auto& pr = presses[i];
            const int hold = int(pr.release - pr.frame);
            const int64_t judged = std::min(nextTakeoff(i) - 1, pr.frame + kHorizon);
            const float yRef = ref.ys.count(judged) ? ref.ys.at(judged) : ref.ys.rbegin()->second;
            auto passes = [&](int64_t at) { return pressPasses(stage, play, at, hold, judged, yRef); };
            if (!passes(-1)) {
                if (pr.inAir) ++out.doubleJumps;
                TapWindow w;
                w.x = pr.x - play.start();
                w.second = pr.inAir;
                if (passes(pr.frame)) {
                    int64_t lo = f, hi = pr.frame;  // hi passes
                    if (passes(lo)) {
                        hi = lo;
                        w.openEarly = true;
                    } else {
                        while (hi - lo > 1) {
                            const int64_t mid = (lo + hi) / 2;
                            (passes(mid) ? hi : lo) = mid;
                        }
                    }
                    w.first = int(hi - pr.frame);
                    int64_t good = pr.frame, bad = std::min(pr.frame + kSearch, judged);
                    if (passes(bad)) {
                        good = bad;
                        w.openLate = true;
                    } else {
                        while (bad - good > 1) {
                            const int64_t mid = (good + bad) / 2;
                            (passes(mid) ? good : bad) = mid;
                        }
                    }
                    w.last = int(good - pr.frame);
                } else {
                    w.first = 1;  // an empty window
                    w.last = 0;
                }
                out.windows.push_back(w);
            }
        }
        if (play.tailDue()) {
            if (!req.joints.empty()) {
                for (int j : req.joints) {
                    course::piece& next = *all.pieces[size_t(j)];
                    ++out.jointsPlayed;
                    if (std::string why = playJoint(stage, play, next); !why.empty())
                        out.jointFailures.push_back(next.name + ": " + why);
                }
            }
            play.layTail(tail);
        }
        stage.step();
    }
    const auto& again = stage.presses();
    if (again.size() - pressesBefore < presses.size() ||
        !std::equal(presses.begin(), presses.end(), again.begin() + long(pressesBefore),
                    [](const auto& a, const auto& b) { return a.frame == b.frame; }))
        out.failure = "the bot's run did not repeat itself";
    return out;
}

json runJson(const PieceRun& r) {
    json j;
    j["piece"] = r.piece;
    j["bucket"] = r.bucket;
    j["speed"] = r.speed;
    j["variant"] = r.variant;
    j["passed"] = r.passed && r.failure.empty();
    j["failure"] = r.failure;
    j["noTaps"] = r.passedWithoutTaps;
    j["noTapsHearts"] = r.heartsLostWithoutTaps;
    j["doubles"] = r.doubleJumps;
    j["pits"] = r.pits;
    j["range"] = r.jumpRange;
    j["joints"] = r.jointsPlayed;
    j["jointFailures"] = r.jointFailures;
    j["windows"] = json::array();
    for (auto& w : r.windows) j["windows"].push_back({w.x, w.second, w.first, w.last, w.openEarly, w.openLate});
    return j;
}

PieceRun runFrom(const json& j) {
    PieceRun r;
    r.piece = j["piece"];
    r.bucket = j["bucket"];
    r.speed = j["speed"];
    r.variant = j["variant"];
    r.passed = j["passed"];
    r.failure = j["failure"];
    r.passedWithoutTaps = j["noTaps"];
    r.heartsLostWithoutTaps = j["noTapsHearts"];
    r.doubleJumps = j["doubles"];
    r.pits = j["pits"].get<std::vector<float>>();
    r.jumpRange = j["range"];
    r.jointsPlayed = j["joints"];
    r.jointFailures = j["jointFailures"].get<std::vector<std::string>>();
    for (auto& w : j["windows"])
        r.windows.push_back({w[0].get<float>(), w[1].get<bool>(), w[2].get<int>(), w[3].get<int>(), w[4].get<bool>(),
                             w[5].get<bool>()});
    return r;
}

/// How far one full single jump carries on flat floor at the stage's speed.
float measureJumpRange(LevelStage& stage) {
    float range = 0;
    ForkPool one(1);
    one.start([&] {
        stage.setFinger(Finger::script);
        stage.step();  // a finger the bot still held is lifted
        // Wait for the ball to roll on the floor, then press as long as the bot does.
        for (int i = 0; i < 60 && !stage.state().onGround; ++i) stage.step();
        const float x0 = stage.state().x, y0 = stage.state().y;
        stage.press(true);
        for (int i = 0; i < 18; ++i) stage.step();
        stage.press(false);
        for (int i = 0; i < 240; ++i) {
            const BallState& s = stage.step();
            if (s.onGround && s.y <= y0 + 0.001f) return std::to_string(s.x - x0);  // first touch down
        }
        return std::string("0");
    });
    try {
        range = std::stof(one.finish()[0]);
    } catch (const std::exception&) {
        range = 0;
    }
    return range;
}

}  // namespace

std::vector<float> bucketSpeeds(int bucket) {
    switch (bucket) {
        case 7:
            return {2.3f};
        case 0:
            return {2.3f, 2.75f};
        case 1:
            return {2.8f, 3.75f};
        case 2:
            return {3.8f, 5.0f};
        case 8:
        case 9:
        case 10:
            return {2.3f, 5.0f};
        default:
            return {};
    }
}

int speedBucket(float speed) { return speed < 2.8f ? 0 : speed < 3.8f ? 1 : 2; }

/// The buckets whose pieces may follow a piece of `bucket` played at `speed`.
std::vector<int> followingBuckets(int bucket, float speed) {
    if (bucket == 7) return {0};
    std::vector<int> out{speedBucket(speed)};
    const auto speeds = bucketSpeeds(bucket);
    if ((bucket == 0 || bucket == 1) && speed == speeds.back()) out.push_back(bucket + 1);
    return out;
}

std::vector<PieceRun> playPieces(const std::string& levelText, const course::catalogue& cat,
                                 const CheckOptions& options, std::string& error) {
    std::vector<const course::piece*> filePieces;
    for (auto& p : cat.pieceStore)
        if (p && !p->isStretchable) filePieces.push_back(p.get());
    auto bucketPieces = [&](int b) {
        std::vector<const course::piece*> out;
        for (auto* p : filePieces)
            if (p->level == b) out.push_back(p);
        return out;
    };
    auto jointsFor = [&](const StagePieces& sp, int bucket, float speed) {
        std::vector<int> out;
        if (!options.joints) return out;
        for (int b : followingBuckets(bucket, speed))
            for (auto* n : bucketPieces(b)) out.push_back(sp.index.at(n->name));
        return out;
    };

    ForkPool pool(options.jobs);

    // The first pieces: each is the run's first piece, under the ball at the start.
    for (size_t i = 0; i < filePieces.size(); ++i) {
        if (filePieces[i]->level != 7) continue;
        StagePieces sp = stagePieces(levelText, int(i));
        LevelStage stage;
        if (!stage.start(sp.text, true, 1, error)) return {};
        stage.holdSpeed(2.3f);
        stage.takeOverLaying();
        RunRequest req;
        req.stageIndex = -1;
        req.shipped = filePieces[i];
        req.speed = 2.3f;
        req.joints = jointsFor(sp, 7, 2.3f);
        req.jumpRange = measureJumpRange(stage);
        pool.start([&] { return runJson(runPiece(stage, req)).dump(); });
    }

    // Every other piece after a run-up, at each speed of its bucket.
    std::set<float> speeds;
    for (int b : {0, 1, 2, 8, 9, 10})
        for (float s : bucketSpeeds(b)) speeds.insert(s);
    const StagePieces sp = stagePieces(levelText, -1);
    for (float speed : speeds) {
        LevelStage stage;
        if (!stage.start(sp.text, true, 1, error)) return {};
        stage.holdSpeed(speed);
        stage.takeOverLaying();
        stage.setFinger(Finger::bot);
        auto& all = stage.course().allPuzzle();
        course::piece& floor = *all.pieces[size_t(1 + speedBucket(speed))];
        // Plays the run-up until the view reaches the front at or after `from`, laying floor pieces.
        auto rollTo = [&](float from) {
            for (int guard = 0; guard < 20000; ++guard) {
                if (stage.state().rightX > stage.front() - kLayAhead) {
                    if (stage.front() >= from) return true;
                    stage.lay(floor, stage.front() + speed * 0.5f);
                }
                if (stage.step().dying) return false;
            }
            return false;
        };
        std::vector<std::pair<const course::piece*, bool>> falling;
        for (bool far : {false, true}) {
            if (!rollTo(far ? kFarFront : 0)) {
                error = "the bot did not get along the run-up at speed " + std::to_string(speed);
                return {};
            }
            const float range = far ? 0 : measureJumpRange(stage);
            for (auto* p : filePieces) {
                const auto bs = bucketSpeeds(p->level);
                if (p->level == 7 || std::find(bs.begin(), bs.end(), speed) == bs.end()) continue;
                RunRequest req;
                req.shipped = p;
                req.speed = speed;
                req.jumpRange = range;
                if (!far) {
                    req.stageIndex = sp.index.at(p->name);
                    req.joints = jointsFor(sp, p->level, speed);
                    pool.start([&stage, req] { return runJson(runPiece(stage, req)).dump(); });
                    if (hasCannon(*p)) {
                        RunRequest alone = req;
                        alone.stageIndex = sp.index.at(p->name + "~nocannon");
                        alone.variant = "no cannon";
                        alone.measure = false;
                        alone.joints.clear();
                        pool.start([&stage, alone] { return runJson(runPiece(stage, alone)).dump(); });
                    }
                } else if (hasFallingBlock(*p)) {
                    req.stageIndex = sp.index.at(p->name);
                    req.variant = "falling";
                    req.measure = false;
                    pool.start([&stage, req] { return runJson(runPiece(stage, req)).dump(); });
                }
            }
            bool anyFalling = false;
            for (auto* p : filePieces) anyFalling = anyFalling || (p->level != 7 && hasFallingBlock(*p));
            if (!anyFalling) break;
        }
    }
    std::vector<PieceRun> runs;
    for (auto& t : pool.finish()) {
        try {
            runs.push_back(runFrom(json::parse(t)));
        } catch (const std::exception&) {
            PieceRun crashed;
            crashed.piece = "?";
            crashed.failure = "a check crashed: " + t.substr(0, 200);
            runs.push_back(crashed);
        }
    }
    return runs;
}

}  // namespace balltool
