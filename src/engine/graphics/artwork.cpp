/*
 * Turns pictures, encoded images and SVG text into textures whose resolution suits the size at
 * which they are shown. RasterFor drives it: the subclass rounds the requested pixels to a coarser
 * extent, the world's RasterCache is asked for that extent, and only on a miss does the subclass
 * render. Bitmaps halve their full picture, while SVGs are drawn anew for each extent. SVG text
 * must pass through PrepareSvgText before either the Svg class or DrawSvg hands it to the
 * rasteriser. Textures leave here premultiplied; the Picture from DrawSvg does not go through that
 * step.
 */
#include "engine/graphics/artwork.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <list>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <tuple>

#include "engine/base/error.h"
#include "engine/graphics/surface.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

constexpr float MAX_TEXELS = 4094;  // with margins, a size that every graphics card takes
// Neighbouring steps differ by a factor of 2^(1/4), about 1.19.
constexpr float STEPS_PER_DOUBLING = 4;

class RasterCache {
 public:
  using Key = std::tuple<std::size_t, float, float>;

  // Splicing moves the entry to the front without invalidating list iterators, so m_Index stays
  // correct. The pointer holds only until an Add evicts the entry.
  const Raster* Find(const Key& key) {
    const auto found = m_Index.find(key);
    if (found == m_Index.end()) return nullptr;
    m_Recent.splice(m_Recent.begin(), m_Recent, found->second);
    found->second->last_use = Time::Frame();
    return &found->second->raster;
  }

  // The key must be absent, as after a failed Find; otherwise evicting the older entry would erase
  // the index of the newer. The new raster's bytes are counted before the loop but it joins the
  // list after it, so it makes room for itself and is kept even when it exceeds the bound alone.
  void Add(const Key& key, const Raster& raster) {
    m_Bytes += BytesOf(raster);
    while (!m_Recent.empty() && MustGo(m_Recent.back())) {
      m_Bytes -= BytesOf(m_Recent.back().raster);
      // The index entry goes first, since its key is read from the list entry that pop_back
      // destroys.
      m_Index.erase(m_Recent.back().key);
      m_Recent.pop_back();
    }
    m_Recent.push_front({key, raster, Time::Frame()});
    m_Index[key] = m_Recent.begin();
  }

  std::size_t Bytes() const { return m_Bytes; }

 private:
  struct Entry {
    Key key;
    Raster raster;
    int last_use;  // frame
  };
  using Entries = std::list<Entry>;

  // The full bound is for a large display's one screen, not for every screen since the launch.
  bool MustGo(const Entry& oldest) const {
    // With 100 MiB held, an oldest entry unused for more than three seconds' worth of frames goes,
    // while one used since then stays until the total passes CACHE_BYTES. This is tested only in
    // Add, so idle rasters stay until something new is rendered.
    constexpr std::size_t IDLE_BYTES = 24 << 20;
    constexpr int IDLE_FRAMES = 3 * Time::FRAME_RATE;
    const bool is_idle = Time::Frame() - oldest.last_use > IDLE_FRAMES;
    return m_Bytes > (is_idle ? IDLE_BYTES : Artwork::CACHE_BYTES);
  }

  static std::size_t BytesOf(const Raster& raster) {
    // A flat charge for each entry makes rasters without a texture count towards the bound too.
    constexpr std::size_t BOOKKEEPING = 256;
    return BOOKKEEPING + (raster.texture ? raster.texture->Pixels().size_bytes() : 0);
  }

  Entries m_Recent;  // the latest used first
  std::map<Key, Entries::iterator> m_Index;
  std::size_t m_Bytes = 0;
};

// Odd sides round up and the last row or column is repeated: a width of 5 gives 3, whose last
// texel averages column 4 with itself. Adding 2 before dividing rounds to nearest, so a sum of 43
// gives 11. The input must be premultiplied, or clear texels would bleed their colour into the
// average.
Picture Halved(const Picture& picture) {
  Picture half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
  for (int y = 0; y < half.Height(); ++y) {
    const int below = std::min(2 * y + 1, picture.Height() - 1);
    for (int x = 0; x < half.Width(); ++x) {
      const int right = std::min(2 * x + 1, picture.Width() - 1);
      for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a}) {
        const int sum = picture.At(2 * x, 2 * y).*channel + picture.At(right, 2 * y).*channel +
                        picture.At(2 * x, below).*channel + picture.At(right, below).*channel;
        half.At(x, y).*channel = (sum + 2) / 4;
      }
    }
  }
  return half;
}

Texture ToTexture(Picture picture) {
  for (Pixel& pixel : picture.Pixels()) pixel = Premultiplied(pixel);
  return std::make_shared<const Picture>(std::move(picture));
}

Vec2 SizeOf(const Picture& picture) {
  if (picture.Empty()) throw UsageError("an empty picture makes no sprite");
  return Vec2(picture.Width(), picture.Height());
}

class Bitmap : public Artwork {
 public:
  // Gives the premultiplied pixels at full size.
  using Source = std::function<Texture()>;

