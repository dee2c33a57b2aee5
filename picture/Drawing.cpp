#include "picture/Drawing.h"

#include <QList>
#include <cmath>
#include <cstdint>
#include <vector>

#include "picture/Typeface.h"

namespace quorvel {

namespace {

// units × pixels ÷ unitsPerEm rounded half up, exactly, as the GUI's text measurement rounds
// the ascent and descent: the picture's size must not depend on floating-point luck.
int RoundedPixels(std::int64_t units, int emPixels, int unitsPerEm) {
    const std::int64_t twice = 2 * units * emPixels + unitsPerEm;
    const std::int64_t divisor = 2 * std::int64_t{unitsPerEm};
    const std::int64_t quotient = twice / divisor;
    return static_cast<int>(twice % divisor < 0 ? quotient - 1 : quotient);
}

// A text's advance as the GUI measures it: FreeType scales each glyph's advance to 1/65536
// pixel with rounding, the GUI cuts it down to 1/64 pixel, and the sum is rounded half up.
// Taking the exact sum instead would make some pictures a pixel wider than the GUI's.
int TextAdvance(const std::vector<int>& advances, int emPixels, int unitsPerEm) {
    const std::int64_t em = unitsPerEm;
    const std::int64_t scale = ((std::int64_t{emPixels} * 64 << 16) + em / 2) / em;
    std::int64_t sum = 0;  // in 1/64 pixel
    for (const int units : advances) {
        sum += ((units * scale + 32) / 64) >> 10;
    }
    return static_cast<int>((sum + 32) >> 6);
}

struct Glyphs {
    std::vector<unsigned> ids;
    std::vector<int> advances;  // in font units
};

Glyphs GlyphsOf(const QString& text, const Typeface& typeface) {
    Glyphs g;
    for (const char32_t character : QStringView(text).toUcs4()) {
        g.ids.push_back(typeface.glyphFor(character));
        g.advances.push_back(typeface.advance(g.ids.back()));
    }
    return g;
}

// Places each glyph's outline at its pen position: font units (y up) to pixels (y down).
Outline PlaceGlyphs(const std::vector<unsigned>& glyphs, Typeface& typeface, double scale, double x,
                    double baseline) {
    Outline placed;
    std::int64_t pen = 0;  // in font units, so that rounding never adds up along the text
    for (const unsigned glyph : glyphs) {
        const double left = x + double(pen) * scale;
        const auto at = [&](OutlinePoint p) {
            return OutlinePoint{left + p.x * scale, baseline - p.y * scale};
        };
        typeface.outline(glyph).walk([&](OutlinePoint p) { placed.moveTo(at(p)); },
                                     [&](OutlinePoint p) { placed.lineTo(at(p)); },
                                     [&](OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
                                         placed.cubicTo(at(c1), at(c2), at(end));
                                     },
                                     [&] { placed.close(); });
        pen += typeface.advance(glyph);
    }
    return placed;
}

}  // namespace

QString TrimLeadingControls(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= 32) {
        ++start;
    }
    return text.mid(start);
}

PictureLayout LayoutPicture(const QString& barText, const Typeface& typeface, int emPixels,
                            const ResolutionRow& row, bool letterA) {
    const int em = typeface.unitsPerEm();
    PictureLayout l;
    l.text = TrimLeadingControls(barText);
    l.ascent = RoundedPixels(typeface.ascender(), emPixels, em);
    l.lineHeight = l.ascent + RoundedPixels(typeface.descender(), emPixels, em);
    l.textWidth = TextAdvance(GlyphsOf(l.text, typeface).advances, emPixels, em);
    const QString second = l.text.size() >= 2 ? l.text.mid(1, 1) : QString();
    l.secondCharWidth = TextAdvance(GlyphsOf(second, typeface).advances, emPixels, em);
    l.raise = letterA ? l.lineHeight / 4 : 0;
    const int top = letterA ? row.topLetterA : row.top;
    l.width = 3 * row.side + l.textWidth + 2 * l.secondCharWidth;
    l.height = top + l.lineHeight + row.bottom - l.raise;
    l.textX = row.side + l.secondCharWidth;
    l.textY = top - l.raise;
    return l;
}

PictureMaker::PictureMaker() = default;
PictureMaker::~PictureMaker() = default;

Typeface* PictureMaker::typeface(const QString& family) {
    auto& slot = typefaces_[family];
    if (!slot) {
        slot = Typeface::open(family);
    }
    return slot.get();
}

Typeface* PictureMaker::installedTypeface(const QString& family) {
    Typeface* face = typeface(family);
    return face != nullptr && face->family().compare(family, Qt::CaseInsensitive) == 0 ? face
                                                                                       : nullptr;
}

std::optional<Drawing> PictureMaker::draw(const PictureRequest& request) {
    if (request.pointSize < 1 || request.pointSize > kMaxPointSize) {
        return std::nullopt;
    }
    Typeface* face = typeface(request.typeface);
    if (face == nullptr) {
        return std::nullopt;
    }
    const int emPixels =
        PointsToPixels(ExportFontSize(request.pointSize, request.row, request.letterA));
    const PictureLayout l =
        LayoutPicture(request.barText, *face, emPixels, request.row, request.letterA);
    if (l.width <= 0 || l.height <= 0 || qint64{l.width} * l.height > kMaxPicturePixels) {
        return std::nullopt;
    }
    const double scale = double(emPixels) / face->unitsPerEm();
    return Drawing{
        l.width, l.height, request.row.dpi,
        PlaceGlyphs(GlyphsOf(l.text, *face).ids, *face, scale, l.textX, l.textY + l.ascent)};
}

}  // namespace quorvel
