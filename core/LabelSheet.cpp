#include "core/LabelSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/DigitalLink.h"
#include "core/Gs1Size.h"
#include "core/Symbol.h"
#include "core/Typefaces.h"

namespace quorvel {

namespace {

constexpr double kSlack = 1e-9;
// Less than a thousandth of a millimetre past an edge is rounding, not an overhang.
constexpr double kOverhangSlackMm = 1e-3;

double MmOfDots(int dots, int dpi) {
    return DotsToMm(dots, dpi);
}

std::string PercentText(int dots, int dpi) {
    return std::to_string(Percent(MmOfDots(dots, dpi) / kNominalModuleMm)) + " %";
}

std::string OneDecimal(double mm) {
    std::array<char, 32> text{};
    // Half a tenth goes up, as printed stock sizes do (1.75 in is 44.45 mm, said 44.5).
    std::snprintf(text.data(), text.size(), "%.1f", mm + 1e-9);
    return text.data();
}

// The symbol and the square beside it, centre to centre.
double BesideDistanceMm(const SymbolBox& box, double mm) {
    return (box.widthModules * mm + box.besideMm) / 2;
}

// The fit at one module, or nullopt when it is too wide or too high: with full bars, or with
// `shorten` the bars lowered to the label's height as long as they keep kShortestBarModules.
std::optional<LabelFit> FitAt(const SymbolBox& box, const LabelStock& stock, int dots, int dpi,
                              bool shorten) {
    const double mm = MmOfDots(dots, dpi);
    const double width = stock.width - 2 * kLabelMarginMm;
    const double height = stock.height - 2 * kLabelMarginMm;
    if (box.widthModules * mm + box.besideMm > width + kSlack || box.besideMm > height + kSlack ||
        (box.besideMm > 0 && BesideDistanceMm(box, mm) > kDigitalLinkFigures.radiusMm)) {
        return std::nullopt;
    }
    LabelFit fit;
    fit.moduleDots = dots;
    fit.moduleMm = mm;
    const int fullHeight = box.heightModules;
    const int fitting = static_cast<int>(std::floor(height / mm + kSlack));
    if (fullHeight <= fitting) {
        fit.verdict = LabelFit::Verdict::Fits;
        return fit;
    }
    fit.shortenModules = fullHeight - fitting;
    if (!shorten || box.barModules - fit.shortenModules < kShortestBarModules) {
        return std::nullopt;
    }
    fit.verdict = LabelFit::Verdict::Shortened;
    fit.message = "the bars are shortened from " + std::to_string(box.barModules) + " to " +
                  std::to_string(box.barModules - fit.shortenModules) +
                  " modules (GS1 advises against it)";
    return fit;
}

// Full bars at the largest module that takes them; only when none does, shortened bars.
LabelFit Search(const SymbolBox& box, const LabelStock& stock, int dpi,
                std::optional<int> chosenDots) {
    if (chosenDots) {
        if (auto fit = FitAt(box, stock, *chosenDots, dpi, true)) {
            return *fit;
        }
        return {};
    }
    const ModuleRange range = RetailModuleDots(dpi);
    for (const bool shorten : {false, true}) {
        for (int dots = range.most; dots >= range.fewest; --dots) {
            if (auto fit = FitAt(box, stock, dots, dpi, shorten)) {
                if (shorten) {
                    fit->message = "no size from 80 to 200 % fits with full bars; " + fit->message;
                }
                return *fit;
            }
        }
    }
    return {};
}

}  // namespace

std::optional<SymbolBox> SymbolBoxOf(std::string_view barString, HeightLetter height,
                                     bool humanReadable) {
    const auto layout = LayOutSymbol(barString);
    if (!layout) {
        return std::nullopt;
    }
    const typefaces::Family& family = typefaces::FamilyOf(height);
    return SymbolBox{layout->width,
                     typefaces::GlyphTop(family, humanReadable) + 2 * typefaces::kLinePad,
                     family.barModules};
}

ModuleRange RetailModuleDots(int dpi) {
    const double nominalDots = MmToDots(kNominalModuleMm, dpi);
    return {static_cast<int>(std::ceil(kSmallestMagnification * nominalDots - kSlack)),
            static_cast<int>(std::floor(kLargestMagnification * nominalDots + kSlack))};
}

LabelFit FitLabel(const SymbolBox& box, const LabelStock& stock, int dpi,
                  std::optional<int> chosenDots) {
    LabelFit fit = Search(box, stock, dpi, chosenDots);
    if (fit.verdict != LabelFit::Verdict::Refused) {
        return fit;
    }
    const std::string size = chosenDots ? "at " + PercentText(*chosenDots, dpi) : "at 80 % or more";
    const bool beside = box.besideMm > 0;
    fit.message = (beside ? "the bar code and its QR code do not fit a label of "
                          : "the bar code does not fit a label of ") +
                  stock.title() + " " + size;
    if (beside) {
        // What the smallest module allowed would need, its bars as short as they may be.
        const int dots = chosenDots.value_or(RetailModuleDots(dpi).fewest);
        const double mm = MmOfDots(dots, dpi);
        const int lowest = box.heightModules - std::max(0, box.barModules - kShortestBarModules);
        fit.message +=
            ": with the QR code " + OneDecimal(box.besideMm) + " mm square they need " +
            OneDecimal(box.widthModules * mm + box.besideMm + 2 * kLabelMarginMm) + " x " +
            OneDecimal(std::max(lowest * mm, box.besideMm) + 2 * kLabelMarginMm) +
            " mm of the label's " + OneDecimal(stock.width) + " x " + OneDecimal(stock.height) +
            " mm, its margins of " + OneDecimal(kLabelMarginMm) + " mm included";
        if (BesideDistanceMm(box, mm) > kDigitalLinkFigures.radiusMm) {
            fit.message += ", and their centres would lie " +
                           OneDecimal(BesideDistanceMm(box, mm)) + " mm apart, GS1 allows " +
                           OneDecimal(kDigitalLinkFigures.radiusMm) + " mm";
        }
    }
    const LabelStock* smallest = nullptr;
    for (const LabelStock& other : Stocks()) {
        if (Search(box, other, dpi, chosenDots).verdict != LabelFit::Verdict::Refused &&
            (smallest == nullptr ||
             other.width * other.height < smallest->width * smallest->height)) {
            smallest = &other;
        }
    }
    const std::string it = beside ? "they fit" : "it fits";
    fit.message += smallest != nullptr ? "; the smallest stock " + it + " is " + smallest->title()
                                       : "; " + it + " none of the stocks";
    return fit;
}

LabelPlace PlaceOf(const LabelStock& stock, int first, long index) {
    const long at = first + index;
    const long within = at % stock.perSheet();
    return {at / stock.perSheet(), static_cast<int>(within / stock.columns),
            static_cast<int>(within % stock.columns)};
}

long SheetsFor(const LabelStock& stock, int first, long count) {
    return count <= 0 ? 0 : (first + count + stock.perSheet() - 1) / stock.perSheet();
}

RectMm LabelRect(const LabelStock& stock, int row, int column, double offsetXMm, double offsetYMm) {
    return {stock.left + column * stock.across + offsetXMm,
            stock.top + row * stock.down + offsetYMm, stock.width, stock.height};
}

RectMm CentredIn(const RectMm& label, double widthMm, double heightMm) {
    return {label.left + (label.width - widthMm) / 2, label.top + (label.height - heightMm) / 2,
            widthMm, heightMm};
}

RectMm OnDots(const RectMm& r, int dpi) {
    const auto snap = [dpi](double mm) {
        return std::round(mm / kMmPerInch * dpi) / dpi * kMmPerInch;
    };
    return {snap(r.left), snap(r.top), r.width, r.height};
}

Done CheckPlacement(const Placement& p, long from, long count) {
    const LabelStock& stock = *p.stock;
    const PaperSize paper = SizeOf(stock.paper);
    // Places repeat from sheet to sheet, so one sheet's worth of labels tells.
    const long checked = std::min<long>(count, stock.perSheet());
    for (long i = from; i < from + checked; ++i) {
        const LabelPlace at = PlaceOf(stock, p.first, i);
        const RectMm label = LabelRect(stock, at.row, at.column, p.offsetXMm, p.offsetYMm);
        const RectMm symbol = CentredIn(label, p.widthMm, p.heightMm);
        const std::string name = "label " + std::to_string(at.row + 1) + "," +
                                 std::to_string(at.column + 1) + " of sheet " +
                                 std::to_string(at.page + 1);
        const auto over = [&](double by, const char* edge) -> std::string {
            if (by <= kOverhangSlackMm) {
                return {};
            }
            std::array<char, 32> mm{};
            std::snprintf(mm.data(), mm.size(), "%.1f", std::max(by, 0.1));
            return "the bar code of " + name + " would lie " + mm.data() + " mm past " + edge;
        };
        const double right = symbol.left + symbol.width;
        const double bottom = symbol.top + symbol.height;
        for (std::string refusal :
             {over(label.left - symbol.left, "the label's left edge"),
              over(right - (label.left + label.width), "the label's right edge"),
              over(label.top - symbol.top, "the label's top edge"),
              over(bottom - (label.top + label.height), "the label's bottom edge"),
              over(-symbol.left, "the paper's left edge"),
              over(right - paper.widthMm, "the paper's right edge"),
              over(-symbol.top, "the paper's top edge"),
              over(bottom - paper.heightMm, "the paper's bottom edge")}) {
            if (!refusal.empty()) {
                return Failure(refusal);
            }
        }
    }
    return {};
}

}  // namespace quorvel
