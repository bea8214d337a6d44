#pragma once
// The course: the catalogue of level pieces, the pending-part list and the
// object pools. Each frame it lays a ground piece when the camera's right edge
// passes the end of what is laid (and air pieces during the copter), hands
// pending parts that come into view to the pools, and lets the pools release
// what has left the view.
#include <array>
#include <memory>
#include <string>

#include "course/catalogue.hpp"
#include "course/collectionType.hpp"
#include "course/courseLinks.hpp"
#include "course/objectCollection.hpp"
#include "course/placeHolder.hpp"
#include "platform/Component.hpp"

namespace course {

class sceneController : public platform::Component {
public:
    ~sceneController() override;

    /// The live course: the cached instance, else the one in the running scene.
    static sceneController* getInstance();

    /// Builds the pools and reads the catalogue, once per scene; leaves the course paused.
    void createCollections();
    /// Resets the course for a new run.
    void startLevel();
    /// Runs the frame step once, on demand.
    void UpdatePublic() { update(); }
    void update() override;

    /// Lays the next ground piece; `currentCannon` (may be null) or `fromRevive` make it a landing piece.
    void addNewPiece(const courseCannon* currentCannon, bool fromRevive);
    /// Pends the parts of `inPiece` laid from course x `inPieceBeginPoint`; returns the new front.
    float pieceToPlaceHolders(piece& inPiece, float inPieceBeginPoint, float inPartPositionStretch);
    /// Discards the course ahead and lays the landing piece of a cannon shot or a revive.
    void setCannonPiece(const courseCannon* currentCannon, bool fromRevive);
    /// Discards the pending parts and pulls the course front back to the rightmost object made.
    void removeNextPlaceHolders();
    /// Sends away the live following monsters (monsterD) of every other piece.
    void allMonstersLeave(int currentPieceId);
    void pause();
    void unPause();
    void setPieceNameText(const std::string&) {}
    void setStatusText(const std::string&) {}
    void setMetalText(const std::string&) {}

    /// Stretch factor of a piece at the player's current target speed.
    float stretchFor(const piece& p) const;

    /// Reads the level pieces from this text instead of the shipped resource or
    /// --levels (tests); call before createCollections.
    void useLevelText(std::string text, std::string fileName);

    puzzle& allPuzzle() { return pieces_->allPuzzle; }
    puzzle& puzzleCollection(int bucket) { return pieces_->puzzleCollection[bucket]; }
    const catalogue* levelCatalogue() const { return pieces_.get(); }
    objectCollection& collection(collectionType t) { return collectionsArray[t]; }
    /// Empty unless reading the level pieces failed; then the course stays idle.
    const std::string& loadError() const { return loadError_; }

    bool isDebugBuild = false;
    float timeToNextItem = 0;  ///< unused
    bool noMonsterForNextPiece = false;
    PlaceHolderCollection placeHolderCollection;
    std::array<objectCollection, collectionTypeCount> collectionsArray;
    int collectionsLength = 0;
    bool pause_bool = false;
    coursePlayer* player = nullptr;           ///< supplied by the scene, else found at creation
    courseCamera* cameraFollow = nullptr;     ///< found at creation unless the scene set it
    courseSound* sound = nullptr;             ///< found at creation; fades the power-up loop on pause
    const courseCannon* reviveArc = nullptr;  ///< a pooled cannon, found when the pools are made
    courseErrors* errors = nullptr;           ///< handed by the scene; without it an error ends the game at once
    float currentRightPoint = 0;
    float currentRightPointAir = 0;
    bool alreadyAddedMetalPiece = false;
    bool alreadyAddedCopterPiece = false;
    bool alreadyAddedMagnetPiece = false;
    bool alreadyAddedFirstFloor = false;
    courseSign* levelSign = nullptr;  ///< development display of the latest bucket
    float nextMonsterPositionLimit = 20;
    float nextItemPositionLimit = 15;
    float nextCannonPositionLimit = 20;
    bool collectionsCreated = false;

protected:
    void awake() override;

private:
    bool createPuzzlePieces();
    /// Trace providers: the course fronts every frame, the pooled objects with --trace-objects.
    void installTrace();
    bool placementAllowed(const abstractPart& part, float p, bool decision) const;
    void noteSpacing(const abstractPart& part, float p);

    static inline sceneController* _instance = nullptr;
    std::unique_ptr<catalogue> pieces_;
    std::string levelText_, levelFileName_;
    bool levelTextGiven_ = false;
    std::string loadError_;
};

}  // namespace course
