/*
 * Keeps a score table in the preference store, highest first, with a score, a date in two parts
 * and a name per slot under numbered keys. awake() creates the absent keys; addLocalHighscore()
 * then reads the whole table into arrays, inserts the run, writes every slot back and saves. The
 * single setters do not save, so a caller that needs the change on disk must call Prefs::save()
 * itself.
 */
#include "scores/gameCenter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>

#include "platform/LiveInstance.hpp"
#include "platform/Prefs.hpp"
#include "scores/emailLog.hpp"
#include "scores/storedValue.hpp"

namespace game {

namespace {
std::string key(const char* base, int index) { return base + std::to_string(index); }
}  // namespace

gameCenter::~gameCenter() { platform::forgetLiveInstance(_instance, this); }

gameCenter* gameCenter::getInstance() { return platform::findLiveInstance(_instance, "gameCenter"); }

void gameCenter::awake() {
    _instance = this;
    // The table's entries are stored with their current values now, so the
    // first run's end only overwrites them and does not allocate mid-game.
    for (int i = 0; i < localHighscoreCountMax; ++i) {
        if (!platform::Prefs::hasKey(key("localScore", i))) setLocalScore(i, getLocalScore(i));
        // When one half is absent, both are written again: getLocalDate reads the absent half as 0
        // and keeps the other.
        if (!platform::Prefs::hasKey(key("localScoreDate", i)) || !platform::Prefs::hasKey(key("localScoreTime", i)))
            setLocalDate(i, getLocalDate(i));
        if (!platform::Prefs::hasKey(key("localScoreName", i))) setLocalName(i, getLocalName(i));
    }
    if (!platform::Prefs::hasKey("localScoreCount")) setLocalScoreCount(getLocalScoreCount());
}

uint32_t gameCenter::getLocalScore(int index) {
    int v = platform::Prefs::getInt(key("localScore", index), 0);
    return v < 0 ? 0u : uint32_t(v);
}

void gameCenter::setLocalScore(int index, uint32_t score) {
    // Capped because the store holds signed integers: 3000000000 is kept as 2147483647, while a
    // plain cast would turn negative and read back as 0.
    platform::Prefs::setInt(key("localScore", index), int(std::min<uint32_t>(score, uint32_t(INT_MAX))));
}

uint64_t gameCenter::getLocalDate(int index) {
    // Negative stored parts (a damaged file) read as 0 rather than wrapping.
    int64_t date = std::max(0, platform::Prefs::getInt(key("localScoreDate", index), 0));
    int64_t time = std::max(0, platform::Prefs::getInt(key("localScoreTime", index), 0));
    // The modulos hold the parts to 8 and 6 digits, so an oversized time cannot spill into the
    // date: 20150731 and 142530 give 20150731142530.
    return uint64_t(date % 100000000) * 1000000ULL + uint64_t(time % 1000000);
}

void gameCenter::setLocalDate(int index, uint64_t dateNumber) {
    // Split in two because the 14-digit number does not fit the store's int, while each part does.
    platform::Prefs::setInt(key("localScoreDate", index), int((dateNumber / 1000000ULL) % 100000000ULL));
    platform::Prefs::setInt(key("localScoreTime", index), int(dateNumber % 1000000ULL));
}

std::string gameCenter::getLocalName(int index) {
    return platform::Prefs::getString(key("localScoreName", index), "not saved");
}

void gameCenter::setLocalName(int index, const std::string& name) {
    platform::Prefs::setString(key("localScoreName", index), name);
}

// A stored 25 comes back as 10 and is corrected in the store too, so this getter can write.
int gameCenter::getLocalScoreCount() { return readCheckedInt("localScoreCount", 0, 0, localHighscoreCountMax); }

void gameCenter::setLocalScoreCount(int count) { platform::Prefs::setInt("localScoreCount", count); }

// The year takes the highest digits, so comparing two such numbers compares the dates in time
// order.
uint64_t gameCenter::dateToULong(const platform::LocalDateTime& d) {
    return uint64_t(d.year) * 10000000000ULL + uint64_t(d.month) * 100000000ULL + uint64_t(d.day) * 1000000ULL +
           uint64_t(d.hour) * 10000ULL + uint64_t(d.minute) * 100ULL + uint64_t(d.second);
}

platform::LocalDateTime gameCenter::ulongToDate(uint64_t n) {
    platform::LocalDateTime d;
    // For 20150731142530 the divisions give 2015, then 201507 % 100 = 7, then 20150731 % 100 = 31.
    d.year = int(n / 10000000000ULL);
    d.month = int((n / 100000000ULL) % 100);
    d.day = int((n / 1000000ULL) % 100);
    d.hour = d.minute = d.second = 0;
    return d;
}

int gameCenter::addLocalHighscore(uint32_t points, const platform::LocalDateTime& inDate, bool skipIfExists) {
    // Empty slots hold 0, so a run of 0 points would otherwise tie with one and be entered.
    if (points == 0) return -1;
    {
        // Written into a stack buffer: the run's end must not allocate.
        char line[48] = "adding local highscore: ";
        // The prefix takes 24 of the 48 bytes and a 32-bit number at most 10 digits, so to_chars
        // has enough room.
        const std::size_t head = std::strlen(line);
        char* end = std::to_chars(line + head, line + sizeof line, points).ptr;
        emailLog::Log(std::string_view(line, std::size_t(end - line)));
    }
    constexpr int n = localHighscoreCountMax;
    std::array<uint32_t, n> scores{};
    std::array<uint64_t, n> dates{};
    std::array<std::string, n> names;
    for (int i = 0; i < n; ++i) {
        scores[size_t(i)] = getLocalScore(i);
        dates[size_t(i)] = getLocalDate(i);
        names[size_t(i)] = getLocalName(i);
    }
    for (int i = 0; i < n; ++i) {
        // Relies on the table being sorted highest first: the first slot not above `points` is the
        // place. A tie that is not skipped goes in front of the older entry, so 300 added to 500,
        // 300 lands in slot 1.
        if (points < scores[size_t(i)]) continue;
        if (points == scores[size_t(i)] && skipIfExists) {
            emailLog::Log("Score already exists locally! 'break'");
            return -1;
        }
        // Runs from the end so that each entry is copied before it is overwritten; the last one
        // drops out.
        for (int j = n - 1; j > i; --j) {
            scores[size_t(j)] = scores[size_t(j - 1)];
            dates[size_t(j)] = dates[size_t(j - 1)];
            names[size_t(j)] = names[size_t(j - 1)];
        }
        scores[size_t(i)] = points;
        dates[size_t(i)] = dateToULong(inDate);
        names[size_t(i)] = "me";
        int count = 0;
        for (int k = 0; k < n; ++k) {
            setLocalScore(k, scores[size_t(k)]);
            setLocalDate(k, dates[size_t(k)]);
            setLocalName(k, names[size_t(k)]);
            // The count is taken afresh from the nonzero scores, so it always matches the table
            // just written.
            if (scores[size_t(k)] != 0) ++count;
        }
        setLocalScoreCount(count);
        // Saved at once: a highscore must survive the game being killed right after.
        platform::Prefs::save();
        return i;
    }
    return -1;
}

// Ties are not skipped here, so repeating a distance gives it a further entry.
void gameCenter::updateAllScores(uint32_t score) { addLocalHighscore(score, platform::Clock::now(), false); }

void gameCenter::fixBadScore() {
    emailLog::Log("trying to fix bad score.. ");
    if (getLocalScore(0) != 19432) return;
    platform::LocalDateTime d = ulongToDate(getLocalDate(0));
    platform::LocalDateTime limit;
    limit.year = 2015;
    limit.month = 7;
    limit.day = 31;
    if (d < limit) {
        emailLog::Log(" fixing score ");
        // Only the number is replaced; slot 0 keeps its own date and name.
        setLocalScore(0, getLocalScore(1));
        platform::Prefs::save();
    }
}

}  // namespace game
