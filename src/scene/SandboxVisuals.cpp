/*
 * Makes its textures and meshes in code and hangs them on scene objects that two cameras share out
 * by layer. The perspective camera loses the overlay layer from its mask, and the overlay camera
 * draws only that layer, so hudObject must set it on each overlay object. Within a camera the draw
 * order decides what covers what: backdrop -100, star 40, sprites 50, then on the overlay strips
 * 5, title shadow 9, texts 10. After the build, only the two small components change anything,
 * once per update.
 */
#include "scene/SandboxVisuals.hpp"

#include <cmath>
#include <cstdio>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Time.hpp"

namespace scene {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

/// 64 × 64 atlas of four 32 × 32 cells with a dark 2-pixel frame. Image rows
/// run top-down: red top-left, green top-right, blue bottom-left, yellow bottom-right.
std::shared_ptr<platform::Texture> makeAtlas() {
    auto t = platform::Texture::solid("sandbox-atlas", 64, 64, 0);
    const uint8_t cells[4][3] = {{230, 30, 30}, {40, 200, 60}, {40, 70, 230}, {245, 215, 40}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int cx = x % 32, cy = y % 32;
            // Pixels 0, 1, 30 and 31 of a cell are its frame, drawn at a third of the cell's
            // colour: red 230 becomes 76.
            bool frame = cx < 2 || cx > 29 || cy < 2 || cy > 29;
            // Two cells per row: pixel (40, 10) gives 0 * 2 + 1, green, and pixel (10, 40) gives 1
            // * 2 + 0, blue.
            const uint8_t* c = cells[(y / 32) * 2 + x / 32];
            uint8_t* p = &t->rgba[size_t(y * 64 + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = frame ? uint8_t(c[k] / 3) : c[k];
            p[3] = 255;
        }
    return t;
}

// Expects `lo` to be the bottom-left corner and `hi` the top-right. Positions, UVs and the
// caller's colours all use the same corner numbering, so a change of order must be made in all of
// them and in the triangle indices.
void quad(platform::Mesh& m, Vec2 lo, Vec2 hi, float z, const Color (&corners)[4]) {
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    const Vec3 pos[] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}};
    const Vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Both triangles run clockwise as seen from the camera at negative z; star() winds its
    // triangles the same way.
    const uint16_t tris[] = {0, 2, 1, 2, 3, 1};
    m.setVertices(pos);
    m.setUVs(uv);
    m.setColors(corners);
    m.setTriangles(tris);
}

/// An eight-pointed star fan: white centre, tips alternating orange and violet.
void star(platform::Mesh& m, float radius) {
    // Sixteen rim points make eight tips and the eight notches between them; vertex 0 is the
    // centre, so rim point i is vertex i + 1.
    constexpr int kPoints = 16;
    Vec3 pos[kPoints + 1];
    Color col[kPoints + 1];
    uint16_t tris[kPoints * 3];
    pos[0] = {0, 0, 0};
    col[0] = Color::white();
    for (int i = 0; i < kPoints; ++i) {
        float a = float(i) * 6.2831853f / kPoints;
        // Even points are tips at the full radius, odd ones notches at 0.45 of it: a radius of 1.3
        // puts the notches at 0.585.
        float r = i % 2 ? radius * 0.45f : radius;
        pos[i + 1] = {r * std::cos(a), r * std::sin(a), 0};
        col[i + 1] = i % 4 == 0 ? Color(1, 0.55f, 0.1f) : i % 4 == 2 ? Color(0.6f, 0.3f, 0.9f) : Color(1, 0.9f, 0.6f);
        tris[i * 3] = 0;
        // The modulo closes the fan: for i = 15 the next rim vertex is 1 + 16 % 16 = 1, the first
        // tip, instead of 17, which is past the end.
        tris[i * 3 + 1] = uint16_t(1 + (i + 1) % kPoints);
        tris[i * 3 + 2] = uint16_t(1 + i);
    }
    m.setVertices(pos);
    m.setColors(col);
    m.setTriangles(tris);
}

/// Turns its object about z at a fixed rate.
class Spinner : public platform::Component {
public:
    float degreesPerSecond = 45;
    void update() override {
        auto& t = transform();
        // Scaled by the frame time, so the speed does not depend on the frame rate: 45 degrees per
        // second is a full turn in 8 seconds.
        t.setLocalRotationZ(t.localRotationZ() + degreesPerSecond * platform::Time::deltaTime());
    }
};

/// Shows the draw calls of the last drawn frame; sets the text only when it changes.
class DrawCallCounter : public platform::Component {
public:
    void update() override {
        auto* video = platform::App::instance().video();
        int calls = video ? video->drawCallsLastFrame() : 0;
        if (calls == shown_) return;
        shown_ = calls;
        char buf[48];
        // The text needs at most 12 characters plus 11 for the number, so it fits the buffer and
        // `n` is its true length.
        int n = std::snprintf(buf, sizeof buf, "draw calls: %d", calls);
        if (auto* label = gameObject().getComponent<platform::TextLabel>()) label->setText({buf, size_t(n)});
    }

private:
    // No real count is -1, so the first update sets the label even when the count is 0.
    int shown_ = -1;
};

platform::GameObject& hudObject(platform::Scene& scene, const char* name, Vec3 pos) {
    auto& go = scene.createObject(name);
    go.setLayer(kSandboxHudLayer);
    go.transform().setLocalPosition(pos);
    return go;
}

}  // namespace

