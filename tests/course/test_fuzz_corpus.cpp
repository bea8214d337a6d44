// Replays the level reader's fuzz corpus through the fuzz target's own body.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Resources.hpp"

// Defined ahead of the include so that the included source sees it. Including the .cpp compiles
// LLVMFuzzerTestOneInput into this test, which can then call it directly.
#define BALL_CORPUS_REPLAY 1
#include "../../fuzz/fuzz_puzzles.cpp"

TEST(PuzzlesFuzzCorpus, EveryInputIsReadWithoutFault) {
    const std::filesystem::path dir = std::filesystem::path(BALL_SOURCE_DIR) / "fuzz/corpus/puzzles";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        auto text = platform::readFile(entry.path());
        ASSERT_TRUE(text) << entry.path();
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text->data()), text->size()), 0);
        ++inputs;
    }
    // A directory with no entries would skip the loop and its checks altogether, so at least one
    // replayed input is required.
    EXPECT_GT(inputs, 0);
}
