#pragma once

#include <optional>
#include <string>

#include "core/BarFont.h"
#include "core/Resolution.h"
#include "core/Units.h"

// Sizes in the terms a print shop checks: the module X in millimetres, its magnification
// against the GS1 nominal 0.330 mm, the symbol's width with its quiet zones, and whether X lies
// in the GS1 range for retail scanning, 80 to 200 %.
namespace quorvel {

inline constexpr double kNominalModuleMm = 0.330;

// Magnifications as fractions: 0.80 is 80 %.
inline constexpr double kSmallestMagnification = 0.80;
inline constexpr double kLargestMagnification = 2.00;

enum class Gs1Range { TooSmall, InRange, TooLarge };

// Where a magnification lies against the retail range; the one place that range is checked.
Gs1Range RangeOf(double magnification);

struct Gs1Size {
    double moduleMm = 0;
    double magnification = 0;
    double widthMm = 0;  // quiet zones included
    Gs1Range range = Gs1Range::InRange;
};

// The size of a symbol `widthModules` wide (quiet zones included, see LayOutSymbol) drawn with
// a module of moduleMm.
Gs1Size SizeForModule(double moduleMm, int widthModules);

// X of the family for the height letter set at `points` in a document: its module units of the
// em. Family a draws twice the module of the others.
double DocumentModuleMm(HeightLetter letter, double points);

// X in the export's picture (drawn in the typeface) printed at the row's resolution: the
// typeface at the point size times the row's scale (halved for the letter A), turned into
// whole pixels at 96 per inch.
double PictureModuleMm(HeightLetter letter, int points, const ResolutionRow& row);

// The magnification as whole percent, as people write it: 1.0697 is 107.
int Percent(double magnification);

// The magnification in percent as shown beside a verdict: whole, unless rounding would put a
// value outside 80 to 200 % on its limit ("200" for 200.44 %, which is too large); then with
// one decimal, or more while that still shows the limit.
std::string PercentText(double magnification);

}  // namespace quorvel