void addSandboxVisuals(platform::Scene& scene) {
    // Clears bit 5 and leaves the other layers as they were; otherwise the perspective camera
    // would draw the overlay objects as well.
    if (auto* camObj = scene.findObject("camera"))
        if (auto* cam = camObj->getComponent<platform::Camera>()) cam->layerMask &= ~(1u << kSandboxHudLayer);

    // Far backdrop filling the perspective view: sky above, sand below.
    {
        auto& go = scene.createObject(kSandboxBackdropName);
        auto& mr = go.addComponent<platform::MeshRenderer>();
        const Color sky(0.35f, 0.6f, 0.95f), sand(0.95f, 0.85f, 0.6f);
        // The mesh lies 30 units in front of the camera at z = -10, so its half-height of 25 fills
        // a vertical field of view of up to about 79 degrees.
        quad(*mr.mesh, {-60, -25}, {60, 25}, 20, {sand, sand, sky, sky});
        mr.material = std::make_shared<platform::Material>();
        mr.setDrawOrder(-100);
    }

    // Four sprites from one atlas: one texture, one draw call between them.
    auto atlas = makeAtlas();
    const Vec2 cellOrigins[4] = {{0, 32}, {32, 32}, {0, 0}, {32, 0}};  // from the bottom-left
    const Vec3 places[4] = {{-4, 2.5f, 0}, {4, 2.5f, 0}, {-4, -2.5f, 0}, {4, -2.5f, 0}};
    // Names, cell origins and places share the index: 0 is red, the upper left cell, shown at the
    // upper left.
    for (int i = 0; i < 4; ++i) {
        auto& go = scene.createObject(kSandboxSpriteNames[i]);
        go.transform().setLocalPosition(places[i]);
        auto& sr = go.addComponent<platform::SpriteRenderer>();
        platform::Sprite s = platform::Sprite::fromTexture(atlas, 16);
        s.rectOrigin = cellOrigins[i];
        s.rectSize = {32, 32};
        sr.setSprite(s);
        sr.setDrawOrder(50);
    }

    {
        auto& go = scene.createObject("visual.star");
        go.transform().setLocalPosition({0, -3.2f, 0});
        auto& mr = go.addComponent<platform::MeshRenderer>();
        star(*mr.mesh, 1.3f);
        mr.setDrawOrder(40);
        go.addComponent<Spinner>();
    }

    // The orthographic overlay: half-height 1, drawn after the perspective camera.
    {
        auto& go = hudObject(scene, "visual.hudCamera", {0, 0, -10});
        auto& cam = go.addComponent<platform::Camera>();
        cam.orthographic = true;
        cam.orthoHalfHeight = 1;
        // The overlay objects lie at z = 0, 10 units in front of this camera, and must stay
        // between the two clip distances.
        cam.nearClip = 0.01f;
        cam.farClip = 100;
        cam.depth = 10;
        cam.layerMask = 1u << kSandboxHudLayer;
    }
    const char* title = "Engine sandbox\nsprites, text and meshes";
    for (int shadow = 1; shadow >= 0; --shadow) {
        // The shadow sits 0.012 units right of and below the title. The view is 2 units high, so
        // that is 6 pixels on a screen 1000 pixels high.
        auto& go = hudObject(scene, shadow ? "visual.titleShadow" : kSandboxTitleName,
                             {shadow ? 0.012f : 0.0f, shadow ? 0.938f : 0.95f, 0});
        auto& label = go.addComponent<platform::TextLabel>();
        label.setAnchor(platform::TextAnchor::UpperCenter);
        label.setAlignment(platform::TextAlignment::Center);
        label.setCharacterSize(0.13f);
        label.color = shadow ? Color(0, 0, 0, 0.6f) : Color::white();
        label.setText(title);
        label.setDrawOrder(shadow ? 9 : 10);
    }
    {
        auto& go = hudObject(scene, "visual.drawCalls", {-1.7f, -0.95f, 0});
        auto& label = go.addComponent<platform::TextLabel>();
        label.setAnchor(platform::TextAnchor::LowerLeft);
        label.setCharacterSize(0.08f);
        label.setDrawOrder(10);
        // DrawCallCounter looks for the label on its own object, so it has to be added to the
        // object that holds the TextLabel.
        go.addComponent<DrawCallCounter>();
    }
    // Darkening strip along the bottom, multiply blend: `_Blend` 0.5 on the left
    // halves the brightness, `_Blend` 0 on the right leaves the picture unchanged.
    for (int half = 0; half < 2; ++half) {
        auto& go = hudObject(scene, half ? kSandboxShadeNoneName : kSandboxShadeHalfName, {0, 0, 0});
        auto& mr = go.addComponent<platform::MeshRenderer>();
        const Color black(0, 0, 0);
        quad(*mr.mesh, {half ? 0.0f : -4.0f, -1}, {half ? 4.0f : 0.0f, -0.8f}, 0, {black, black, black, black});
        // Each strip needs a material of its own, because `_Blend` is set on the material and
        // differs between the halves.
        mr.material = std::make_shared<platform::Material>(nullptr, platform::BlendMode::Multiply);
        mr.material->setFloat("_Blend", half ? 0.0f : 0.5f);
        // Below the texts' order of 10: the counter at y = -0.95 lies inside the strip, which
        // covers -1 to -0.8, and would be darkened if it were drawn first.
        mr.setDrawOrder(5);
    }
}

}  // namespace scene
