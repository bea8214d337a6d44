// check_sandbox SHOT.png
// Rebuilds the sandbox scene headless to learn where its pictures are (through
// the same cameras), then checks the screenshot: each atlas sprite shows its
// cell's colour at its centre, the title is drawn as text (light glyph pixels
// on the backdrop, not a filled box), the darkening strips scale the picture
// by their `_Blend`, the backdrop is there, and the picture is not blank. Exit 0 when all hold; prints each failure.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/SandboxScene.hpp"
#include "scene/SandboxVisuals.hpp"
#include "stb_image.h"

using namespace platform;

namespace {

struct Shot {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    // (x, y) with the origin bottom-left, as cameras map points.
    const unsigned char* at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
    }
};

int failures = 0;
void fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

const Camera* cameraFor(const Scene& scene, const GameObject& go) {
    const Camera* best = nullptr;
    for (const Camera* c : scene.cameras())
        if (c->enabled() && c->seesLayer(go.layer()) && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vec2 pixelOf(const Scene& scene, const GameObject& go, Vec3 world, const Shot& s) {
    const Camera* cam = cameraFor(scene, go);
    if (!cam) return {-1, -1};
    return cam->worldToPixel(world, float(s.w), float(s.h));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_sandbox SHOT.png\n");
        return 2;
    }
    Shot s;
    int n = 0;
    s.px = stbi_load(argv[1], &s.w, &s.h, &n, 4);
    if (!s.px) {
        std::printf("FAIL: cannot read %s\n", argv[1]);
        return 1;
    }
    Resources::setAssetDir(BALL_ASSET_DIR);
    Scene scene("sandbox");
    scene::buildSandboxScene(scene);

    // Sprites: the centre of each shows its atlas cell (v = 0 at the bottom,
    // so the top-left cell is red).
    const int want[4][3] = {{230, 30, 30}, {40, 200, 60}, {40, 70, 230}, {245, 215, 40}};
    for (int i = 0; i < 4; ++i) {
        const GameObject* go = scene.findObject(scene::kSandboxSpriteNames[i]);
        if (!go || !go->renderer()) {
            fail(std::string("no object ") + scene::kSandboxSpriteNames[i]);
            continue;
        }
        Vec2 p = pixelOf(scene, *go, go->renderer()->worldBounds().center, s);
        const unsigned char* c = s.at(int(p.x), int(p.y));
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(c[k]) - want[i][k]) > 12) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%s at pixel (%d, %d) is (%d, %d, %d), want (%d, %d, %d)",
                              scene::kSandboxSpriteNames[i], int(p.x), int(p.y), c[0], c[1], c[2], want[i][0],
                              want[i][1], want[i][2]);
                fail(buf);
                break;
            }
    }

    // Title: inside its box some glyph pixels are near white, most are not.
    if (const GameObject* go = scene.findObject(scene::kSandboxTitleName); go && go->renderer()) {
        Bounds b = go->renderer()->worldBounds();
        Vec2 lo = pixelOf(scene, *go, b.min(), s), hi = pixelOf(scene, *go, b.max(), s);
        int total = 0, light = 0;
        for (int y = int(lo.y); y < int(hi.y); ++y)
            for (int x = int(lo.x); x < int(hi.x); ++x) {
                const unsigned char* c = s.at(x, y);
                ++total;
                if (c[0] > 225 && c[1] > 225 && c[2] > 225) ++light;
            }
        double share = total ? double(light) / total : 0;
        std::printf("title box %dx%d px, %.1f%% glyph pixels\n", int(hi.x - lo.x), int(hi.y - lo.y), share * 100);
        if (total < 100) fail("title box too small");
        if (share < 0.03 || share > 0.6) fail("title does not look like text");
    } else {
        fail("no title label");
    }

    // Darkening strips: inside, the backdrop times mix(1, black, `_Blend`),
    // compared with the backdrop just above the strip.
    const struct {
        const char* name;
        float factor;
        float atX;  // fraction of the width where the strip is sampled
    } shades[] = {{scene::kSandboxShadeHalfName, 0.5f, 0.4f}, {scene::kSandboxShadeNoneName, 1.0f, 0.8f}};
    for (const auto& sh : shades) {
        const GameObject* go = scene.findObject(sh.name);
        if (!go || !go->renderer()) {
            fail(std::string("no object ") + sh.name);
            continue;
        }
        Bounds b = go->renderer()->worldBounds();
        int top = int(pixelOf(scene, *go, b.max(), s).y);
        int x = int(float(s.w) * sh.atX);
        const unsigned char* in = s.at(x, top - 6);
        const unsigned char* above = s.at(x, top + 4);
        for (int k = 0; k < 3; ++k)
            if (std::abs(float(in[k]) - float(above[k]) * sh.factor) > 8) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%s: (%d, %d, %d) under the strip, (%d, %d, %d) above, want x %.1f",
                              sh.name, in[0], in[1], in[2], above[0], above[1], above[2], sh.factor);
                fail(buf);
                break;
            }
    }

    // Backdrop: sky blue near the top-left corner (nothing else is drawn there).
    const unsigned char* sky = s.at(s.w / 20, s.h - s.h / 5);
    if (!(sky[2] > 150 && sky[2] > sky[0] + 40)) fail("no sky backdrop near the top-left corner");

    std::set<uint32_t> colours;
    for (int i = 0; i < s.w * s.h; i += 7) {
        const unsigned char* c = s.px + size_t(i) * 4;
        colours.insert(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
    }
    std::printf("%zu distinct colours sampled\n", colours.size());
    if (colours.size() < 100) fail("picture is nearly blank");

    stbi_image_free(s.px);
    if (failures == 0) std::printf("sandbox screenshot OK (%dx%d)\n", s.w, s.h);
    return failures ? 1 : 0;
}
