/*
 * Renders a Score into 16-bit stereo samples, or the same samples behind a WAV header. Each track
 * is mixed into two float signals, one a side, then echo and reverb are added, the tail is folded
 * or faded, and the loudest sample sets the final gain. That order matters: the tail must hold the
 * echoes before it is folded, and the level can be measured only when nothing more will be added.
 * Working data lives in local buffers, and the noise has a fixed seed, so one score gives the same
 * samples on every call.
 */
#include "engine/audio/synthesizer.h"

#include <array>
#include <complex>
#include <numbers>
#include <random>
#include <utility>

inline namespace engine {
namespace {

using Signal = std::vector<float>;
using Stereo = std::array<Signal, 2>;

constexpr double LOOP_TAIL = 8;   // seconds in which notes and echoes die away
constexpr double END_FADE = 0.2;  // the share of a sound that is no loop which fades out

// A tone is a sum of sine waves, each dying away at its own rate.
struct Partial {
  float ratio;  // to the note's frequency
  float level;
  float decay;  // a second, exponential
};

struct Timbre {
  float attack;   // seconds
  float release;  // seconds after the note's end
  std::vector<Partial> partials;
};

// Partials that nearly coincide beat slowly against each other: at 440 Hz the keys' ratios 1 and
// 1.003 are 1.32 Hz apart. The shaker leaves the switch and gets no partials, which PlayNote takes
// as a request for noise.
Timbre TimbreOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Bell:
      return {0.003f, 2, {{1, 1, 1.8f}, {2, 0.22f, 3}, {3, 0.08f, 5}, {5.4f, 0.05f, 14}}};
    case Instrument::Keys:
      return {0.006f,
              0.6f,
              {{1, 0.8f, 1.1f},
               {1.003f, 0.25f, 0.9f},
               {2, 0.35f, 2},
               {3, 0.12f, 3.5f},
               {4, 0.06f, 5},
               {7, 0.025f, 16}}};
    case Instrument::Marimba:
      return {0.002f, 0.5f, {{1, 1.2f, 5.5f}, {4, 0.3f, 22}, {9.9f, 0.06f, 60}}};
    case Instrument::Harp:
      return {0.004f,
              1.4f,
              {{1, 0.9f, 2.2f}, {2, 0.4f, 4}, {3, 0.2f, 6.5f}, {4, 0.09f, 10}, {5, 0.04f, 15}}};
    case Instrument::Flute:
      return {
          0.09f, 0.35f, {{1, 0.55f, 0.35f}, {1.006f, 0.08f, 0}, {2, 0.13f, 0.6f}, {3, 0.05f, 1}}};
    case Instrument::Pad:
      return {0.9f,
              1.3f,
              {{1, 0.26f, 0.1f},
               {1.004f, 0.1f, 0.1f},
               {1.996f, 0.08f, 0.15f},
               {2.005f, 0.05f, 0.15f},
               {3.002f, 0.03f, 0.3f}}};
    case Instrument::Bass:
      return {0.012f, 0.2f, {{1, 0.9f, 0.9f}, {2, 0.35f, 1.6f}, {3, 0.1f, 3}}};
    case Instrument::Shaker:
      break;
  }
  return {0.008f, 0.05f, {}};
}

std::size_t Samples(double seconds) { return std::lround(seconds * SAMPLE_RATE); }

void AddPartial(Signal& tone, const Partial& partial, float note_frequency) {
  const double cycles = double{note_frequency} * partial.ratio / SAMPLE_RATE;
  // The limit is 0.45 * 44100 = 19845 Hz, a little below half the sample rate.
  if (cycles >= 0.45) return;  // it would fold back as a false note
  const auto turn =
      std::polar(std::exp(-partial.decay / double{SAMPLE_RATE}), 2 * std::numbers::pi * cycles);
  // A damped sine follows from its last two samples.
  const double pull = 2 * turn.real();
  const double damping = std::norm(turn);
  double now = 0;
  // Sample n is level * r^n * sin(n * angle), where r and the angle are those of `turn`. Sample 0
  // is therefore 0 and sample 1 is level * turn.imag(), which is all the recurrence needs to
  // start. It runs in double because every sample inherits the rounding of those before it.
  double next = partial.level * turn.imag();
  for (float& sample : tone) {
    sample += static_cast<float>(now);
    now = std::exchange(next, pull * next - damping * now);
  }
}

