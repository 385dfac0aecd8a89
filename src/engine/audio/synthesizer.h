// Plays a score into samples. Needs no world and no device, and is safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/score.h"

inline namespace engine {

constexpr int SAMPLE_RATE = 44100;

// Left and right in turn.
std::vector<std::int16_t> RenderSound(const Score& score);
// The same as the bytes of a WAV file.
std::string RenderSoundToWav(const Score& score);

}  // namespace engine
