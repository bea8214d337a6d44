// ball-tool sounds [DIR]: one line per sound file the game names (effects in the
// sound controller's order, then the streamed clips): name, length in ms, peak
// and RMS in dBFS, the loud part's RMS (what the mix levels set) and the share
// of the energy above 300 Hz (what a phone speaker plays). DIR defaults to the asset folder's sounds/. Exits 1 when a
// named file is missing or unreadable.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.hpp"
#include "Loudness.hpp"
#include "Sound.hpp"
#include "platform/Resources.hpp"
#include "platform/SoundFile.hpp"
#include "sound/soundLevels.hpp"

namespace {

std::string db(float v) {
    if (std::isinf(v)) return "-inf";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}

int run(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: ball-tool sounds [DIR]\n");
        return 2;
    }
    const std::filesystem::path dir =
        args.empty() ? platform::Resources::path("sounds") : std::filesystem::path(args[0]);
    int effects = 0, streamed = 0, missing = 0, clipping = 0;
    std::printf("%-18s %8s %9s %9s %9s %7s\n", "name", "ms", "peak dBFS", "rms dBFS", "loud rms", ">300Hz");
    for (const auto& f : soundFiles::allNamedFiles()) {
        const auto file = platform::soundFileIn(dir, f.clipName);
        const platform::WavResult wav = platform::readSoundFile(file);
        if (!wav.ok) {
            std::printf("%-18s MISSING (%s: %s)\n", f.clipName.c_str(), file.string().c_str(), wav.error.c_str());
            ++missing;
            continue;
        }
        const auto l = soundFiles::measure(wav.data);
        std::vector<double> x;
        x.reserve(wav.data.samples.size());
        for (int16_t s : wav.data.samples) x.push_back(double(s) / 32768.0);
        const sfx::Levels loud = sfx::measure(x);
        const double high =
            sfx::energyShareAbove(x, 300.0, wav.data.sampleRate > 0 ? wav.data.sampleRate : sfx::kSampleRate);
        std::printf("%-18s %8.0f %9s %9s %9s %6.0f%%%s%s\n", f.clipName.c_str(), double(l.lengthMs),
                    db(l.peakDb).c_str(), db(l.rmsDb).c_str(), db(float(loud.loudRmsDb)).c_str(), 100.0 * high,
                    f.streamed ? "  streamed" : "", l.clips ? "  CLIPS" : "");
        (f.streamed ? streamed : effects) += 1;
        clipping += l.clips ? 1 : 0;
    }
    std::printf("%d effect files, %d streamed clips, %d missing, %d clipping\n", effects, streamed, missing, clipping);
    return missing ? 1 : 0;
}

balltool::Register reg("sounds", "[DIR]  levels of every sound file the game names; exit 1 if one is missing", run);

}  // namespace