void AddHiss(Signal& tone) {
  constexpr float DECAY = 1 - 45.0f / SAMPLE_RATE;
  // The default seed makes each shaker note the same noise, so rendering is repeatable.
  std::minstd_rand random;
  float level = 0.3f;
  float last = 0;
  for (float& sample : tone) {
    const float noise = static_cast<float>(random() % 2001) / 1000 - 1;
    // Taking the difference of neighbouring noise values removes the low rumble and leaves a
    // bright hiss.
    sample += (noise - std::exchange(last, noise)) * level;
    level *= DECAY;
  }
}

Signal PlayNote(const Timbre& timbre, float frequency, double seconds) {
  // The release is added to the held time, so the fade below begins where the written note ends.
  Signal tone(Samples(seconds + timbre.release));
  for (const Partial& partial : timbre.partials) AddPartial(tone, partial, frequency);
  if (timbre.partials.empty()) AddHiss(tone);
  const float attack = timbre.attack * SAMPLE_RATE;
  const float release = timbre.release * SAMPLE_RATE;
  for (std::size_t i = 0; i < tone.size(); ++i) {
    // Stays at 1 until only the release remains, then falls to nearly 0. Squared below, it gives a
    // quarter of the level halfway through the release.
    const float left = std::min((tone.size() - i) / release, 1.0f);
    tone[i] *= std::min(i / attack, 1.0f) * left * left;
  }
  return tone;
}

void Mix(Signal& into, const Signal& sound, std::size_t start, float gain) {
  // What would run past the end of `into` is dropped. A loop's buffer has LOOP_TAIL of extra room
  // for it.
  for (std::size_t i = 0; i < sound.size() && start + i < into.size(); ++i) {
    into[start + i] += sound[i] * gain;
  }
}

void PlayTrack(Stereo& mix, const Score& score, const Score::Track& track) {
  const Timbre timbre = TimbreOf(track.instrument);
  // Pan turns an angle from 0 to 90 degrees, and its cosine and sine are the left and right gains.
  // Their squares add up to 1, so loudness holds while a sound moves: the centre gives about 0.707
  // on both sides.
  const Vec2 gain = Vec2::FromAngle(45 + 45 * track.pan) * track.volume;
  const double step_seconds = track.step * score.BeatSeconds();
  const int total_steps = static_cast<int>(std::lround(score.beats / track.step));
  for (const Score::Note& note : track.phrase.notes) {
    const Signal tone = PlayNote(timbre, note.frequency, note.steps * step_seconds);
    // The tone is rendered once and mixed in at each repeat. With 16 steps in the sound and a
    // phrase of 4, a note at step 1 is heard at 1, 5, 9 and 13. Each place is worked out from the
    // step number, so rounding to samples does not add up.
    for (int step = note.start; step < total_steps; step += track.phrase.steps) {
      const float accent = step % 2 == 0 ? 1 : 0.8f;
      Mix(mix[0], tone, Samples(step * step_seconds), gain.x * accent);
      Mix(mix[1], tone, Samples(step * step_seconds), gain.y * accent);
      if (!score.loop) break;
    }
  }
}

// The repeats alone, each fainter and duller than the last.
Signal Repeats(const Signal& dry, std::size_t delay, float feedback) {
  constexpr float BRIGHTNESS = 0.45f;
  Signal wet(dry.size());
  float filtered = 0;
  for (std::size_t i = delay; i < dry.size(); ++i) {
    // Moving only 45 % of the way to each new value softens the highs on every pass. Feedback must
    // stay below 1 for the repeats to die away: at 0.35 a steady level returns as 1, 0.35, 0.1225.
    // The delay must be above 0, so that the wet sample read here is already finished.
    filtered = Lerp(filtered, dry[i - delay] + wet[i - delay] * feedback, BRIGHTNESS);
    if (std::abs(filtered) < 1e-9f) filtered = 0;  // subnormal numbers are slow
    wet[i] = filtered;
  }
  return wet;
}

// Smears a sound in time without colouring it.
void Diffuse(Signal& signal, std::size_t delay) {
  constexpr float GAIN = 0.6f;
  // The filter needs both the old input and the new output at i - delay, and the loop overwrites
  // the signal, hence the copy. A single 1 comes out as -0.6, then 0.64 and 0.384 at one and two
  // delays.
  const Signal input = signal;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float delayed = i < delay ? 0 : input[i - delay] + GAIN * signal[i - delay];
    signal[i] = std::abs(delayed) < 1e-9f ? -GAIN * input[i] : delayed - GAIN * input[i];
  }
}

