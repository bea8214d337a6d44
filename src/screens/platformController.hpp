#pragma once
// Materials the scene hands to the screens by platform. Screens look it up;
// nothing depends on what it holds, and it has no steps of its own. One live
// instance, reached through getInstance().
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace platform {
class Material;
}

namespace game {

class platformController : public platform::Component {
public:
    using MaterialRef = std::shared_ptr<platform::Material>;

    ~platformController() override;
    static platformController* getInstance();

    MaterialRef spikesMaterial;
    MaterialRef itemMaterial;
    std::vector<MaterialRef> uiMaterials;
    /// Shader names; the engine picks its shaders by blend mode, so these are labels only.
    std::string uiShader, uiTopShader, fadingScoresShader, scoresMenuShader, scoresGameShader, scoresPauseShader;

    const MaterialRef& getSpikesMaterial() const { return spikesMaterial; }
    const std::vector<MaterialRef>& getUiMaterials() const { return uiMaterials; }
    void switchUiToPause(bool) {}
    void switchScoresShader(const std::string&) {}

private:
    static inline platformController* _instance = nullptr;
};

}  // namespace game
