#pragma once

#include <QString>
#include <map>
#include <memory>

#include "picture/Outline.h"

// An installed typeface read straight from its file: its metrics and the outlines of its
// glyphs, in font units with y pointing up. The picture is drawn from these outlines, so the
// command line needs no GUI to make one.
namespace quorvel {

class Typeface {
public:
    // The typeface that the system's font matching gives for the family (as the GUI would
    // choose it), or null when there is no font at all.
    static std::unique_ptr<Typeface> open(const QString& family);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // The family of the face found, which differs from the one asked for when that one is not
    // installed.
    const QString& family() const { return family_; }

    int unitsPerEm() const { return unitsPerEm_; }
    // Above and below the baseline, both positive for the usual typeface.
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }

    // The glyph that draws a character, or the typeface's missing-glyph glyph (0).
    unsigned glyphFor(char32_t character) const;
    int advance(unsigned glyph) const;
    // Read once, then kept.
    const Outline& outline(unsigned glyph);

private:
    struct Face;
    explicit Typeface(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
    QString family_;
    int unitsPerEm_ = 1000;
    int ascender_ = 0;
    int descender_ = 0;
    std::map<unsigned, Outline> outlines_;
};

}  // namespace quorvel
