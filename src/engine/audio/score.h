// A sound written as notes, for the synthesiser to play:
//
//   {"format": 1, "tempo": 90, "beats": 8, "loop": true, "peak": 0.4, "reverb": 0.3, "echo": 0.2,
//    "tracks": [
//      {"instrument": "keys", "step": 0.5, "pan": -0.3, "notes": ["C5 - E5 . G5 - - - |", "..."]},
//      {"instrument": "pad", "step": 4, "volume": 0.5, "notes": ["C3+G3+E4 F3+A3+C4"]}]}
//
// Each word of "notes" lasts "step" beats, and is a note (C4 is middle C; F#3, Bb2), a chord joined
// with "+", "-" to hold the last one or "." for a rest. "|" is only for the eye. In a loop a short
// track repeats, and what rings on past the end is heard at the start, so there is no seam.
// "peak" is the level of the loudest sample; "reverb" and "echo" are shares added to the sound.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/describe.h"

inline namespace engine {

enum class Instrument { Bell, Keys, Marimba, Harp, Flute, Pad, Bass, Shaker };
EnumNames NamesOf(Instrument);

struct Score {
  struct Note {
    float frequency = 0;  // Hz
    int start = 0;        // in steps
    int steps = 1;
  };
  struct Phrase {
    std::vector<Note> notes;
    int steps = 0;
  };
  struct Track {
    static void Describe(Fields<Track>& fields);

    Instrument instrument = Instrument::Keys;
    float step = 1;
    float volume = 1;
    float pan = 0;  // -1 is left, 1 right
    Phrase phrase;
  };

  static void Describe(Fields<Score>& fields);
  // Throws DataError.
  static Score Parse(const Json& description, const std::string& origin);

  double BeatSeconds() const { return 60.0 / tempo; }
  double Seconds() const { return beats * BeatSeconds(); }

  int format = 1;
  float tempo = 60;  // beats a minute
  float beats = 1;
  bool loop = false;
  float peak = 0.5f;
  float reverb = 0;
  float echo = 0;
  std::vector<Track> tracks;
};

}  // namespace engine
