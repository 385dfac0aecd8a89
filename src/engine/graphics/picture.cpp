/*
 * Turns PNG and JPEG bytes into a Picture and back with SDL_image. Decoding reads the sides from
 * the header by hand, refuses what is too large, and only then lets the library unpack the pixels,
 * which are copied out of its surface. Encoding goes the other way without a copy: the picture's
 * own memory is shown to the library as a surface, and a small write-only stream gathers the
 * output in a string.
 */
#include "engine/graphics/picture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "engine/base/error.h"
#include "engine/graphics/surface.h"

inline namespace engine {
namespace {

struct Header {
  const char* type;
  std::uint32_t width;
  std::uint32_t height;
};

// Goes through unsigned char because a plain char may be negative and would smear its sign over
// the higher bits. The bytes 01 02 give 258; no bytes give 0.
std::uint32_t BigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const unsigned char byte : bytes) value = value << 8 | byte;
  return value;
}

std::optional<Header> ReadPngHeader(std::string_view bytes) {
  // 24 bytes are the signature (8), the chunk's length (4), its type (4), the width (4) and the
  // height (4), so no substr below can run past the end.
  if (!bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.size() < 24) return {};
  if (bytes.substr(12, 4) != "IHDR") return {};
  return Header{"PNG", BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4))};
}

std::optional<Header> ReadJpegHeader(std::string_view bytes) {
  if (!bytes.starts_with("\xff\xd8")) return {};
  std::size_t at = 2;
  // Nine bytes from `at` reach the last byte of the width, the furthest that the body reads.
  while (at + 9 <= bytes.size() && bytes[at] == '\xff') {
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xff) {  // padding
      ++at;
      continue;
    }
    // These have no length, so skipping one would part ways with the decoder.
    if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xd9)) return {};
    // The three excluded markers lie in the frame range but carry tables or are reserved, so their
    // bytes hold no sides.
    const bool starts_frame = marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (starts_frame) {
      // After the marker (2 bytes), the length (2) and the precision (1), the height comes before
      // the width.
      return Header{"JPG", BigEndian(bytes.substr(at + 7, 2)), BigEndian(bytes.substr(at + 5, 2))};
    }
    // The length counts its own two bytes but not the marker's: a segment of length 16 moves `at`
    // by 18. Even a length of 0 moves it by 2, so the loop ends.
    at += 2 + BigEndian(bytes.substr(at + 2, 2));
  }
  return {};
}

// SDL_image would do this at first use, but not safely from two threads.
void StartCodecs() {
  // A local static is initialised once, and other threads that arrive meanwhile wait for it.
  [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

std::string Encode(const Picture& picture,
                   const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
  if (picture.Empty()) throw UsageError("an empty picture cannot be encoded");
  StartCodecs();
  std::string bytes;
  const SdlPtr<SDL_RWops> stream(SDL_AllocRW());
  stream->hidden.unknown.data1 = &bytes;
  stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    auto& output = *static_cast<std::string*>(self->hidden.unknown.data1);
    output.append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Answers each seek with the end of the output and moves nothing, so bytes can only be appended.
  stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<std::string*>(self->hidden.unknown.data1)->size();
  };
  // The temporary surface lives until the whole condition is evaluated, which covers the save.
  if (save(ViewAsSurface(picture).get(), stream.get()) != 0) {
    throw std::runtime_error(fmt::format("cannot encode a picture: {}", IMG_GetError()));
  }
  return bytes;
}

}  // namespace

Pixel Pixel::From(Color color) {
  const auto byte = [](float channel) {
    // NaN fails the comparison and becomes 0. The rest is capped before it is scaled, so the cast
    // stays in range: 0.5 gives 128, 2.0 gives 255.
    return static_cast<std::uint8_t>(channel > 0 ? std::min(channel, 1.0f) * 255 + 0.5f : 0);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Picture::Picture(int width, int height, Color fill) : m_Width(width), m_Height(height) {
  // Checked before the multiplication below, which at 8192 x 8192 still fits in an int. A side of
  // 0 is allowed and makes an empty picture.
  if (std::min(width, height) < 0 || std::max(width, height) > MAX_SIDE) {
    throw UsageError(fmt::format("no picture can be {} x {} pixels", width, height));
  }
  m_Pixels.assign(width * height, Pixel::From(fill));
}

Picture Picture::Decode(std::string_view bytes, std::string_view origin, int max_side) {
  std::optional<Header> header = ReadPngHeader(bytes);
  if (!header) header = ReadJpegHeader(bytes);
  // The stream below takes its size as an int.
  if (!header || bytes.size() > std::numeric_limits<int>::max()) {
    throw DataError(fmt::format("{}: not a PNG or JPEG image", origin));
  }
  if (std::max(header->width, header->height) > static_cast<unsigned>(max_side)) {
    throw DataError(
        fmt::format("{}: {} x {} pixels is too large", origin, header->width, header->height));
  }
  StartCodecs();
  // The 1 makes SDL_image close the stream, on failure too. The type names the format whose header
  // was checked above.
  const SdlPtr<SDL_Surface> surface(
      IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), 1, header->type));
  if (!surface) throw DataError(fmt::format("{}: {}", origin, IMG_GetError()));
  return CopyToPicture(*surface);
}

std::string Picture::EncodePng() const {
  return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SavePNG_RW(surface, stream, 0);
  });
}

std::string Picture::EncodeJpeg(int quality) const {
  return Encode(*this, [quality](SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SaveJPG_RW(surface, stream, 0, quality);
  });
}

// The surface borrows the pixels, so the picture must outlive it and keep its size. The cast drops
// const only because SDL asks for it; writing to the surface would change the picture. RGBA32
// means this order of bytes on any machine, as in Pixel.
SdlPtr<SDL_Surface> ViewAsSurface(const Picture& picture) {
  SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
      picture.Width() * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(SDL_GetError());
  return surface;
}

Picture CopyToPicture(SDL_Surface& surface) {
  const SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw std::runtime_error(SDL_GetError());
  Picture picture(rgba->w, rgba->h);
  // Without the check of the width, At(0, y) would index an empty vector.
  for (int y = 0; y < rgba->h && rgba->w > 0; ++y) {
    // The pitch is in bytes and may include padding, so rows are copied one by one.
    const auto* row = static_cast<const Pixel*>(rgba->pixels) + y * rgba->pitch / sizeof(Pixel);
    std::copy_n(row, rgba->w, &picture.At(0, y));
  }
  return picture;
}

}  // namespace engine
