/*
 * Fills in the part records that a piece holds: each constructor sets the position, the pool the
 * part draws from and, where needed, its half length. The collectionType set here is what later
 * picks the pool and the spacing rule, so it has to match the class of the record, because code
 * elsewhere casts on it.
 */
#include "course/partRecords.hpp"

#include <utility>

#include "platform/Random.hpp"
#include "platform/StaticReset.hpp"

namespace course {

blockPart::blockPart(platform::Vec2 p, int size) {
    pos = p;
    // Counts on blocks_A, blocks_B and blocks_C being consecutive: size 2 gives blocks_C.
    collectionType = static_cast<course::collectionType>(blocks_A + size);
    halfLength = 1;
}

airCubePart::airCubePart(platform::Vec2 p) {
    pos = p;
    collectionType = airCubes;
    halfLength = 1;
}

airBlockPart::airBlockPart(platform::Vec2 p, int fall, float len) : length(len), doesFall(fall) {
    pos = p;
    collectionType = airBlocks;
    halfLength = len * 0.25f;
}

spikesPart::spikesPart(platform::Vec2 p, float len, int s) : length(len), side(s) {
    pos = p;
    collectionType = spikess;
    // pos.x is the middle of the spikes: length 6 at x 10 gives a half length of 3 and a left
    // point of 7.
    halfLength = len * 0.5f;
}

cannonPart::cannonPart(platform::Vec2 p) {
    pos = p;
    collectionType = cannons;
    alwaysShow = false;
}

monsterPart::monsterPart(platform::Vec2 p, std::vector<monsterType> t)
    : types(std::move(t)), typeCount(static_cast<int>(types.size())) {
    pos = p;
    collectionType = monsters;
}

// The draw can differ from types[0], which getLeftPoint() measures with.
monsterType monsterPart::type() const { return types[platform::Random::range(0, typeCount)]; }

itemPart::itemPart(platform::Vec2 p, std::vector<collectType> t)
    : types(std::move(t)), typeCount(static_cast<int>(types.size())) {
    pos = p;
    collectionType = items;
    halfLength = partSizes::itemHalfLength;
}

collectType itemPart::type() const { return types[platform::Random::range(0, typeCount)]; }

coinColPart::coinColPart(platform::Vec2 first, std::vector<platform::Vec2> further, int cv, int n, int bigCoin,
                         bool show, bool simple)
    : count(n), cvCount(cv), hasBigCoin(bigCoin), simpleSpacing(simple), cvs(std::move(further)) {
    pos = first;
    alwaysShow = show;
    collectionType = coinCols;
}

// Position and counts keep their defaults, since this trail belongs to a cannon and not to a place
// in a piece.
coinColPart::coinColPart(bObject* cannon) : fromCannon(cannon) { collectionType = coinCols; }

awardPart::awardPart(platform::Vec2 p, int t) : type(t) {
    pos = p;
    collectionType = awards;
}

namespace {
// Sizes the pools publish for laying parts outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(partSizes::cannonHalfWidth, partSizes::monsterHalfWidth, partSizes::itemRadius,
                             partSizes::averageCoinRadius, partSizes::itemHalfLength);
}  // namespace

}  // namespace course
