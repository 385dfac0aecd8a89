/*
 * Builds sprites, each a shared artwork with bounds and a border in world units, from files, JSON,
 * encoded bytes, shapes or pictures. Load, Decode and FromPicture centre the picture on its pivot
 * through Centered, while a shape brings its own bounds. FromJson starts from Load or FromShape
 * and adjusts a copy. A sheet holds renamed copies of its entries, which Load reaches through a
 * path with a '#'.
 */
#include "engine/graphics/sprite.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/base/error.h"
#include "engine/graphics/artwork.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr int SHEET_FORMAT = 1;

// At 64 pixels a unit, 128 by 64 pixels give 2 by 1 units, from (-1, -0.5) to (1, 0.5). The bounds
// have to be worked out before the artwork pointer is moved away.
Asset<Sprite> Centered(std::string name, std::shared_ptr<const Artwork> artwork,
                       float pixels_per_unit) {
  const Rect bounds = Rect::Around({}, artwork->NaturalSize() / pixels_per_unit);
  return std::make_shared<Sprite>(std::move(name), std::move(artwork), bounds);
}

std::shared_ptr<const Artwork> DecodeArtwork(std::string_view bytes, const std::string& origin) {
  // Whitespace and the bytes of a UTF-8 byte order mark may come before the '<' of an SVG. Input
  // with nothing else in it goes to FromEncoded.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n\xef\xbb\xbf");
  if (first != bytes.npos && bytes[first] == '<') return Artwork::FromSvg(bytes, origin);
  return Artwork::FromEncoded(bytes, origin);
}

// Reads one member, if it is there, and leaves the others.
template <class T>
std::optional<T> Take(Json& members, std::string_view key, FieldReader& reader) {
  std::optional<T> value;
  if (members.Has(key)) reader.Read(key, members[key], value);
  members.Erase(key);
  return value;
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Artwork> artwork, Rect bounds, Border border)
    : m_Name(std::move(name)), m_Artwork(std::move(artwork)), m_Bounds(bounds), m_Border(border) {}

Asset<Sprite> Sprite::Load(const std::string& path) {
  // The first '#' divides the path, so a sprite's name may hold further ones but a sheet's path
  // may not.
  const std::size_t mark = path.find('#');
  if (mark == path.npos) {
    return Centered(std::filesystem::path(path).filename(), DecodeArtwork(Assets::Read(path), path),
                    PIXELS_PER_UNIT);
  }
  const std::string sheet = path.substr(0, mark);
  const std::string name = path.substr(mark + 1);
  Asset<Sprite> sprite = Assets::Load<SpriteSheet>(sheet)->Find(name);
  if (!sprite) throw DataError(fmt::format("{}: no sprite \"{}\"", sheet, name));
  return sprite;
}

Asset<Sprite> Sprite::FromJson(const Json& value, FieldReader& reader) {
  if (!value.IsObject()) reader.Fail("a sprite is a path or an object");
  // A copy, because Take erases what it reads; what remains is either a mistake beside an image or
  // the shape's own members.
  Json members = value;
  const auto border = Take<Rect>(members, "border", reader);
  const auto pivot = Take<Vec2>(members, "pivot", reader);
  const auto size = Take<Vec2>(members, "size", reader);

  Asset<Sprite> source;
  if (const auto image = Take<std::string>(members, "image", reader)) {
    if (members.Size() > 0) {
      reader.Fail(fmt::format("an image has no \"{}\"", members.AsObject().front().first));
    }
    if (image->find('#') != image->npos) reader.Fail("an image is a file, not a sheet's sprite");
    source = Assets::Load<Sprite>(*image);
  } else {
    const Style style = Take<Style>(members, "style", reader).value_or(Style::Fill);
    Shape shape;
    FieldCodec<Shape>::Read(shape, members, reader);
    source = FromShape(shape, style);
  }

  // The copy shares the artwork, but its bounds and border can change without touching the loaded
  // sprite.
  const auto sprite = std::make_shared<Sprite>(*source);
  const Vec2 pixels = source->PixelSize();
  const Vec2 units = size.value_or(source->Bounds().Size());
  if (pivot) {
    // A pivot is a share of the size from the bottom left: size (4, 2) with pivot (0.5, 0) gives
    // bounds from (-2, 0) to (2, 2). Without a pivot, a new size grows around the old centre.
    sprite->m_Bounds = {-units * *pivot, units - units * *pivot};
  } else if (size) {
    sprite->m_Bounds = Rect::Around(source->Bounds().Center(), units);
  }
  // An image 256 pixels wide shown 4 units wide has 1/64 unit a pixel, so a border of 8 pixels
  // becomes 0.125 units. Without a "border" member the source's own border stays.
  const Vec2 per_pixel(units.x / pixels.x, units.y / pixels.y);
  if (border) sprite->m_Border = {border->min * per_pixel, border->max * per_pixel};
  return sprite;
}

