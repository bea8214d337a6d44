// sfx: renders sound descriptions to WAV or Ogg Vorbis files.
//   sfx IN.json OUT.wav|OUT.ogg  render one description (the build's step);
//                                the output's extension picks the format
//   sfx --levels FILE…           print length, peak and loudness of rendered files
#include <cstdio>
#include <string>
#include <vector>

#include "Load.hpp"
#include "Loudness.hpp"
#include "Ogg.hpp"
#include "Wav.hpp"

namespace {

int printLevels(int argc, char** argv) {
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const auto pcm = sfx::readSoundFile(argv[i]);
        if (!pcm) {
            std::fprintf(stderr, "%s: neither a 16-bit PCM WAV nor an Ogg Vorbis file\n", argv[i]);
            status = 1;
            continue;
        }
        const sfx::Levels l = sfx::measure(sfx::fromPcm16(*pcm));
        std::printf("%-40s %7.0f ms  peak %6.1f dBFS  rms %6.1f dBFS  loud %6.1f dBFS\n", argv[i],
                    1000.0 * static_cast<double>(pcm->size()) / sfx::kSampleRate, l.peakDb, l.rmsDb, l.loudRmsDb);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--levels") return printLevels(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfx IN.json OUT.wav|OUT.ogg | sfx --levels FILE...\n");
        return 2;
    }
    try {
        const sfx::Sound sound = sfx::loadDescription(argv[1]);
        const std::string out = argv[2];
        const bool ogg = out.size() > 4 && out.compare(out.size() - 4, 4, ".ogg") == 0;
        const std::vector<uint8_t> bytes = ogg ? sfx::renderOgg(sound) : sfx::renderWav(sound);
        if (bytes.empty()) {
            std::fprintf(stderr, "%s: the Ogg Vorbis encoder refused the sound\n", argv[1]);
            return 1;
        }
        if (!sfx::writeFile(out, bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[1], argv[2]);
            return 1;
        }
    } catch (const sfx::SoundError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
