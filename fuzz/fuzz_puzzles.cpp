// libFuzzer target: the level piece reader must refuse or accept any text
// without crashing, and an accepted catalogue must be safe to draw from.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course/catalogue.hpp"
#include "platform/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifndef BALL_CORPUS_REPLAY
    static const bool quiet = (platform::Log::setQuiet(true), true);
    (void)quiet;
#endif
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = course::readCatalogue(text, "fuzz.txt");
    if (!result.value) return 0;
    auto& c = *result.value;
    for (auto& bucket : c.puzzleCollection)
        for (int i = 0; i < 2 * bucket.Length + 1; ++i)
            if (course::piece* p = bucket.getRandomPiece())
                for (int k = 0; k < p->currentLength; ++k) (void)p->part(k).getLeftPoint();
    (void)c.placeHolderCapacity();
    (void)course::checkStreamedBuckets(c, "fuzz.txt");
    return 0;
}
