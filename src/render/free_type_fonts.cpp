/*
 * Loads up to five font faces and answers measuring and drawing requests from them. A measurement
 * goes from code point and style to a face and glyph, then to an advance per unit of size, which
 * is cached and multiplied by the requested size. Drawing takes the same face and glyph pair and
 * renders it to coverage bytes. The constructor settles which slots hold a face and which one sets
 * the line; the other methods build on that, with slot -1 standing for no face at all.
 */
#include "render/free_type_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

#include "engine/log_console.h"

namespace qm::render {
namespace {

// Slots 0 to 3 double as style numbers, bold adding 1 and italic adding 2, so names, paths and
// caches must keep this order.
constexpr int kRegular = 0, kFallback = 4;
constexpr const char* kSlotNames[FreeTypeFonts::kFaces] = {"regular", "bold", "oblique",
                                                           "bold oblique", "fallback"};

// Control characters take no room; a tab is as wide as a blank.
bool invisibleControl(char32_t c) {
    return (c < 0x20 && c != U'\t') || c == 0x7f;
}

}  // namespace

FontFiles FontFiles::system() {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    return {dejavu / "DejaVuSans.ttf", dejavu / "DejaVuSans-Bold.ttf",
            dejavu / "DejaVuSans-Oblique.ttf", dejavu / "DejaVuSans-BoldOblique.ttf",
            "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
}

FreeTypeFonts::FreeTypeFonts(const FontFiles& files) {
    // Filled before anything can fail, because advance() indexes this table even when no face
    // loads.
    for (StyleCache& c : caches_)
        c.low.assign(kLow, -1.f);
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        engine::writeLog(engine::LogSeverity::Error,
                         "fonts: FreeType does not start; text uses the fixed metric");
        return;
    }
    const std::filesystem::path* paths[kFaces] = {&files.regular, &files.bold, &files.oblique,
                                                  &files.boldOblique, &files.fallback};
    for (int i = 0; i < kFaces; ++i) {
        FT_Face face = nullptr;
        // A face without units per em is turned away too, since advances and line metrics are
        // divided by that number.
        if (FT_New_Face(library_, paths[i]->c_str(), 0, &face) != 0 || !face->units_per_EM) {
            if (face)
                FT_Done_Face(face);
            engine::writeLog(engine::LogSeverity::Warning,
                             std::string("fonts: missing the ") + kSlotNames[i] + " font '" +
                                 paths[i]->string() + "'");
            continue;
        }
        faces_[i].face = face;
        faces_[i].unitsPerEm = static_cast<float>(face->units_per_EM);
        faces_[i].advances.assign(static_cast<std::size_t>(std::max<FT_Long>(face->num_glyphs, 1)),
                                  -1.f);
    }
    // The first loaded face in this order sets the line for all styles, so switching to bold
    // doesn't change the line height.
    for (int slot : {kRegular, 1, 2, 3, kFallback})
        if (faces_[slot].face) {
            lineFace_ = slot;
            break;
        }
    if (lineFace_ < 0) {
        engine::writeLog(engine::LogSeverity::Error, "fonts: no font loaded; text uses the fixed metric");
        return;
    }
    const FT_Face f = faces_[lineFace_].face;
    // FreeType gives a descender below the baseline as negative, hence the flipped sign below.
    // With 2000 units per em, 1900 and -500 become 0.95 and 0.25, a line of 24 at size 20.
    ascender_ = static_cast<float>(f->ascender) / faces_[lineFace_].unitsPerEm;
    descender_ = static_cast<float>(-f->descender) / faces_[lineFace_].unitsPerEm;
}

FreeTypeFonts::~FreeTypeFonts() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces it still owns.
    for (Face& f : faces_)
        if (f.face)
            FT_Done_Face(f.face);
    if (library_)
        FT_Done_FreeType(library_);
}

FreeTypeFonts& FreeTypeFonts::system() {
    static FreeTypeFonts fonts;
    return fonts;
}

int FreeTypeFonts::styleSlot(bool bold, bool italic) const {
    const int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (faces_[wanted].face)
        return wanted;
    if (faces_[kRegular].face)
        return kRegular;
    // lineFace_ matters when, say, only the oblique face loaded and regular text is asked for; it
    // is -1 when nothing loaded.
    return faces_[kFallback].face ? kFallback : lineFace_;
}

FaceGlyph FreeTypeFonts::resolve(char32_t codePoint, bool bold, bool italic) const {
    const int slot = styleSlot(bold, italic);
    if (slot < 0)
        return {};
    const int order[] = {slot, kRegular, kFallback};
    for (int s : order) {
        if (!faces_[s].face)
            continue;
        // Index 0 means the face lacks the character, so the search moves on to the next face.
        if (const FT_UInt index = FT_Get_Char_Index(faces_[s].face, codePoint))
            return {s, index};
    }
    return {slot, 0};
}

// Needs a loaded face; computeAdvance() filters out face -1 first.
float FreeTypeFonts::unitAdvance(FaceGlyph g) const {
    const Face& f = faces_[g.face];
    const bool cacheable = g.index < f.advances.size();
    if (cacheable && f.advances[g.index] >= 0.f)
        return f.advances[g.index];
    FT_Fixed units = 0;
    // Unscaled advances come in font units: 1000 of 2000 per em gives 0.5. A refused glyph also
    // gets 0.5, and that is cached like a real result.
    const float value = FT_Get_Advance(f.face, g.index, FT_LOAD_NO_SCALE, &units) == 0
                            ? static_cast<float>(units) / f.unitsPerEm
                            : 0.5f;
    if (cacheable)
        f.advances[g.index] = value;
    return value;
}

float FreeTypeFonts::computeAdvance(char32_t codePoint, bool bold, bool italic) const {
    if (invisibleControl(codePoint))
        return 0.f;
    const FaceGlyph g = resolve(codePoint == U'\t' ? U' ' : codePoint, bold, italic);
    return g.face < 0 ? 0.5f : unitAdvance(g);
}

float FreeTypeFonts::advance(char32_t codePoint, float size, bool bold, bool italic) const {
    StyleCache& cache = caches_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    float perUnit;
    if (codePoint < kLow) {
        float& slot = cache.low[codePoint];
        if (slot < 0.f)
            slot = computeAdvance(codePoint, bold, italic);
        perUnit = slot;
    } else {
        const auto [it, fresh] = cache.high.try_emplace(codePoint, 0.f);
        // computeAdvance() fills only the per-glyph caches, never this map, so the iterator stays
        // valid during the call.
        if (fresh)
            it->second = computeAdvance(codePoint, bold, italic);
        perUnit = it->second;
    }
    return perUnit * size;
}

float FreeTypeFonts::lineHeight(float size) const {
    return lineFace_ < 0 ? size : (ascender_ + descender_) * size;
}

float FreeTypeFonts::ascent(float size) const {
    return lineFace_ < 0 ? size : ascender_ * size;
}

bool FreeTypeFonts::rasterize(FaceGlyph glyph, int pixelSize, GlyphBitmap& out) const {
    out = {};
    if (glyph.face < 0 || glyph.face >= kFaces || !faces_[glyph.face].face || pixelSize <= 0)
        return false;
    const FT_Face face = faces_[glyph.face].face;
    // Hinting is off so that the drawn shapes agree with the unhinted advances used for layout.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::min(pixelSize, 2048))) != 0 ||
        FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    // A blank such as a space has no width and passes here, giving success with empty coverage.
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY && b.width > 0)
        return false;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows in FreeType's bitmap can be padded, so they are stepped by pitch and packed tightly
        // into coverage.
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace qm::render
