#include "picture/ExactPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Gs1Size.h"
#include "core/LabelSheet.h"
#include "core/Symbol.h"
#include "picture/Typeface.h"

namespace quorvel {

namespace {

using typefaces::BarKind;

double MmOfDots(double dots, int dpi) {
    return DotsToMm(dots, dpi);
}

double Magnification(double mm) {
    return mm / kNominalModuleMm;
}

bool InRange(double magnification) {
    return RangeOf(magnification) == Gs1Range::InRange;
}

void AddRectangle(Outline& outline, double left, double top, double right, double bottom) {
    outline.moveTo({left, top});
    outline.lineTo({right, top});
    outline.lineTo({right, bottom});
    outline.lineTo({left, bottom});
    outline.close();
}

// A contour drawn only with upright and level lines, four corners: the typefaces draw their bars
// so, their digits never.
bool IsRectangle(const std::vector<Outline::Verb>& verbs, const std::vector<OutlinePoint>& points) {
    if (points.size() < 4 || points.size() > 5 || verbs.front() != Outline::Verb::Move) {
        return false;
    }
    for (std::size_t i = 1; i < verbs.size(); ++i) {
        if (verbs[i] != Outline::Verb::Line && verbs[i] != Outline::Verb::Close) {
            return false;
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OutlinePoint a = points[i], b = points[(i + 1) % points.size()];
        if (a.x != b.x && a.y != b.y) {
            return false;
        }
    }
    return true;
}

// The glyph's contours that are not bars, each point passed through `place`.
template <class Place>
void AddDigitContours(const Outline& glyph, Place place, Outline& out) {
    std::vector<Outline::Verb> verbs;
    std::vector<OutlinePoint> points;
    const auto flush = [&] {
        if (!verbs.empty() && !IsRectangle(verbs, points)) {
            std::size_t at = 0;
            for (const Outline::Verb verb : verbs) {
                switch (verb) {
                    case Outline::Verb::Move:
                        out.moveTo(place(points[at++]));
                        break;
                    case Outline::Verb::Line:
                        out.lineTo(place(points[at++]));
                        break;
                    case Outline::Verb::Cubic:
                        out.cubicTo(place(points[at]), place(points[at + 1]),
                                    place(points[at + 2]));
                        at += 3;
                        break;
                    case Outline::Verb::Close:
                        out.close();
                        break;
                }
            }
        }
        verbs.clear();
        points.clear();
    };
    glyph.walk(
        [&](OutlinePoint p) {
            flush();
            verbs.push_back(Outline::Verb::Move);
            points.push_back(p);
        },
        [&](OutlinePoint p) {
            verbs.push_back(Outline::Verb::Line);
            points.push_back(p);
        },
        [&](OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
            verbs.push_back(Outline::Verb::Cubic);
            points.insert(points.end(), {c1, c2, end});
        },
        [&] { verbs.push_back(Outline::Verb::Close); });
    flush();
}

// The picture's geometry: one module of `m` dots, y down from the top, the baseline
// kLinePad modules above the bottom.
struct Grid {
    double m;
    int topModules;  // the highest point of any glyph, above the baseline
    int shorten;     // the bars' tops this many modules lower

    double x(double modules) const { return modules * m; }
    double y(double modulesAboveBaseline) const {
        return (topModules + typefaces::kLinePad - modulesAboveBaseline) * m;
    }
};

void AddBars(const SymbolLayout& layout, const typefaces::Family& family, const Grid& grid,
             double reduction, bool wholeDots, Outline& out) {
    // Each edge moves half the reduction; in whole dots the left edge takes the smaller half.
    const double left = wholeDots ? std::floor(reduction / 2) : reduction / 2;
    const double right = reduction - left;
    for (const SymbolBar& bar : layout.bars) {
        const typefaces::Span span = BarSpan(family, bar.kind);
        AddRectangle(out, grid.x(bar.left) + left, grid.y(span.top - grid.shorten),
                     grid.x(bar.left + bar.width) - right, grid.y(span.bottom));
    }
}

void AddDigits(const SymbolLayout& layout, const typefaces::Family& family, const Grid& grid,
               Typeface& typeface, Outline& out) {
    const double perUnit = grid.m / family.moduleUnits;
    for (const SymbolCharacter& c : layout.characters) {
        if (!c.glyph.digit) {
            continue;
        }
        const double left = grid.x(c.left);
        const double baseline = grid.y(c.glyph.digit->above ? -grid.shorten : 0);
        AddDigitContours(
            typeface.outline(typeface.glyphFor(static_cast<unsigned char>(c.character))),
            [&](OutlinePoint p) {
                return OutlinePoint{left + p.x * perUnit, baseline - p.y * perUnit};
            },
            out);
    }
}

// A '>' (or '<') of the digits' height, its point at tipX on the outer edge of a quiet zone.
void AddMarginIndicator(double tipX, bool pointsRight, double bottomU, const Grid& grid,
                        Outline& out) {
    constexpr double kWidth = 4;     // modules: it fits the five after an add-on, with one spare
    constexpr double kStroke = 1.5;  // modules, measured across
    const double back = pointsRight ? -1 : 1;
    const double top = grid.y(bottomU + 7), middle = grid.y(bottomU + 4),
                 bottom = grid.y(bottomU + 1);
    const double tip = grid.x(tipX);
    const double tail = tip + back * grid.x(kWidth);
    const double stroke = back * grid.x(kStroke);
    out.moveTo({tail, top});
    out.lineTo({tip, middle});
    out.lineTo({tail, bottom});
    out.lineTo({tail + stroke, bottom});
    out.lineTo({tip + stroke, middle});
    out.lineTo({tail + stroke, top});
    out.close();
}

void AddLightMargins(const SymbolLayout& layout, const typefaces::Family& family, const Grid& grid,
                     Outline& out) {
    for (const SymbolCharacter& c : layout.characters) {
        if (c.character == '[') {  // EAN-8 marks its left quiet zone too
            AddMarginIndicator(c.left, false, 0, grid, out);
        }
        if (c.character == ']' && !layout.addOn) {
            AddMarginIndicator(c.left + c.glyph.advance, true, 0, grid, out);
        }
    }
    if (layout.addOn) {  // after the add-on, at the height of its digits
        const double digitsBottom =
            BarSpan(family, BarKind::AddOn).top - grid.shorten + typefaces::kDigitGap;
        AddMarginIndicator(layout.width, true, digitsBottom - 1, grid, out);
    }
}

std::string Latin1(const QString& text) {
    std::string bytes;
    for (const QChar c : text) {
        bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f';
    }
    return bytes;
}

}  // namespace

double WantedModuleMm(const ExactSize& size, HeightLetter letter) {
    switch (size.by) {
        case ExactSize::By::Magnification:
            return size.value * kNominalModuleMm;
        case ExactSize::By::ModuleMm:
            return size.value;
        case ExactSize::By::PointSize:
            break;
    }
    return DocumentModuleMm(letter, letter == HeightLetter::A ? size.value / 2 : size.value);
}

ExactModule ChooseModule(double wantedMm, int dpi) {
    ExactModule module;
    module.wantedMm = wantedMm;
    const double wantedDots = MmToDots(wantedMm, dpi);
    module.dots = std::max(1, static_cast<int>(std::lround(wantedDots)));
    module.nearestDots = module.dots;
    if (InRange(Magnification(wantedMm)) && !InRange(Magnification(MmOfDots(module.dots, dpi)))) {
        module.nearestOutsideRange = true;
        const ModuleRange retail = RetailModuleDots(dpi);
        const bool tooSmall = Magnification(MmOfDots(module.dots, dpi)) < kSmallestMagnification;
        module.dots = tooSmall ? retail.fewest : retail.most;
    }
    module.mm = MmOfDots(module.dots, dpi);
    module.magnification = Magnification(module.mm);
    return module;
}

double ReductionDots(const BarReduction& reduction, int dpi, bool raster) {
    const double dots = reduction.inMm ? MmToDots(reduction.amount, dpi) : reduction.amount;
    // A count of dots stays whole in a vector file too: a half dot is no printer's dot.
    return raster || !reduction.inMm ? std::round(dots) : dots;
}

QString ModuleText(const ExactModule& module) {
    return QStringLiteral("X %1 mm (%2 %, %3 dots)")
        .arg(module.mm, 0, 'f', 3)
        .arg(QString::fromStdString(PercentText(module.magnification)))
        .arg(module.dots);
}

QString UnreachableText(const ExactModule& module, int dpi) {
    if (!module.nearestOutsideRange) {
        return {};
    }
    const double mm = MmOfDots(module.nearestDots, dpi);
    return QStringLiteral("%1 % is not reachable at %2 dpi: %3 %4 %5 mm (%6 %)")
        .arg(Percent(Magnification(module.wantedMm)))
        .arg(dpi)
        .arg(module.nearestDots)
        .arg(module.nearestDots == 1 ? QStringLiteral("dot is") : QStringLiteral("dots are"))
        .arg(mm, 0, 'f', 3)
        .arg(Percent(Magnification(mm)));
}

namespace {

Outcome<Drawing> DrawSymbol(const ExactRequest& request, Typeface* digits) {
    const QString text = TrimLeadingControls(request.barText);
    const auto layout = LayOutSymbol(Latin1(text));
    if (!layout) {
        return Failure(QStringLiteral("Cannot make an exact picture of \"%1\": it holds characters "
                                      "that draw no bar code.")
                           .arg(text)
                           .toStdString());
    }
    const typefaces::Family& family = typefaces::FamilyOf(request.height);
    const ExactModule module =
        ChooseModule(WantedModuleMm(request.choices.size, request.height), request.dpi);
    const double reduction = ReductionDots(request.choices.reduction, request.dpi, request.raster);
    if (reduction < 0 || reduction >= module.dots) {
        return Failure("The bar width reduction must be less than the module of " +
                       std::to_string(module.dots) + " dots.");
    }
    const int shorten = request.choices.shortenModules;
    if (shorten < 0 || shorten >= family.barModules) {
        return Failure("Bars " + std::to_string(family.barModules) +
                       " modules high cannot be shortened by " + std::to_string(shorten) + ".");
    }
    const Grid grid{double(module.dots), GlyphTop(family, request.humanReadable) - shorten,
                    shorten};
    Drawing drawing;
    drawing.dpi = request.dpi;
    drawing.blackAndWhite = true;
    drawing.width = layout->width * module.dots;
    drawing.height = (grid.topModules + 2 * typefaces::kLinePad) * module.dots;
    if (qint64{drawing.width} * drawing.height > kMaxPicturePixels) {
        return Failure("Cannot make a picture of " + std::to_string(drawing.width) + " by " +
                       std::to_string(drawing.height) + " pixels.");
    }
    // Whole dots keep every bar edge on the printer's dot grid, an odd count moving the right
    // edge a whole dot more than the left; only a length in a vector file stays exact.
    AddBars(*layout, family, grid, reduction, request.raster || !request.choices.reduction.inMm,
            drawing.outline);
    if (digits != nullptr && request.humanReadable) {
        AddDigits(*layout, family, grid, *digits, drawing.outline);
    }
    if (request.choices.lightMargins) {
        AddLightMargins(*layout, family, grid, drawing.outline);
    }
    return drawing;
}

// The dark modules of each row as one rectangle a run, inside the quiet zone.
void AddQr(const QrPlan& plan, int left, int top, Outline& out) {
    const int m = plan.module.dots;
    const int quiet = kDigitalLinkFigures.quietModules * m;
    const QrSymbol& symbol = plan.symbol;
    for (int y = 0; y < symbol.size; ++y) {
        for (int x = 0; x < symbol.size;) {
            if (!symbol.darkAt(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < symbol.size && symbol.darkAt(x, y)) {
                ++x;
            }
            AddRectangle(out, left + quiet + start * m, top + quiet + y * m, left + quiet + x * m,
                         top + quiet + (y + 1) * m);
        }
    }
}

}  // namespace

Outcome<QrPlan> PlanQr(const QrChoices& choices, int dpi) {
    Outcome<QrModule> module = ChooseQrModule(choices.moduleMm, dpi);
    if (!module.ok()) {
        return Failure(module.message());
    }
    Outcome<QrSymbol> symbol = EncodeQr(choices.text);
    if (!symbol.ok()) {
        return Failure("Cannot make the QR code: " + symbol.message() + ".");
    }
    const int side = (symbol->size + 2 * kDigitalLinkFigures.quietModules) * module->dots;
    return QrPlan{std::move(symbol.value()), module.value(), side};
}

Outcome<Drawing> DrawExact(const ExactRequest& request, Typeface* digits) {
    Outcome<Drawing> drawn = DrawSymbol(request, digits);
    if (!request.choices.qr || !drawn.ok()) {
        return drawn;
    }
    const Outcome<QrPlan> plan = PlanQr(*request.choices.qr, request.dpi);
    if (!plan.ok()) {
        return Failure(plan.message());
    }
    const int side = plan->sideDots;
    Drawing& drawing = drawn.value();
    if (request.choices.qr->alone) {
        Drawing qr;
        qr.dpi = request.dpi;
        qr.blackAndWhite = true;
        qr.width = side;
        qr.height = side;
        AddQr(plan.value(), 0, 0, qr.outline);
        return qr;
    }
    const int height = std::max(drawing.height, side);
    const int symbolTop = (height - drawing.height) / 2;
    const int qrTop = (height - side) / 2;
    // Centre to centre, in dots: the QR code's centre right of the bar code's area.
    const double across = drawing.width + side / 2.0 - drawing.width / 2.0;
    const double down = (qrTop + side / 2.0) - (symbolTop + drawing.height / 2.0);
    const double distanceMm = MmOfDots(std::hypot(across, down), request.dpi);
    if (distanceMm > kDigitalLinkFigures.radiusMm) {
        return Failure(QStringLiteral("The QR code's centre would lie %1 mm from the bar code's "
                                      "centre; GS1 places it within %2 mm: a smaller module or "
                                      "magnification brings it closer.")
                           .arg(distanceMm, 0, 'f', 1)
                           .arg(kDigitalLinkFigures.radiusMm, 0, 'f', 0)
                           .toStdString());
    }
    if (qint64{drawing.width + side} * height > kMaxPicturePixels) {
        return Failure("Cannot make a picture of " + std::to_string(drawing.width + side) + " by " +
                       std::to_string(height) + " pixels.");
    }
    for (OutlinePoint& p : drawing.outline.points) {
        p.y += symbolTop;
    }
    drawing.barCodeWidth = drawing.width;
    AddQr(plan.value(), drawing.width, qrTop, drawing.outline);
    drawing.width += side;
    drawing.height = height;
    return drawing;
}

}  // namespace quorvel
