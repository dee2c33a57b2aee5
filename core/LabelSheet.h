#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/BarFont.h"
#include "core/LabelStocks.h"
#include "core/Outcome.h"

// Bar codes on label sheets: how large a symbol is drawn on a label, and where each label of
// a run lies. Lengths in millimetres, from the sheet's top-left corner.
namespace quorvel {

// A symbol's extent in modules, quiet zones included, as an exact picture draws it.
struct SymbolBox {
    int widthModules = 0;
    int heightModules = 0;
    int barModules = 0;  // height of the normal bars
    // A square that stands right of the symbol and keeps its size whatever the module: a QR
    // code with its quiet zone. Its centre keeps within GS1's radius of the symbol's centre.
    double besideMm = 0;
};

// nullopt for a text that is no BarString.
std::optional<SymbolBox> SymbolBoxOf(std::string_view barString, HeightLetter height,
                                     bool humanReadable);

// Bars are never shortened below the lowest the typefaces draw (family a): lower ones read
// poorly with a hand scanner swept at an angle.
inline constexpr int kShortestBarModules = 18;

// Symbols keep this far from every edge of their label, quiet zones included: label stock is
// die-cut and fed within about that much.
inline constexpr double kLabelMarginMm = 1.5;

// How a symbol goes on a stock's labels: a whole number of dots a module at the printer's
// resolution, the quiet zones inside the label with kLabelMarginMm to spare. Without a chosen
// size the module is the largest from 80 to 200 % whose symbol fits with full bars; only when
// none does, the largest whose bars, shortened to the label's height, keep kShortestBarModules.
struct LabelFit {
    enum class Verdict { Fits, Shortened, Refused };
    Verdict verdict = Verdict::Refused;
    int moduleDots = 0;
    double moduleMm = 0;
    int shortenModules = 0;  // how much lower the bars are drawn
    std::string message;     // why it was refused, or that the bars are shortened
};

// `chosenDots`: a module the user chose, used as it is (refused when it does not fit). A refusal
// of a symbol with a square beside it names the label's size and the size both need.
LabelFit FitLabel(const SymbolBox& box, const LabelStock& stock, int dpi,
                  std::optional<int> chosenDots = std::nullopt);

// The module dots from 80 to 200 % at dpi: [fewest, most]; fewest > most when none is whole.
struct ModuleRange {
    int fewest = 0;
    int most = 0;
};
ModuleRange RetailModuleDots(int dpi);

// Where label `index` of a run lies: its page and its row and column there, all from 0. A run
// starts at label `first` of its first sheet (a partly used sheet) and fills rows left to
// right, then the next sheet from its first label.
struct LabelPlace {
    long page = 0;
    int row = 0;
    int column = 0;
};
LabelPlace PlaceOf(const LabelStock& stock, int first, long index);

// Sheets that `count` labels take from label `first` on.
long SheetsFor(const LabelStock& stock, int first, long count);

struct RectMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A label's rectangle on the sheet, moved by the printer's offset.
RectMm LabelRect(const LabelStock& stock, int row, int column, double offsetXMm = 0,
                 double offsetYMm = 0);

// A symbol of that size centred in a label.
RectMm CentredIn(const RectMm& label, double widthMm, double heightMm);

// The rectangle moved to the nearest whole dot of dpi from the paper's corner, so that a
// symbol's bar edges, whole dots apart, lie on the printer's dots.
RectMm OnDots(const RectMm& r, int dpi);

// Where symbols of that size, quiet zones included, go on labels `from` to `from + count - 1`
// of a run starting at label `first`, moved by the offset.
struct Placement {
    const LabelStock* stock = nullptr;
    int first = 0;
    double widthMm = 0;
    double heightMm = 0;
    double offsetXMm = 0;
    double offsetYMm = 0;
};

// Whether all those symbols lie on their labels and the paper; if one would not, the message
// names the label, the side and by how much.
Done CheckPlacement(const Placement& placement, long from, long count);

}  // namespace quorvel
