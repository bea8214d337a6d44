#pragma once
// The OpenAL Soft audio backend (one device, one context, one source a voice).
#include <memory>

#include "platform/AudioBackend.hpp"

namespace platform::sdl {

/// Opens the default output device; nullptr when there is none.
std::unique_ptr<AudioBackend> makeOpenAlAudio();

}  // namespace platform::sdl