  // The running number gives each bitmap content of its own, so two bitmaps do not share cached
  // textures even when their pixels are equal.
  Bitmap(Vec2 size, Source source)
      : Artwork(fmt::format("bitmap {}", s_Count++), size), m_Source(std::move(source)) {}

 private:
  // Bilinear sampling skips no texel down to half size.
  Vec2 ExtentFor(Vec2 pixels) const override {
    Vec2 extent = NaturalSize();
    // A 400 x 300 picture shown over 90 x 60 pixels goes to 200 x 150 and then 100 x 75, where 100
    // is no longer above 180. The floor of 0.5 stops the halving near one texel when the requested
    // size is zero.
    while (extent.x > 2 * std::max(pixels.x, 0.5f) && extent.y > 2 * std::max(pixels.y, 0.5f)) {
      extent = extent / 2;
    }
    return extent;
  }

  Raster Render(Vec2 extent) const override {
    Texture texture = m_Source();
    // Repeats the halvings of ExtentFor; the width alone can count them because both sides are
    // halved together. The extent may be fractional where the picture is rounded up: 5 texels
    // become an extent of 2.5 in a picture 3 wide.
    for (float width = NaturalSize().x; width > extent.x; width /= 2) {
      texture = std::make_shared<const Picture>(Halved(*texture));
    }
    return {texture, extent};
  }

  static inline std::atomic<std::uint64_t> s_Count;

  Source m_Source;
};

class Svg : public Artwork {
 public:
  Svg(std::string_view text, Vec2 size) : Artwork(text, size), m_Text(text) {}

 private:
  bool IsWide() const { return NaturalSize().x >= NaturalSize().y; }

  Vec2 ExtentFor(Vec2 pixels) const override {
    const Vec2 size = NaturalSize();
    // The larger ratio wins, so neither axis gets too few texels and the proportions stay. A 100 x
    // 50 SVG over 200 x 100 pixels has scale 2; its longer side wants 270 texels and gets 305, so
    // the extent is 305 x 152.5.
    const float scale = std::max(pixels.x / size.x, pixels.y / size.y);
    const float longer = std::max(size.x, size.y);
    return size * (TexelsFor(longer * scale, OversamplingFor(size * scale)) / longer);
  }

  Raster Render(Vec2 extent) const override {
    const SdlPtr<SDL_RWops> stream(SDL_RWFromConstMem(m_Text.data(), m_Text.size()));
    // Only the longer side is passed, as TexelsFor made that one whole; for a side of 0, SDL_image
    // follows the aspect ratio.
    const SdlPtr<SDL_Surface> surface(IMG_LoadSizedSVG_RW(
        stream.get(), IsWide() ? std::lround(extent.x) : 0, IsWide() ? 0 : std::lround(extent.y)));
    const Picture drawn = surface ? CopyToPicture(*surface) : Picture();

    // The slack absorbs float error, so 305.00003 stays 305, while 152.5 still becomes 153.
    const int width = std::ceil(extent.x - 0.01f);
    const int height = std::ceil(extent.y - 0.01f);
    Picture padded(width + 2 * MARGIN, height + 2 * MARGIN);
    // The drawn surface may differ from the computed size by rounding, hence the bounds from both.
    for (int y = 0; y < std::min(height, drawn.Height()); ++y) {
      for (int x = 0; x < std::min(width, drawn.Width()); ++x) {
        padded.At(x + MARGIN, y + MARGIN) = Premultiplied(drawn.At(x, y));
      }
    }
    return {std::make_shared<const Picture>(std::move(padded)), extent, MARGIN};
  }

  std::string m_Text;
};

// From "width" and "height" where they are in pixels, else from "viewBox".
Vec2 SvgSize(const pugi::xml_node& root) {
  // A missing length or a percentage counts as 0, which sends the caller on to the viewBox.
  const auto pixels = [&](const char* name) {
    const pugi::xml_attribute length = root.attribute(name);
    return std::string_view(length.value()).ends_with('%') ? 0 : length.as_float();
  };
  Vec2 size(pixels("width"), pixels("height"));
  if (size.x > 0 && size.y > 0) return size;
  // Skips the first two numbers, so "0 0 24 16" gives 24 x 16. If nothing matches, a side that is
  // not positive remains, and PrepareSvgText refuses it.
  std::sscanf(root.attribute("viewBox").value(), "%*f%*[ ,]%*f%*[ ,]%f%*[ ,]%f", &size.x, &size.y);
  return size;
}

