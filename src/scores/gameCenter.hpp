#pragma once
// The ten best distances on this device, kept in the preference store (every
// read and write goes straight to it; the component keeps no state).
#include <cstdint>
#include <string>

#include "platform/Clock.hpp"
#include "platform/Component.hpp"

namespace game {

class gameCenter : public platform::Component {
public:
    static constexpr int localHighscoreCountMax = 10;

    ~gameCenter() override;
    static gameCenter* getInstance();

    static uint32_t getLocalScore(int index);
    static void setLocalScore(int index, uint32_t score);
    /// YYYYMMDDhhmmss of the slot; 0 for a slot never written.
    static uint64_t getLocalDate(int index);
    static void setLocalDate(int index, uint64_t dateNumber);
    static void setLocalDate(int index, const platform::LocalDateTime& date) { setLocalDate(index, dateToULong(date)); }
    static std::string getLocalName(int index);
    static void setLocalName(int index, const std::string& name);
    static int getLocalScoreCount();
    static void setLocalScoreCount(int count);

    static uint64_t dateToULong(const platform::LocalDateTime& date);
    /// The date part of a date number, at 00:00:00 (fields as stored, even for an empty slot).
    static platform::LocalDateTime ulongToDate(uint64_t n);

    /// Inserts a run's distance; returns its slot or -1 (0 points, a tie when
    /// skipIfExists, or lower than all ten).
    static int addLocalHighscore(uint32_t points, const platform::LocalDateTime& inDate, bool skipIfExists);
    static void updateAllScores(uint32_t score);
    /// The one-time repair of a known bad best score.
    static void fixBadScore();

protected:
    void awake() override;

private:
    static inline gameCenter* _instance = nullptr;
};

}  // namespace game