// The two sides get different delays, which widens the sound.
void AddRoom(Signal& signal, const Score& score, int side) {
  constexpr std::size_t WALLS[] = {1201, 1373, 1531, 1699, 1867, 2053};  // samples
  const double echo_beats = side == 0 ? 0.75 : 0.5;
  // Echoes go in first, so the room below smears them too. At tempo 90 they are 0.5 s apart on the
  // left and 0.333 s on the right.
  Mix(signal, Repeats(signal, Samples(echo_beats * score.BeatSeconds()), 0.35f), 0, score.echo);
  Signal room(signal.size());
  // Six unequal delays of about 27 to 47 ms keep the repeats from falling together into one
  // audible pulse.
  for (const std::size_t wall : WALLS) Mix(room, Repeats(signal, wall + 46 * side, 0.85f), 0, 0.2f);
  Diffuse(room, 241);
  Diffuse(room, 587);
  Mix(signal, room, 0, score.reverb);
}

void FoldTail(Signal& signal, std::size_t length) {
  // The remainder lets a tail longer than the loop wrap several times: 8 s of tail passes over a 2
  // s loop four times. A sound that is no loop has no tail, and nothing changes.
  for (std::size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
  signal.resize(length);
}

void FadeOut(Signal& signal) {
  const auto fade = static_cast<std::size_t>(signal.size() * END_FADE);
  // Counts back from the last sample, which becomes exactly 0. A signal too short to have a fade
  // skips the loop, so there is no division by zero.
  for (std::size_t i = 0; i < fade; ++i) signal[signal.size() - 1 - i] *= i / float(fade);
}

void AppendLittleEndian(std::string& bytes, std::size_t value, int size) {
  // The lowest byte goes first: 44100 is 0xAC44 and gives 44 AC 00 00 in four bytes.
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::vector<std::int16_t> RenderSound(const Score& score) {
  const std::size_t length = Samples(score.Seconds());
  Stereo mix;
  mix.fill(Signal(length + (score.loop ? Samples(LOOP_TAIL) : 0)));
  for (const Score::Track& track : score.tracks) PlayTrack(mix, score, track);

  // Starting above zero keeps the gain finite for a silent score. One maximum serves both sides,
  // or scaling would shift the balance between them.
  float loudest = 1e-6f;
  for (const int side : {0, 1}) {
    AddRoom(mix[side], score, side);
    FoldTail(mix[side], length);
    if (!score.loop) FadeOut(mix[side]);
    for (const float sample : mix[side]) loudest = std::max(loudest, std::abs(sample));
  }

  // With a peak of at most 1 no sample can leave the 16-bit range. Track volumes therefore matter
  // only relative to one another.
  const float gain = score.peak * INT16_MAX / loudest;
  std::vector<std::int16_t> samples(2 * length);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(mix[i % 2][i / 2] * gain);
  }
  return samples;
}

std::string RenderSoundToWav(const Score& score) {
  constexpr int FRAME_BYTES = 4;
  const std::vector<std::int16_t> samples = RenderSound(score);
  const std::size_t data_bytes = 2 * samples.size();
  std::string wav = "RIFF";
  // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's head make 36.
  AppendLittleEndian(wav, 36 + data_bytes, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);  // this chunk's size
  AppendLittleEndian(wav, 1, 2);   // uncompressed
  AppendLittleEndian(wav, 2, 2);   // channels
  AppendLittleEndian(wav, SAMPLE_RATE, 4);
  AppendLittleEndian(wav, SAMPLE_RATE * FRAME_BYTES, 4);
  AppendLittleEndian(wav, FRAME_BYTES, 2);
  AppendLittleEndian(wav, 16, 2);  // bits a sample
  wav += "data";
  AppendLittleEndian(wav, data_bytes, 4);
  wav.reserve(wav.size() + data_bytes);
  // A negative sample is sign-extended on the way to size_t, and its low two bytes are still its
  // two's complement: -2 gives FE FF.
  for (const std::int16_t sample : samples) AppendLittleEndian(wav, sample, 2);
  return wav;
}

}  // namespace engine
