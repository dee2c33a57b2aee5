#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/BarFont.h"
#include "core/DigitalLink.h"
#include "core/Outcome.h"
#include "core/Resolution.h"
#include "picture/Drawing.h"
#include "picture/QrSymbol.h"

// Pictures exact to the printer's dot: every module a whole number of dots, every pixel black or
// white, the bars drawn from the symbol's module pattern and the digits from the typeface's own
// outlines, placed as the typeface places them and scaled with the module.
namespace quorvel {

class Typeface;

// The resolutions an exact picture may be made for.
inline constexpr int kLowestExactDpi = 100;
inline constexpr int kHighestExactDpi = 4800;

// How large the module is to be.
struct ExactSize {
    enum class By { Magnification, ModuleMm, PointSize };
    By by = By::Magnification;
    double value = 1.0;  // a fraction (1.0 is 100 %), millimetres, or points
};

// How much narrower every bar is, and every space wider: whole dots, or a length that a raster
// picture rounds to whole dots and a vector picture keeps exactly.
struct BarReduction {
    double amount = 0;
    bool inMm = false;
};

// A QR code beside the bar code, or in its place.
struct QrChoices {
    std::string text{};  // what it holds: a GS1 Digital Link URI
    double moduleMm = kDigitalLinkFigures.targetModuleMm;
    bool alone = false;  // the QR code without the bar code
};

struct ExactChoices {
    ExactSize size;
    BarReduction reduction;
    bool lightMargins = false;  // the '<' and '>' that mark the quiet zones
    // Bars this many modules lower than the typeface draws them, for a label too low for the
    // whole symbol; the digits above an add-on come down with its bars.
    int shortenModules = 0;
    std::optional<QrChoices> qr = std::nullopt;
};

// The module an exact picture uses.
struct ExactModule {
    int dots = 0;
    double mm = 0;
    double magnification = 0;
    double wantedMm = 0;
    // The nearest whole-dot module lay outside 80-200 %, so the nearest inside is used.
    bool nearestOutsideRange = false;
    int nearestDots = 0;
};

// The X the size asks for. A point size means the module of the typeface at that size, as the
// export scales it (the letter A at half the size).
double WantedModuleMm(const ExactSize& size, HeightLetter letter);

// The whole-dot module nearest to wantedMm at dpi, at least one dot. When the wanted X lies in
// the retail range but the nearest module does not, the nearest module inside it is taken.
ExactModule ChooseModule(double wantedMm, int dpi);

// The reduction in dots for a module: whole dots for a raster picture and for one given in
// dots; a length stays exact in a vector picture.
double ReductionDots(const BarReduction& reduction, int dpi, bool raster);

// "X 0.339 mm (103 %, 4 dots)".
QString ModuleText(const ExactModule& module);
// Empty, or, when the nearest whole-dot module lay outside the retail range, what it would have
// been: "80 % is not reachable at 300 dpi: 3 dots are 0.254 mm (77 %)".
QString UnreachableText(const ExactModule& module, int dpi);

struct ExactRequest {
    QString barText;  // drawn from its first character that is not a blank
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    int dpi = kDefaultDpi;
    ExactChoices choices;
    bool raster = true;
};

// The QR code of `choices` at dpi, with its module, or why there can be none.
struct QrPlan {
    QrSymbol symbol;
    QrModule module;
    int sideDots = 0;  // quiet zones included
};
Outcome<QrPlan> PlanQr(const QrChoices& choices, int dpi);

// The drawing, or the message that says why it cannot be made. With a QR code, it stands to the
// right of the bar code, both centred on the picture's middle row, its centre within GS1's
// radius of the bar code's centre (quiet zones and add-on included in the bar code's area).
// `digits` is the typeface whose digits are drawn; null draws none.
Outcome<Drawing> DrawExact(const ExactRequest& request, Typeface* digits);

}  // namespace quorvel
