/*
 * Opens a font file twice, with FreeType for outlines and advances and with HarfBuzz for kerning,
 * and hands out measures in ems. Each character is loaded on first request and remembered in Face,
 * along with a Sprite whose GlyphArtwork draws the outline at whatever size is shown. Kerning
 * pairs are remembered likewise. The lookups are const but fill these maps, so they are not
 * read-only.
 */
#include "engine/graphics/font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include <hb.h>

#include <map>
#include <unordered_map>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/error.h"
#include "engine/graphics/artwork.h"

inline namespace engine {
namespace {

constexpr std::string_view FONT_FOLDER = "/usr/share/fonts/opentype/mplus/";
constexpr char32_t END_OF_LATIN = 0x250;

// Makes a C release function into a deleter type for unique_ptr.
template <auto Free>
struct FreeWith {
  void operator()(auto* handle) const { Free(handle); }
};

// In the font's own units, unhinted. Null when the glyph is damaged.
FT_GlyphSlot LoadGlyph(FT_Face face, char32_t character) {
  // The slot belongs to the face and the next load overwrites it, so use it before loading another
  // character.
  return FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0 ? face->glyph : nullptr;
}

class GlyphArtwork : public Artwork {
 public:
  GlyphArtwork(FT_Face face, char32_t character, const Rect& box)
      : Artwork(
            fmt::format("glyph {} {}", FT_Get_Postscript_Name(face), static_cast<int>(character)),
            box.Size()),
        m_Face(face),
        m_Character(character),
        m_Box(box) {}

 private:
  Vec2 ExtentFor(Vec2 pixels) const override {
    constexpr float SMALL = 48;  // pixels; thin stems need the most texels
    const float oversampling = std::max(pixels.x, pixels.y) < SMALL ? 1.6f : 1.25f;
    // Each side is rounded on its own, so texels need not be square: a glyph of 20 x 30 pixels
    // gets 32 x 54. Render therefore scales the axes separately.
    return {TexelsFor(pixels.x, oversampling), TexelsFor(pixels.y, oversampling)};
  }

  Raster Render(Vec2 extent) const override {
    constexpr float SUBPIXELS = 64;
    Picture picture(extent.x + 2 * MARGIN, extent.y + 2 * MARGIN);
    std::vector<std::uint8_t> coverage(picture.Pixels().size());
    // If the glyph fails to load, the coverage stays zero and the picture is clear.
    if (const FT_GlyphSlot glyph = LoadGlyph(m_Face, m_Character)) {
      const Vec2 scale(extent.x / m_Box.Size().x, extent.y / m_Box.Size().y);
      for (FT_Vector& point : std::span(glyph->outline.points, glyph->outline.n_points)) {
        const Vec2 texel = (Vec2(point.x, point.y) - m_Box.min) * scale + Vec2(MARGIN, MARGIN);
        // FreeType's rasteriser takes coordinates in 64ths of a pixel, so 1.5 texels become 96.
        // The points are changed in the slot itself, which the next load refills.
        point = {std::lround(texel.x * SUBPIXELS), std::lround(texel.y * SUBPIXELS)};
      }
      // A positive pitch puts the top row first, which turns FreeType's upward y into the
      // picture's downward one.
      const FT_Bitmap bitmap{.rows = static_cast<unsigned>(picture.Height()),
                             .width = static_cast<unsigned>(picture.Width()),
                             .pitch = picture.Width(),
                             .buffer = coverage.data(),
                             .num_grays = 256,
                             .pixel_mode = FT_PIXEL_MODE_GRAY};
      FT_Outline_Get_Bitmap(glyph->library, &glyph->outline, &bitmap);
    }
    std::transform(coverage.begin(), coverage.end(), picture.Pixels().begin(), [](std::uint8_t a) {
      // White premultiplied by its coverage.
      return Pixel{a, a, a, a};
    });
    return {std::make_shared<const Picture>(std::move(picture)), extent, MARGIN};
  }

  FT_Face m_Face;  // the font outlives its glyphs
  char32_t m_Character;
  Rect m_Box;  // in the font's units
};

}  // namespace

struct Font::Face {
  struct Character {
    float advance = 0;
    std::unique_ptr<Sprite> sprite;
  };

  const Character& Find(char32_t code) {
    // A character that fails to load is stored as well, with advance 0 and no sprite, so it is not
    // tried again. References into an unordered_map survive later insertions, so those handed out
    // stay valid.
    const auto [entry, is_new] = characters.try_emplace(code);
    Character& character = entry->second;
    const FT_GlyphSlot glyph = is_new ? LoadGlyph(outlines, code) : nullptr;
    if (!glyph) return character;

    const float em = outlines->units_per_EM;
    character.advance = glyph->metrics.horiAdvance / em;
    FT_BBox edges;
    FT_Outline_Get_CBox(&glyph->outline, &edges);
    // A space has an advance but an empty box, and so gets no sprite.
    if (edges.xMax > edges.xMin && edges.yMax > edges.yMin) {
      const Rect box{Vec2(edges.xMin, edges.yMin), Vec2(edges.xMax, edges.yMax)};
      character.sprite =
          std::make_unique<Sprite>("glyph", std::make_shared<GlyphArtwork>(outlines, code, box),
                                   Rect{box.min / em, box.max / em});
    }
    return character;
  }

  // Kerning is what shaping the pair changes in the first glyph's advance: with 1000 units to the
  // em, 560 shaped against 600 alone gives -0.04.
  float ShapePair(char32_t first, char32_t second) {
    const std::unique_ptr<hb_buffer_t, FreeWith<hb_buffer_destroy>> buffer(hb_buffer_create());
    const std::uint32_t pair[] = {first, second};
    hb_buffer_add_utf32(buffer.get(), pair, 2, 0, 2);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    hb_shape(shaper.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* placed = hb_buffer_get_glyph_positions(buffer.get(), &count);
    if (count != 2) return 0;  // a ligature, which we do not use
    return static_cast<float>(placed[0].x_advance) / outlines->units_per_EM - Find(first).advance;
  }

  std::unique_ptr<FT_LibraryRec_, FreeWith<FT_Done_FreeType>> library;
  FT_Face outlines = nullptr;  // the library's
  std::unique_ptr<hb_font_t, FreeWith<hb_font_destroy>> shaper;
  std::unordered_map<char32_t, Character> characters;
  std::map<std::pair<char32_t, char32_t>, float> kerning;
};

// Each weight is opened on its first use and kept until the program ends, which lets glyphs hold a
// bare FT_Face.
const Font& Font::Of(FontWeight weight) {
  if (weight == FontWeight::Bold) {
    static const Font bold("Mplus1-Bold.otf");
    return bold;
  }
  // The family's Regular is too thin for light text on a dark field.
  static const Font regular("Mplus1-Medium.otf");
  return regular;
}

Font::Font(const char* file) : m_Face(std::make_unique<Face>()) {
  const std::string path = std::string(FONT_FOLDER) + file;
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  // Handed over before the face is opened, so that the throw below still releases the library.
  m_Face->library.reset(library);
  if (FT_New_Face(library, path.c_str(), 0, &m_Face->outlines) != 0) {
    throw DataError(fmt::format("{}: cannot open the font; is fonts-mplus installed?", path));
  }
  const std::unique_ptr<hb_blob_t, FreeWith<hb_blob_destroy>> bytes(
      hb_blob_create_from_file(path.c_str()));
  const std::unique_ptr<hb_face_t, FreeWith<hb_face_destroy>> tables(
      hb_face_create(bytes.get(), 0));
  // The HarfBuzz font holds its own references to the face and its data, so both local handles may
  // go.
  m_Face->shaper.reset(hb_font_create(tables.get()));
}

// Defined here because unique_ptr can delete a Face only where the type is complete.
Font::~Font() = default;

float Font::Advance(char32_t character) const { return m_Face->Find(character).advance; }

float Font::Kerning(char32_t first, char32_t second) const {
  // Pairs with a character from END_OF_LATIN on are neither shaped nor stored, which keeps the map
  // small for large scripts.
  if (std::max(first, second) >= END_OF_LATIN) return 0;
  const auto [entry, is_new] = m_Face->kerning.try_emplace({first, second});
  if (is_new) entry->second = m_Face->ShapePair(first, second);
  return entry->second;
}

const Sprite* Font::Glyph(char32_t character) const { return m_Face->Find(character).sprite.get(); }

}  // namespace engine
