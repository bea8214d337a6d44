// File art on and off the video device, with a fake device and small PNG
// files decoded by the real worker threads: art decoded at launch waits for
// its texture, released art loses its handle and comes back by prefetch
// without a decode on the drawing thread, and art drawn before it is back is
// still drawn (decoded on the spot, counted as late).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "platform/TextureDecoder.hpp"
#include "platform/TextureResidency.hpp"
#include "stb_image_write.h"

namespace {

namespace fs = std::filesystem;
using platform::Resources;
using platform::TextureDecoder;

struct FakeDevice : platform::TextureResidency::Device {
    uint32_t next = 1;
    std::set<uint32_t> live;
    int uploads = 0;
    uint32_t upload(const platform::DecodedImage& img) override {
        EXPECT_TRUE(img);
        ++uploads;
        live.insert(next);
        return next++;
    }
    void destroy(uint32_t h) override { EXPECT_EQ(live.erase(h), 1u) << "handle " << h << " destroyed twice"; }
};

class Residency : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("texture_residency_" + std::to_string(::getpid()));
        fs::create_directories(dir / "textures");
        for (const char* name : {"menu", "game", "other_ipad"}) {
            const uint8_t px[4 * 4 * 4] = {};
            const fs::path f = dir / "textures" / (std::string(name) + ".png");
            ASSERT_TRUE(stbi_write_png(f.c_str(), 4, 4, 4, px, 16));
        }
        Resources::setAssetDir(dir);
        Resources::clearCache();
        TextureDecoder::setHalvings(0);
    }
    void TearDown() override {
        TextureDecoder::stop();
        Resources::clearCache();
        Resources::setAssetDir("assets");
        fs::remove_all(dir);
    }
    fs::path file(const char* name) const { return dir / "textures" / (std::string(name) + ".png"); }
    /// Uploads what the workers finish until nothing is on its way.
    void settle() {
        for (int i = 0; i < 2000 && TextureDecoder::pending(); ++i) {
            residency.uploadDecoded(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(TextureDecoder::pending());
    }

    fs::path dir;
    FakeDevice device;
    platform::TextureResidency residency{device};
};

TEST_F(Residency, LaunchArtIsTakenByItsTextureAndTheSwitchWaitsOnlyForTheFirstScreens) {
    residency.setFiles({file("menu"), file("game")});
    constexpr std::string_view first[] = {"menu"};
    residency.waitFor(first);
    EXPECT_TRUE(residency.ready()) << "nothing is on its way yet";
    TextureDecoder::preload({file("game"), file("menu")}, 1);
    EXPECT_FALSE(residency.ready());
    settle();
    EXPECT_TRUE(residency.ready());
    EXPECT_EQ(device.uploads, 2);
    EXPECT_TRUE(residency.resident("menu"));

    // The scene is built after the upload: its textures take the handles.
    auto menu = Resources::texture("menu");
    EXPECT_TRUE(device.live.count(residency.resolve(*menu)));
    EXPECT_EQ(device.uploads, 2);
    EXPECT_EQ(residency.lateUploads(), 0);
    // Released before any texture took it: the handle goes all the same.
    constexpr std::string_view game[] = {"game"};
    residency.release(game);
    EXPECT_EQ(device.live.size(), 1u);
    EXPECT_FALSE(residency.resident("game"));
}

TEST_F(Residency, ReleasedArtComesBackByPrefetchOrIsDecodedWhenDrawnFirst) {
    residency.setFiles({file("menu"), file("game"), file("other_ipad")});
    TextureDecoder::preload({}, 2);  // the workers, waiting
    auto menu = Resources::texture("menu");
    auto game = Resources::texture("game");
    residency.resolve(*menu);
    residency.resolve(*game);
    EXPECT_EQ(residency.lateUploads(), 2) << "never decoded ahead: decoded when drawn";

    constexpr std::string_view menuArt[] = {"menu", "not_a_file"};
    residency.release(menuArt);
    EXPECT_EQ(menu->gpuHandle, 0u);
    EXPECT_EQ(menu->width, 4) << "the texture keeps its size and file";
    EXPECT_EQ(device.live.size(), 1u);
    EXPECT_TRUE(residency.resident("game"));

    residency.prefetch(menuArt);
    settle();
    EXPECT_NE(menu->gpuHandle, 0u) << "uploaded ahead into its texture";
    EXPECT_EQ(residency.resolve(*menu), menu->gpuHandle);
    EXPECT_EQ(residency.lateUploads(), 2);
    const int uploads = device.uploads;
    residency.prefetch(menuArt);  // already there: nothing is decoded again
    settle();
    EXPECT_EQ(device.uploads, uploads);

    // Released, asked for and released again before the workers were done:
    // nothing arrives afterwards.
    residency.release(menuArt);
    residency.prefetch(menuArt);
    residency.release(menuArt);
    settle();
    EXPECT_EQ(menu->gpuHandle, 0u);
    // Drawn while off the device: decoded on the spot.
    EXPECT_NE(residency.resolve(*menu), 0u);
    EXPECT_EQ(residency.lateUploads(), 3);
    EXPECT_EQ(device.live.size(), 2u);
}

}  // namespace
