#pragma once
// How a font measures text, for layout. The engine ships one fixed metric so that layout is
// the same on every machine and in every test: a code point advances half the font size (an
// East Asian wide or full-width one, such as a Hangul syllable, the whole size), a line is the
// font size high, an inline sprite is a square of the font size. A renderer that draws real
// glyphs plugs in its own metrics, per label or as the process's standard one.
namespace qm::engine {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // What a label without a font of its own measures with: the fixed metric unless a program
    // installs another (before it lays anything out: layouts already made are kept). Main
    // thread only; the metrics must outlive every layout; null restores the fixed metric.
    static const FontMetrics& standard();
    static void setStandard(const FontMetrics* metrics);

    virtual float advance(char32_t codePoint, float size, bool bold, bool italic) const = 0;
    // Height of one line at line spacing 1.
    virtual float lineHeight(float size) const = 0;
    virtual float spriteAdvance(float size) const = 0;
};

class FixedFontMetrics final : public FontMetrics {
  public:
    float advance(char32_t codePoint, float size, bool, bool) const override;
    float lineHeight(float size) const override { return size; }
    float spriteAdvance(float size) const override { return size; }

    static const FixedFontMetrics& instance();
};

}  // namespace qm::engine
