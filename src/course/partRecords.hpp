#pragma once
// The part records of a level piece: plain data in piece space (x from the
// piece's left end), shared by every placement of the piece and read-only for
// the course objects apart from `piecesPositionStretch`.
#include <array>
#include <string>
#include <vector>

#include "course/collectionType.hpp"
#include "course/gameTypes.hpp"
#include "platform/Math.hpp"

namespace course {

class bObject;

/// Sizes that the left points of some parts depend on. They come from the
/// objects' art; the object code sets them at creation, before any piece is laid.
struct partSizes {
    static inline float cannonHalfWidth = 0;
    static inline std::array<float, monsterTypeCount> monsterHalfWidth{};
    static inline std::array<float, collectTypeCount> itemRadius{};
    static inline float averageCoinRadius = 0;
    static inline float itemHalfLength = 0;
};

class abstractPart {
public:
    virtual ~abstractPart() = default;

    platform::Vec2 pos{0, 0};
    platform::Vec2 globalPos{0, 0};  ///< unused
    bool alwaysShow = true;          ///< false: placed only on a coin toss
    course::collectionType collectionType = blocks_A;
    float halfLength = 0;
    float piecesPositionStretch = 1;  ///< stretch of the latest placement (pending list writes it)
    std::string partName;             ///< unused

    /// Leftmost x of the part in piece space.
    virtual float getLeftPoint() const { return pos.x; }
};

class blockPart : public abstractPart {
public:
    /// size 0..2 picks blocks_A, blocks_B or blocks_C.
    blockPart(platform::Vec2 p, int size);
};

class airCubePart : public abstractPart {
public:
    explicit airCubePart(platform::Vec2 p);
};

class airBlockPart : public abstractPart {
public:
    airBlockPart(platform::Vec2 p, int doesFall, float length);
    float length;
    int doesFall;
};

class spikesPart : public abstractPart {
public:
    spikesPart(platform::Vec2 p, float length, int side);
    float length;
    int side;
    float getLeftPoint() const override { return pos.x - halfLength; }
};

class cannonPart : public abstractPart {
public:
    explicit cannonPart(platform::Vec2 p);
    float getLeftPoint() const override { return pos.x - partSizes::cannonHalfWidth; }
};

class monsterPart : public abstractPart {
public:
    /// `types` must hold at least one value in 0..monsterTypeCount-1.
    monsterPart(platform::Vec2 p, std::vector<monsterType> types);
    std::vector<monsterType> types;
    int typeCount;
    /// One of the listed types, drawn anew at every read.
    monsterType type() const;
    float getLeftPoint() const override { return pos.x - partSizes::monsterHalfWidth[types[0]]; }
};

class itemPart : public abstractPart {
public:
    /// `types` must hold at least one value.
    itemPart(platform::Vec2 p, std::vector<collectType> types);
    std::vector<collectType> types;
    int typeCount;
    collectType type() const;
    float getLeftPoint() const override { return pos.x - partSizes::itemRadius[static_cast<int>(types[0])]; }
};

class coinColPart : public abstractPart {
public:
    /// `further` holds the cvCount - 1 points after the first, in piece space.
    coinColPart(platform::Vec2 first, std::vector<platform::Vec2> further, int cvCount, int count, int hasBigCoin,
                bool alwaysShow, bool simpleSpacing);
    /// The coin trail of a cannon shot.
    explicit coinColPart(bObject* fromCannon);
    int type = 0;  ///< never set
    int count = 0;
    int cvCount = 0;
    int hasBigCoin = 0;
    bool simpleSpacing = false;
    bObject* fromCannon = nullptr;
    std::vector<platform::Vec2> cvs;
    float getLeftPoint() const override { return pos.x - partSizes::averageCoinRadius; }
};

class awardPart : public abstractPart {
public:
    awardPart(platform::Vec2 p, int type);
    int type;
};

}  // namespace course
