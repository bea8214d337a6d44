/*
 * Runs the endless course: it loads the piece catalogue, lays pieces ahead of the camera and lets
 * the pools turn their parts into objects. createCollections() comes first and leaves the game
 * paused, startLevel() then frees the pools and pending slots, and update() does its work once
 * unPause() has run. Laying goes from addNewPiece(), which picks a bucket and a start, to
 * pieceToPlaceHolders(), which filters the parts through the spacing limits. The limits and
 * currentRightPoint are course positions carried from one piece to the next.
 */
#include "course/sceneController.hpp"

#include "platform/App.hpp"
#include "platform/Build.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Trace.hpp"

namespace course {
namespace {

// A development display that release builds remove from the scene.
void destroyDisplay(courseSign*& sign) {
    if (!sign) return;
    // courseSign need not be a component itself, so the cast looks for one; a sign without it is
    // only forgotten.
    if (auto* c = dynamic_cast<platform::Component*>(sign)) c->gameObject().destroy();
    sign = nullptr;
}

bool isMagnetLed(const abstractPart& part) {
    // Judged by the first listed type, without the random draw of type(), so the answer is the
    // same at each call.
    return part.collectionType == items && static_cast<const itemPart&>(part).types[0] == collectType::magnet;
}

// Monsters that do not follow the player, and spikes, keep their distance.
bool keepsMonsterSpacing(const abstractPart& part) {
    if (part.collectionType == spikess) return true;
    return part.collectionType == monsters && static_cast<const monsterPart&>(part).types[0] != monsterD;
}

}  // namespace

sceneController::~sceneController() {
    // If another controller has become the instance since, its registration and trace providers
    // stay in place.
    if (_instance == this) {
        _instance = nullptr;
        platform::Trace::removeProvider("course");
        platform::Trace::removeProvider("objects");
    }
}

sceneController* sceneController::getInstance() {
    if (_instance) return _instance;
    // Lets callers reach the controller before its awake() has run.
    if (auto* s = platform::App::instance().scene()) _instance = s->find<sceneController>();
    if (!_instance) platform::Log::error("no sceneController in the scene");
    return _instance;
}

void sceneController::awake() {
    _instance = this;
    isDebugBuild = platform::Build::isDev();
    // Links that are already set are kept; the scene is searched just for those still null.
    if (!player) player = scene().find<coursePlayer>();
    if (!cameraFollow) cameraFollow = scene().find<courseCamera>();
    if (!sound) sound = scene().find<courseSound>();
    if (!isDebugBuild) {
        destroyDisplay(levelSign);
        if (player) {
            destroyDisplay(player->speedSign);
            destroyDisplay(player->speedTargetSign);
        }
    }
    platform::Time::setTargetFrameRate(60);
    platform::Time::setMultiTouchEnabled(false);
    collectionsLength = collectionTypeCount;
    installTrace();
}

void sceneController::useLevelText(std::string text, std::string fileName) {
    levelText_ = std::move(text);
    levelFileName_ = std::move(fileName);
    // A flag of its own, so that an empty text still counts as given and the file and resource are
    // not tried.
    levelTextGiven_ = true;
}

// Runs once. A failed catalogue load does not stop it, but pieces_ then stays null and update()
// returns at once.
void sceneController::createCollections() {
    if (collectionsCreated) return;
    for (int t = 0; t < collectionTypeCount; ++t)
        collectionsArray[t] = objectCollection(static_cast<collectionType>(t), scene());
    createPuzzlePieces();
    // Any pooled cannon answers for the revive arc; scenes without cannons land
    // the revive where it starts.
    reviveArc = scene().find<courseCannon>();
    pause();
    collectionsCreated = true;
}

// Takes the level text from the first source that applies: text handed in, the file named in the
// options, then the built-in resource. A source that fails is not replaced by the next one; its
// message goes to loadError_.
bool sceneController::createPuzzlePieces() {
    std::string text, fileName;
    if (levelTextGiven_) {
        text = levelText_;
        fileName = levelFileName_;
    } else if (const auto& file = platform::App::instance().options().levels; !file.empty()) {
        fileName = file;
        auto t = platform::readFile(file);
        if (!t)
            loadError_ = file + ": cannot be read";
        else
            text = std::move(*t);
    } else {
        fileName = "text/puzzles.txt";
        auto t = platform::Resources::text("puzzles");
        if (!t)
            loadError_ = "the level piece resource \"puzzles\" is missing";
        else
            text = std::move(*t);
    }
    if (loadError_.empty()) {
        auto result = loadCatalogue(text, fileName);
        if (result.value)
            pieces_ = std::move(result.value);
        else
            loadError_ = std::move(result.error);
    }
    if (!loadError_.empty()) {
        // An unusable catalogue cannot be played: show why and end the game.
        if (errors) {
            errors->report(loadError_);
        } else {
            platform::Log::error(loadError_);
            platform::App::instance().quit(1);
        }
        return false;
    }
    placeHolderCollection = PlaceHolderCollection(pieces_->placeHolderCapacity());
    // A new collection has no free slots until it is reset.
    placeHolderCollection.reset();
    return true;
}

void sceneController::startLevel() {
    noMonsterForNextPiece = false;
    currentRightPoint = 0;
    currentRightPointAir = 0;
    // The opening stretch is kept clear: a cannon at 12 is refused because 20 > 12, while one at
    // exactly 20 may be placed.
    nextCannonPositionLimit = 20;
    nextMonsterPositionLimit = 20;
    nextItemPositionLimit = 15;
    alreadyAddedFirstFloor = false;
    for (auto& pool : collectionsArray) pool.reset();
    placeHolderCollection.reset();
    scene().forEach<courseScenery>([](courseScenery& clouds) { clouds.startLevel(); });
}

// Lengthens stretchable pieces in proportion to the target speed: 3.75 gives 1.5. Up to 2.5 the
// factor stays 1, so pieces are not squeezed.
float sceneController::stretchFor(const piece& p) const {
    if (!p.isStretchable || !player) return 1;
    const float s = player->speedTargetEvaluated;
    return s < 2.5f ? 1.0f : s / 2.5f;
}

// Lays first, converts next and tidies the pools last, so a part that comes into view can be laid,
// converted and shown within one call.
void sceneController::update() {
    if (pause_bool || !pieces_ || !cameraFollow || !player) return;
    const float rightX = cameraFollow->rightX;

    if (player->status == playerStatus::copter && currentRightPointAir < rightX) {
        if (piece* air = pieces_->puzzleCollection[11].getRandomPiece()) {
            // Starts beyond the right edge, further out at higher speed: with the edge at 100 and
            // speed 4 the air piece begins at 103.
            const float begin = rightX + player->speedEvaluated * 0.75f;
            currentRightPointAir = pieceToPlaceHolders(*air, begin, stretchFor(*air));
        }
    }
    if (currentRightPoint < rightX) addNewPiece(nullptr, false);

    placeHolderCollection.convertIfWeCan(collectionsArray.data(), *cameraFollow);
    for (auto& pool : collectionsArray) {
        // Goes before the hide and show pass, so an object that has left the view is freed rather
        // than shown again.
        pool.removeObjectsOutOfCamera();
        pool.hideOrShowObjectsBelowOrAboveCamera();
    }
    if (isDebugBuild) placeHolderCollection.drawIt();
}

// Lays one ground piece after the current right end, or at the landing point of a cannon shot or a
// revive. It reads player without a check, so callers need one to be set.
void sceneController::addNewPiece(const courseCannon* currentCannon, bool fromRevive) {
    float gap = player->speedEvaluated * 0.5f;
    // The gap grows with speed, 6 giving 3, but near standstill it would almost vanish, so a
    // random one is used instead.
    if (gap < 0.5f) gap = platform::Random::range(1.0f, 1.5f);

    int bucket;
    // The order of the tests sets the priority: the first floor beats any player status, and a
    // status picks its own bucket just while its flag is unset. Otherwise the target speed
    // decides, 3.0 giving bucket 1.
    if (!alreadyAddedFirstFloor) {
        alreadyAddedFirstFloor = true;
        bucket = 7;
        gap = 0;
    } else if (player->status == playerStatus::copter && !alreadyAddedCopterPiece) {
        alreadyAddedCopterPiece = true;
        bucket = 8;
    } else if (player->status == playerStatus::magnet && !alreadyAddedMagnetPiece) {
        alreadyAddedMagnetPiece = true;
        bucket = 10;
    } else if (player->status == playerStatus::metal && !alreadyAddedMetalPiece) {
        alreadyAddedMetalPiece = true;
        bucket = 9;
    } else {
        const float s = player->speedTargetEvaluated;
        bucket = s < 2.8f ? 0 : (s < 3.8f ? 1 : 2);
    }
    if (isDebugBuild && levelSign) levelSign->showNow(bucket);

    piece* next = pieces_->puzzleCollection[bucket].getRandomPiece();
    if (!next) return;  // an empty bucket lays nothing (logged by the bucket)

    if (currentCannon || fromRevive) {
        float x;
        if (currentCannon) {
            // The height of the piece's left point decides where the shot comes down, so the piece
            // has to be drawn before its start can be worked out.
            x = currentCannon->getShootPos(currentCannon->whenHits(next->leftPoint.y)).x;
        } else if (reviveArc) {
            x = reviveArc->reviveHitPosition(player->reviveStartPos, next->leftPoint.y).x;
        } else {
            x = player->reviveStartPos.x;  // no cannon code to ask: land where the revive starts
        }
        // Set before the parts are filtered, so that no monsters of the spaced kinds, spikes or
        // magnet-led items are allowed where the player lands.
        noMonsterForNextPiece = true;
        // Leaves two radii of floor before the landing point: x 50 with radius 0.5 starts the
        // piece at 49.
        currentRightPoint = x - 2 * player->radius;
        gap = 0;
    }

    const float stretch = stretchFor(*next);
    const float begin = currentRightPoint + gap;
    if (platform::Trace::enabled())
        platform::Trace::event(
            "piece", {{"bucket", bucket}, {"id", next->id}, {"name", next->name}, {"x", begin}, {"stretch", stretch}});
    currentRightPoint = pieceToPlaceHolders(*next, begin, stretch);
    noMonsterForNextPiece = false;
}

// Combines the coin toss in `decision` with the spacing rules for a part at course x p. It changes
// nothing; noteSpacing() moves the limits once the part is really pending.
bool sceneController::placementAllowed(const abstractPart& part, float p, bool decision) const {
    if (keepsMonsterSpacing(part)) {
        if (noMonsterForNextPiece) return false;
        // Inside the spacing distance a metal player still gets these parts, if the toss allows
        // it.
        if (nextMonsterPositionLimit > p) return decision && player->status == playerStatus::metal;
        return decision;
    }
    if (isMagnetLed(part)) {
        if (noMonsterForNextPiece || player->status != playerStatus::normal) return false;
        // The distance between items holds back a magnet only at health 3 or more; below that it
        // may come sooner.
        if (player->health >= 3 && nextItemPositionLimit > p) return false;
        return decision;
    }
    if (part.collectionType == cannons && nextCannonPositionLimit > p) return false;
    return decision;
}

// Moves the limit for the next part of the same group: a monster at 40 keeps spaced monsters and
// spikes away until 60. Monsters that are exempt from the rule push the limit too, as do items
// that are not magnets.
void sceneController::noteSpacing(const abstractPart& part, float p) {
    switch (part.collectionType) {
        case monsters:
        case spikess:
            nextMonsterPositionLimit = p + 20;
            break;
        case items:
            nextItemPositionLimit = p + 20;
            break;
        case cannons:
            nextCannonPositionLimit = p + 75;
            break;
        default:
            break;
    }
}

// Makes the parts of one piece pending and returns the course x of its right end: a right point of
// 20 with stretch 1.5 and start 100 gives 130.
float sceneController::pieceToPlaceHolders(piece& inPiece, float inPieceBeginPoint, float inPartPositionStretch) {
    for (int i = 0; i < inPiece.currentLength; ++i) {
        abstractPart& part = *inPiece.parts[i];
        const float p = part.pos.x + inPieceBeginPoint;
        // Parts with alwaysShow skip the toss and use up no random number.
        const bool decision = part.alwaysShow || platform::Random::range(0, 2) == 1;
        const bool placed = placementAllowed(part, p, decision);
        // Development builds lay every part, whatever the dice and the spacing say.
        if (!placed && !isDebugBuild) continue;
        // When the list is full the part is dropped and the spacing limits stay as they were.
        if (!placeHolderCollection.addObject(part, inPieceBeginPoint, part.getLeftPoint(), inPartPositionStretch))
            continue;
        noteSpacing(part, p);
        // Has to follow addObject(), which resets the id to -1.
        placeHolderCollection.lastAddedObject->parentPieceId = inPiece.id;
        if (isDebugBuild) placeHolderCollection.lastAddedObject->parentPieceName = inPiece.name;
    }
    return inPiece.rightPoint.x * inPartPositionStretch + inPieceBeginPoint;
}

void sceneController::setCannonPiece(const courseCannon* currentCannon, bool fromRevive) {
    // Drops the parts that were waiting ahead, since the course now continues from the landing
    // point.
    placeHolderCollection.removeAllObjects();
    addNewPiece(currentCannon, fromRevive);
    // addNewPiece() clears the flag when it has laid a piece, so it is raised again to keep the
    // following ground piece free as well.
    noMonsterForNextPiece = true;
}

void sceneController::removeNextPlaceHolders() {
    placeHolderCollection.removeAllObjects();
    // The dropped parts leave a hole, so the next piece is joined to the furthest object already
    // made.
    currentRightPoint = placeHolderCollection.rightestSetX;
}

void sceneController::allMonstersLeave(int currentPieceId) {
    objectCollection& pool = collectionsArray[monsters];
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        bObject* obj = pool.getCurrentObject(i);
        auto* m = dynamic_cast<courseMonster*>(obj);
        // Sends away live monsters of type monsterD, except those that came with the given piece.
        if (m && m->currentMonsterType() == monsterD && obj->parentPieceId != currentPieceId) m->leave();
    }
}

void sceneController::pause() {
    pause_bool = true;
    for (collectionType t : {monsters, items}) {
        objectCollection& pool = collectionsArray[t];
        // Only live objects are told; hidden ones get no call.
        for (int i = 0; i < pool.currentObjectsLength; ++i) pool.getCurrentObject(i)->pause();
    }
    if (player) player->pause();
    if (sound) sound->pauseAll();
}

void sceneController::unPause() {
    // Mirrors pause(): the same two pools, the player and the sound must be treated in both.
    pause_bool = false;
    for (collectionType t : {monsters, items}) {
        objectCollection& pool = collectionsArray[t];
        for (int i = 0; i < pool.currentObjectsLength; ++i) pool.getCurrentObject(i)->unPause();
    }
    if (player) player->unPause();
    if (sound) sound->unPauseAll();
}

}  // namespace course