// Rewrites what the rasteriser would misread, and refuses what it would leave out.
void PrepareSvg(pugi::xml_node element, const std::string& origin) {
  constexpr std::string_view UNSUPPORTED[] = {"clipPath", "filter", "image", "mask",
                                              "pattern",  "text",   "use"};
  const std::string_view name = element.name();
  if (std::ranges::count(UNSUPPORTED, name) > 0) {
    throw DataError(fmt::format("{}: <{}> cannot be drawn; use paths and shapes", origin, name));
  }
  // Fractions of the painted shape's box are understood only as percentages.
  const std::string_view units = element.attribute("gradientUnits").value();
  if (!name.ends_with("Gradient") || units == "userSpaceOnUse") return;
  for (const char* coordinate : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
    pugi::xml_attribute value = element.attribute(coordinate);
    if (value && !std::string_view(value.value()).ends_with('%')) {
      // The handle refers to the document's own attribute, so this edits the document: "0.5"
      // becomes "50%".
      value = fmt::format("{}%", value.as_float() * 100).c_str();
    }
  }
}

// The text that the rasteriser is given, and the size in pixels that the SVG declares.
struct PreparedSvg {
  std::string text;
  Vec2 size;
};

PreparedSvg PrepareSvgText(std::string_view text, const std::string& origin) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    const std::string_view before = text.substr(0, parsed.offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    throw DataError(fmt::format("{}: line {}: {}", origin, line, parsed.description()));
  }
  const Vec2 size = SvgSize(document.child("svg"));
  // Written as a negation so that NaN is refused as well. Without an <svg> root the size is 0 x 0
  // and ends here too.
  if (!(size.x >= 1 && size.y >= 1 && std::max(size.x, size.y) <= Picture::MAX_SIDE)) {
    throw DataError(fmt::format("{}: needs an <svg> element of 1 to {} pixels a side", origin,
                                Picture::MAX_SIDE));
  }
  for (const pugi::xpath_node& element : document.select_nodes("//*")) {
    PrepareSvg(element.node(), origin);
  }
  std::ostringstream prepared;
  document.save(prepared, "", pugi::format_raw | pugi::format_no_declaration);
  return {prepared.str(), size};
}

}  // namespace

std::shared_ptr<const Artwork> Artwork::FromPicture(Picture picture) {
  const Vec2 size = SizeOf(picture);
  return std::make_shared<Bitmap>(size, [full = ToTexture(std::move(picture))] { return full; });
}

std::shared_ptr<const Artwork> Artwork::FromEncoded(std::string_view bytes,
                                                    const std::string& origin) {
  // Copies the bytes, since the view may not outlive this call. The decoding below serves only to
  // learn the size and to report bad data at once; its pixels are dropped, and each cache miss
  // decodes again.
  const auto decode = [bytes = std::string(bytes), origin] {
    return ToTexture(Picture::Decode(bytes, origin));
  };
  return std::make_shared<Bitmap>(SizeOf(Picture::Decode(bytes, origin)), decode);
}

std::shared_ptr<const Artwork> Artwork::FromSvg(std::string_view text, const std::string& origin) {
  PreparedSvg prepared = PrepareSvgText(text, origin);
  return std::make_shared<Svg>(std::move(prepared.text), prepared.size);
}

Picture DrawSvg(std::string_view text, const std::string& origin) {
  const PreparedSvg prepared = PrepareSvgText(text, origin);
  // The stream reads prepared.text in place, so that string must outlive it.
  const SdlPtr<SDL_RWops> stream(SDL_RWFromConstMem(prepared.text.data(), prepared.text.size()));
  const SdlPtr<SDL_Surface> surface(
      IMG_LoadSizedSVG_RW(stream.get(), std::lround(prepared.size.x), 0));
  if (!surface) throw DataError(fmt::format("{}: {}", origin, IMG_GetError()));
  return CopyToPicture(*surface);
}

Artwork::Artwork(std::string_view content, Vec2 natural_size)
    : m_ContentHash(std::hash<std::string_view>()(content)), m_NaturalSize(natural_size) {}

Raster Artwork::RasterFor(Vec2 pixels) const {
  const Vec2 extent = ExtentFor(pixels);
  // The key holds the rounded extent and not the requested pixels, so nearby sizes find the same
  // raster.
  const RasterCache::Key key{m_ContentHash, extent.x, extent.y};
  RasterCache& cache = World::State<RasterCache>();
  if (const Raster* cached = cache.Find(key)) return *cached;
  const Raster raster = Render(extent);
  cache.Add(key, raster);
  return raster;
}

std::size_t Artwork::CachedBytes() { return World::State<RasterCache>().Bytes(); }

float Artwork::TexelsFor(float pixels, float oversampling) {
  const float wanted = pixels * oversampling;
  // Also catches NaN, which would otherwise pass through the logarithm.
  if (!(wanted > 1)) return 1;
  // The slack keeps rounding errors in a turning object's scale from choosing between two steps.
  const float step = std::ceil(std::log2(wanted) * STEPS_PER_DOUBLING - 0.013f);
  return std::min(std::ceil(std::exp2(step / STEPS_PER_DOUBLING)), MAX_TEXELS);
}

float Artwork::OversamplingFor(Vec2 pixels) {
  constexpr float LARGE = 640 * 640;  // beyond this, time and memory count for more
  return pixels.x * pixels.y < LARGE ? 1.35f : 1;
}

}  // namespace engine
