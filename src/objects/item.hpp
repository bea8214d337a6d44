#pragma once
// A single pick-up on the course, from the pool items: a power-up (magnet,
// copter, metal ball), a heart, or a big or giant coin. Drawn as one animated
// quad of the items atlas; it bobs, flies to the ball once the ball comes
// within reach and then hands its kind to the player's collectItem. Where the
// level asks for a power-up (an item part listing magnet first), a shuffled
// bag of the three status power-ups decides which one, and a heart replaces
// it while the player is short of hearts.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "course/bObject.hpp"
#include "objects/collectObj.hpp"
#include "objects/playerLink.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class player;

inline constexpr std::string_view itemAtlasName = collectAtlasName;
inline constexpr int itemPixelsPerUnit = 160;

class item : public course::bObject, public playerLink {
public:
    static constexpr int shuffledTypeListLength = 3;
    static constexpr int maxImageCount = 35;
    static constexpr float spriteScaleDefault = 0.7f;
    static constexpr float spriteScaleGiant = 1.4f;
    /// Collect radius of coin items while the player has the magnet.
    static constexpr float magnetCollectRadius = 1.5f;

    // The power-up bag; it lives for the whole process.
    static inline std::array<collectType, shuffledTypeListLength> shuffledTypeList{
        collectType::magnet, collectType::metal, collectType::copter};
    /// The magnet, copter or metal item shown last.
    static inline collectType lastStatusTypeCreated = collectType::magnet;
    /// Next position taken from the bag; shuffledTypeListLength once it is empty.
    static inline int nextTypeIndex = 0;
    static inline bool shuffledTypeListCreated = false;

    /// Animation images per kind, one per player step (magnet .. giantCoin).
    static constexpr std::array<int, collectTypeCount> imageCounts{35, 35, 35, 35, 25, 25, 25};
    static constexpr std::array<std::string_view, collectTypeCount> itemImageNames{
        "item_magnet", "item_copter", "item_metal", "item_heart", "item_bigcoins", "item_coins", "item_giantcoins"};

    /// Every animation image of every kind, built once: defs[type][k] is the image prefix + k.
    static inline std::array<std::vector<packerSpriteDef>, collectTypeCount> defs;
    /// Collision radius per kind: the canvas radius of its image 0.
    static inline std::array<float, collectTypeCount> radien{};
    static inline std::array<platform::Vec2, collectTypeCount> halfSizes{};

    item();
    ~item() override;

    collectObj obj;
    float spriteScale = spriteScaleDefault;
    std::shared_ptr<platform::Mesh> mesh;
    std::array<platform::Vec3, 4> vertices{};
    std::array<platform::Vec2, 4> uv{};
    platform::Vec2 halfSize{0, 0};
    int currentImage = 0;
    /// The kind drawn when the pool last asked about drawnFor; enable uses it.
    collectType drawnType = collectType::coin;
    const course::abstractPart* drawnFor = nullptr;

    /// Reads the images and radii of every kind from the items atlas (once).
    static void createStaticValues();
    /// Refills the bag with the three status power-ups in a shuffled order that
    /// does not begin with the one shown last.
    static void shuffleTypeList();
    /// Images in use for a kind: its animation length, at most what the atlas holds.
    static int imageCountOf(collectType t);

    /// Gives the item its mesh, sized for the largest item (a giant coin).
    void init();
    /// Declines power-ups the player could not use now: a metal item while it
    /// has metal power, and any status power-up while a status runs.
    bool checkIfShallBeAdded(const course::abstractPart& inPart) override;
    /// Chooses the kind for the part and places the item at the course position (hidden).
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Draws the first image without reaching for anyone, then shows the item.
    void show() override;
    /// One step against the player at `inPos`. A collected item hides itself and
    /// is handed to `to` (none: not reported); `gone` (the step after) tells the
    /// caller to release it.
    collectStatus Evaluate(platform::Vec2 inPos, float inRadius, bool inMagnet, bool playerIsDead, collector* to);

    collectType type() const { return obj.type; }
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    /// The kind placed for a part whose read type is `asked` (first listed `firstListed`).
    collectType chooseType(collectType asked, collectType firstListed);
    void handToMesh();
};

}  // namespace game
