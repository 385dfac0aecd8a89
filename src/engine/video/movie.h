// Silent movies: writing them, reading them, and showing them in place of the game.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/graphics/picture.h"

inline namespace engine {

// Writes an MP4 file. Every call throws std::runtime_error when that fails.
class MovieWriter {
 public:
  // Both sides must be even.
  MovieWriter(const std::filesystem::path& file, int width, int height, int frames_per_second);
  ~MovieWriter();

  // A picture of another size is scaled to fit.
  void Add(const Picture& frame);
  // The file is not a movie until this has returned.
  void Finish();

 private:
  struct Encoder;

  std::unique_ptr<Encoder> m_Encoder;
};

// Reads a local MP4 file. Every call throws DataError, naming the file, when it is no such movie.
class MovieReader {
 public:
  struct Frame {
    Picture picture;
    double seconds = 0;  // when it appears
  };

  explicit MovieReader(const std::filesystem::path& file);
  ~MovieReader();

  // False after the last frame.
  bool Next(Frame& frame);
  double Duration() const;  // seconds

 private:
  struct Decoder;

  std::unique_ptr<Decoder> m_Decoder;
};

// Shows a movie over the whole window while the game is suspended.
class MoviePlayer {
 public:
  // Pauses the world at once. It is resumed, never inside this call, when the movie ends, proves
  // unreadable or is clicked away. With no window, the movie is decoded to its end as the next
  // frame begins.
  static void Play(const std::filesystem::path& file);
  static bool IsPlaying();
  // Of the current or the latest movie.
  static int FramesDecoded();
  static bool HasFailed();

  // For the window: moves on by real time, but by no more than a tenth of a second a call, and
  // gives the picture to show, or null once it is over.
  static const Picture* Advance(double seconds);
  static float Progress();  // from 0 to 1
  static void Stop();
};

}  // namespace engine
