/*
 * Turns the JSON form of a sound into a checked Score. Parse has ReadData fill the struct from the
 * names given in the Describe functions, and the notes go through the codec, which splits text
 * into words and keeps a running count of steps. The range checks come last, so the renderer can
 * divide by tempo and step without testing them again.
 */
#include "engine/audio/score.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/base/error.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr double MAX_SECONDS = 300;
constexpr double MIN_STEP_SECONDS = 0.01;

float Frequency(const std::string& name, FieldReader& reader) {
  constexpr std::string_view SCALE = "C_D_EF_G_A_B";  // by semitone
  const char sign = name.size() == 3 ? name[1] : ' ';
  const int accidental = (sign == '#') - (sign == 'b');
  const bool well_formed = name.size() == (accidental == 0 ? 2u : 3u) && name[0] >= 'A' &&
                           name[0] <= 'G' && name.back() >= '0' && name.back() <= '9';
  if (!well_formed) reader.Fail(fmt::format("\"{}\" is no note", name));
  const int octave = name.back() - '0';
  // Semitones from A4, which lies 9 above C4. Bb2 gives 11 - 1 - 9 + 12 * (2 - 4) = -23, and 440 *
  // 2^(-23/12) is about 116.5 Hz.
  const int from_a4 = static_cast<int>(SCALE.find(name[0])) + accidental - 9 + 12 * (octave - 4);
  return 440 * std::exp2(from_a4 / 12.0f);
}

}  // namespace

template <>
struct FieldCodec<Score::Phrase> {
  // The step count runs on from one string to the next, so splitting a tune into several strings
  // changes only its layout.
  static void Read(Score::Phrase& phrase, const Json& value, FieldReader& reader) {
    for (const Json& line : value.AsArray()) {
      std::istringstream words(line.AsString());
      for (std::string word; words >> word;) {
        if (word != "|") AddStep(phrase, word, reader);
      }
    }
  }

  static void AddStep(Score::Phrase& phrase, const std::string& word, FieldReader& reader) {
    if (word == "-") {
      for (Score::Note& note : phrase.notes) {
        // Only notes that end exactly here grow, so a chord is held whole and a "-" after a rest
        // lengthens nothing. In "C5 - E5" the first note grows to 2 steps and E5 starts at step 2.
        if (note.start + note.steps == phrase.steps) ++note.steps;
      }
    } else if (word != ".") {
      std::istringstream chord(word);
      for (std::string name; std::getline(chord, name, '+');) {
        phrase.notes.push_back({Frequency(name, reader), phrase.steps});
      }
    }
    ++phrase.steps;
  }
};

EnumNames NamesOf(Instrument) {
  return {{"bell", 0},  {"keys", 1}, {"marimba", 2}, {"harp", 3},
          {"flute", 4}, {"pad", 5},  {"bass", 6},    {"shaker", 7}};
}

void Score::Track::Describe(Fields<Track>& fields) {
  fields("instrument", &Track::instrument);
  fields("step", &Track::step);
  fields("volume", &Track::volume);
  fields("pan", &Track::pan);
  fields("notes", &Track::phrase);
}

void Score::Describe(Fields<Score>& fields) {
  fields("format", &Score::format);
  fields("tempo", &Score::tempo);
  fields("beats", &Score::beats);
  fields("loop", &Score::loop);
  fields("peak", &Score::peak);
  fields("reverb", &Score::reverb);
  fields("echo", &Score::echo);
  fields("tracks", &Score::tracks);
}

Score Score::Parse(const Json& description, const std::string& origin) {
  const auto require = [&](bool holds, std::string_view problem) {
    if (!holds) throw DataError(fmt::format("{}: {}", origin, problem));
  };
  Score score = ReadData<Score>(description, origin);
  require(score.format == 1, "format: is not known");
  require(score.tempo >= 20 && score.tempo <= 600, "tempo: must be from 20 to 600");
  // The lower bound also keeps the length in samples above zero, which FoldTail needs for its
  // remainder.
  require(score.Seconds() >= MIN_STEP_SECONDS && score.Seconds() <= MAX_SECONDS,
          "beats: too few or too many");
  require(score.peak > 0 && score.peak <= 1, "peak: must be above 0 and at most 1");
  for (const Track& track : score.tracks) {
    // This also keeps the step above zero, because PlayTrack divides by it.
    require(track.step * score.BeatSeconds() >= MIN_STEP_SECONDS, "tracks: a step is too short");
    require(track.phrase.steps > 0, "tracks: one has no notes");
    // The slack of 0.01 beats absorbs rounding in steps such as 0.1.
    require(track.phrase.steps * track.step <= score.beats + 0.01f,
            "tracks: one is longer than the sound");
  }
  return score;
}

}  // namespace engine