Asset<Sprite> Sprite::Decode(std::string_view bytes, std::string name, float pixels_per_unit) {
  // These bytes come from outside, and one line of SVG can keep the rasteriser busy for ever.
  std::shared_ptr<const Artwork> artwork = Artwork::FromEncoded(bytes, name);
  return Centered(std::move(name), std::move(artwork), pixels_per_unit);
}

Asset<Sprite> Sprite::FromShape(const Shape& shape, Style style) {
  Border border;
  // Only an upright box has corners that a border along the axes can enclose. Each side is held to
  // half the box, so opposite borders never overlap: radius 0.3 in a box of 1 by 0.2 gives 0.3
  // across and 0.1 up.
  if (shape.kind == Shape::Kind::Box && shape.angle == 0) {
    const float corner = std::max(shape.radius, style == Style::Fill ? 0 : 1.5f * OUTLINE_WIDTH);
    border.min = {std::min(corner, shape.size.x / 2), std::min(corner, shape.size.y / 2)};
    border.max = border.min;
  }
  return std::make_shared<Sprite>("shape", Artwork::FromShape(shape, style), shape.Bounds(),
                                  border);
}

Asset<Sprite> Sprite::FromPicture(Picture picture, std::string name, float pixels_per_unit) {
  return Centered(std::move(name), Artwork::FromPicture(std::move(picture)), pixels_per_unit);
}

Vec2 Sprite::PixelSize() const { return m_Artwork->NaturalSize(); }

Asset<SpriteSheet> SpriteSheet::Load(const std::string& path) {
  const Json file = Assets::ReadJson(path);
  if (file["format"] != Json(SHEET_FORMAT) || !file["sprites"].IsObject()) {
    throw DataError(
        fmt::format("{}: a sprite sheet needs \"format\": {} and \"sprites\"", path, SHEET_FORMAT));
  }
  const auto sheet = std::make_shared<SpriteSheet>();
  FieldReader reader(path + ": sprites");
  for (const auto& [name, value] : file["sprites"].AsObject()) {
    // Sheets that named each other's sprites would load without end.
    if (value.IsString() && value.AsString().find('#') != std::string::npos) {
      reader.Fail(fmt::format("\"{}\" is a sheet's sprite, not a file", name));
    }
    Asset<Sprite> source;
    reader.Read(name, value, source);
    if (!source) reader.Fail(fmt::format("\"{}\" is no sprite", name));
    // Copied so that the name can become the entry's key, by which Find looks it up, while the
    // source keeps its own.
    const auto sprite = std::make_shared<Sprite>(*source);
    sprite->m_Name = name;
    sheet->m_Sprites.push_back(sprite);
  }
  return sheet;
}

Asset<Sprite> SpriteSheet::Find(std::string_view name) const {
  for (const Asset<Sprite>& sprite : m_Sprites) {
    if (sprite->Name() == name) return sprite;
  }
  return nullptr;
}

}  // namespace engine
