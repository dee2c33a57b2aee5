#include "core/LabelSheet.h"

#include <cmath>

#include "core/Gs1Size.h"
#include "core/Symbol.h"
#include "core/Typefaces.h"

namespace quorvel {

namespace {

constexpr double kSlack = 1e-9;

double MmOfDots(int dots, int dpi) {
    return DotsToMm(dots, dpi);
}

std::string PercentText(int dots, int dpi) {
    return std::to_string(Percent(MmOfDots(dots, dpi) / kNominalModuleMm)) + " %";
}

// The fit at one module, or nullopt when it is too wide or its bars would be too low.
std::optional<LabelFit> FitAt(const SymbolBox& box, const LabelStock& stock, int dots, int dpi) {
    const double mm = MmOfDots(dots, dpi);
    if (box.widthModules * mm > stock.width + kSlack) {
        return std::nullopt;
    }
    LabelFit fit;
    fit.moduleDots = dots;
    fit.moduleMm = mm;
    const int fullHeight = box.heightModules;
    const int fitting = static_cast<int>(std::floor(stock.height / mm + kSlack));
    if (fullHeight <= fitting) {
        fit.verdict = LabelFit::Verdict::Fits;
        return fit;
    }
    fit.shortenModules = fullHeight - fitting;
    if (box.barModules - fit.shortenModules < kShortestBarModules) {
        return std::nullopt;
    }
    fit.verdict = LabelFit::Verdict::Shortened;
    fit.message = "the bars are shortened from " + std::to_string(box.barModules) + " to " +
                  std::to_string(box.barModules - fit.shortenModules) +
                  " modules to fit the label's height (GS1 advises against shortened bars)";
    return fit;
}

LabelFit Search(const SymbolBox& box, const LabelStock& stock, int dpi,
                std::optional<int> chosenDots) {
    if (chosenDots) {
        if (auto fit = FitAt(box, stock, *chosenDots, dpi)) {
            return *fit;
        }
        return {};
    }
    const ModuleRange range = RetailModuleDots(dpi);
    for (int dots = range.most; dots >= range.fewest; --dots) {
        if (auto fit = FitAt(box, stock, dots, dpi)) {
            return *fit;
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
    fit.message = "the bar code does not fit a label of " + stock.title() + " " + size;
    const LabelStock* smallest = nullptr;
    for (const LabelStock& other : Stocks()) {
        if (Search(box, other, dpi, chosenDots).verdict != LabelFit::Verdict::Refused &&
            (smallest == nullptr ||
             other.width * other.height < smallest->width * smallest->height)) {
            smallest = &other;
        }
    }
    fit.message += smallest != nullptr ? "; the smallest stock it fits is " + smallest->title()
                                       : "; it fits none of the stocks";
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

}  // namespace quorvel
