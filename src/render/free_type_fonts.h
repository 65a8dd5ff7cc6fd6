#pragma once
// Text metrics over FreeType faces of the system's fonts, for layout and for drawing alike:
// DejaVu Sans regular, bold, oblique and bold oblique, with Nanum Gothic as the fallback for
// what they lack (Hangul). A style whose face is missing uses the regular face, then the
// fallback; without any face every call answers as the fixed metric does. Each missing font
// is logged once, by name and path.
//
// Measuring and drawing share one rule: a glyph advances by its unhinted advance scaled
// linearly to the size, kerning left out, so a label breaks its lines the same way in a
// headless run and on screen. A code point no face has is the style face's box (its glyph 0)
// with that box's advance.
//
// Not thread-safe: the caches fill on the main thread, where layout and drawing run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/font_metrics.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qm::render {

struct FontFiles {
    std::filesystem::path regular, bold, oblique, boldOblique, fallback;
    // The Debian fonts (fonts-dejavu-core, fonts-dejavu-extra, fonts-nanum).
    static FontFiles system();
};

// A glyph of one face; face -1 when no face is loaded.
struct FaceGlyph {
    int face = -1;
    std::uint32_t index = 0;
};

// Coverage of one rasterised glyph, rows top first, with its place from the pen on the
// baseline (left to the right, top upwards).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
};

class FreeTypeFonts final : public engine::FontMetrics {
  public:
    static constexpr int kFaces = 5;  // regular, bold, oblique, bold oblique, fallback

    explicit FreeTypeFonts(const FontFiles& files = FontFiles::system());
    ~FreeTypeFonts() override;
    FreeTypeFonts(const FreeTypeFonts&) = delete;
    FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

    // The system's fonts, loaded on first use and kept for the process.
    static FreeTypeFonts& system();

    bool anyFace() const { return lineFace_ >= 0; }
    bool hasFace(int slot) const { return slot >= 0 && slot < kFaces && faces_[slot].face; }

    float advance(char32_t codePoint, float size, bool bold, bool italic) const override;
    float lineHeight(float size) const override;
    float spriteAdvance(float size) const override { return size; }
    // From the top of a line (or of a glyph's box) down to its baseline.
    float ascent(float size) const;

    FaceGlyph resolve(char32_t codePoint, bool bold, bool italic) const;
    // False (and nothing drawn) without a face or when FreeType refuses the glyph.
    bool rasterize(FaceGlyph glyph, int pixelSize, GlyphBitmap& out) const;

  private:
    struct Face {
        FT_FaceRec_* face = nullptr;
        float unitsPerEm = 1.f;
        mutable std::vector<float> advances;  // per glyph index, per unit of size; <0 unknown
    };
    struct StyleCache {
        std::vector<float> low;  // code points below kLow; <0 unknown
        std::unordered_map<char32_t, float> high;
    };
    static constexpr char32_t kLow = 0x800;

    int styleSlot(bool bold, bool italic) const;
    float unitAdvance(FaceGlyph g) const;
    float computeAdvance(char32_t codePoint, bool bold, bool italic) const;

    FT_LibraryRec_* library_ = nullptr;
    std::array<Face, kFaces> faces_;
    int lineFace_ = -1;  // whose ascender and descender set the line
    float ascender_ = 1.f, descender_ = 0.f;  // per unit of size
    mutable std::array<StyleCache, 4> caches_;
};

}  // namespace qm::render
