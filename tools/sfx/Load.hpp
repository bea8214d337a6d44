// From a description file to WAV or Ogg Vorbis bytes: the whole job of one build step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sound.hpp"

namespace sfx {

// Reads an effect or a score (a score has "tempo"). Throws SoundError whose
// message starts with the file name.
Sound loadDescription(const std::string& path);
Sound parseDescription(const std::string& text);  // same, from text; message without a file name

// Final samples: rendered, brought to the sound's level, peaks limited.
std::vector<double> renderFinal(const Sound& sound);

// The WAV file bytes of renderFinal.
std::vector<uint8_t> renderWav(const Sound& sound);
// The Ogg Vorbis file bytes of renderFinal (empty if the encoder refuses).
std::vector<uint8_t> renderOgg(const Sound& sound);

}  // namespace sfx
