#include "core/Gs1Size.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/Typefaces.h"

namespace quorvel {

namespace {

// A small tolerance, so that a module computed as 0.2639999 from exact figures still counts as
// the 0.264 mm of 80 %.
constexpr double kSlack = 1e-9;

double ModuleShareOfEm(HeightLetter letter) {
    return double(typefaces::FamilyOf(letter).moduleUnits) / typefaces::kUnitsPerEm;
}

}  // namespace

Gs1Range RangeOf(double magnification) {
    if (magnification < kSmallestMagnification - kSlack) {
        return Gs1Range::TooSmall;
    }
    if (magnification > kLargestMagnification + kSlack) {
        return Gs1Range::TooLarge;
    }
    return Gs1Range::InRange;
}

Gs1Size SizeForModule(double moduleMm, int widthModules) {
    Gs1Size size;
    size.moduleMm = moduleMm;
    size.magnification = moduleMm / kNominalModuleMm;
    size.widthMm = moduleMm * widthModules;
    size.range = RangeOf(size.magnification);
    return size;
}

double DocumentModuleMm(HeightLetter letter, double points) {
    return PointsToMm(points) * ModuleShareOfEm(letter);
}

double PictureModuleMm(HeightLetter letter, int points, const ResolutionRow& row) {
    const int emPixels = PointsToPixels(ExportFontSize(points, row, letter == HeightLetter::A));
    return DotsToMm(emPixels * ModuleShareOfEm(letter), row.dpi);
}

int Percent(double magnification) {
    return static_cast<int>(std::lround(magnification * 100));
}

std::string PercentText(double magnification) {
    constexpr int kMostDecimals = 3;
    const Gs1Range range = SizeForModule(magnification * kNominalModuleMm, 1).range;
    const double percent = magnification * 100;
    int decimals = 0;
    double scale = 1;
    for (; decimals < kMostDecimals; ++decimals, scale *= 10) {
        const double shown = std::round(percent * scale) / scale;
        const bool hidden =
            (range == Gs1Range::TooSmall && shown >= kSmallestMagnification * 100) ||
            (range == Gs1Range::TooLarge && shown <= kLargestMagnification * 100);
        if (!hidden) {
            break;
        }
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << percent;
    return text.str();
}

}  // namespace quorvel
