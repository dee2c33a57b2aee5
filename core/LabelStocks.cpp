#include "core/LabelStocks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Numbers.h"
#include "core/Units.h"

namespace quorvel {

namespace {

enum class Unit { Inch, Mm };

// A row as the table writes it, in the table's unit.
struct StockRow {
    const char* name;
    const char* number;
    Paper paper;
    Unit unit;
    int columns;
    int rows;
    double width, height, left, top, across, down;
};

constexpr std::array kStockRows{
#include "core/StockRows.inc"
};

std::vector<LabelStock> MakeStocks() {
    std::vector<LabelStock> stocks;
    for (const StockRow& row : kStockRows) {
        const double mm = row.unit == Unit::Inch ? kMmPerInch : 1;
        stocks.push_back({row.name, row.number, row.paper, row.unit == Unit::Inch, row.columns,
                          row.rows, row.width * mm, row.height * mm, row.left * mm, row.top * mm,
                          row.across * mm, row.down * mm});
    }
    return stocks;
}

// Inches as the label dialog writes them: two decimals, three where the third is exact
// ("2.625", "1.33" for 4/3).
std::string Inches(double mm) {
    const double inches = mm / kMmPerInch;
    const bool thousandths = std::abs(inches * 1000 - std::round(inches * 1000)) < 1e-6 &&
                             std::abs(inches * 100 - std::round(inches * 100)) > 1e-6;
    char text[32];
    std::snprintf(text, sizeof text, thousandths ? "%.3f" : "%.2f", inches);
    return text;
}

// Millimetres with at most two decimals and no trailing zeros.
std::string Millimetres(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mm);
    std::string s = text;
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// Letters in either case; every other byte only as itself (an OR with 0x20 would take a CR
// for a dash and 0x10 for a zero).
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Labels a sheet may hold in a row or a column: more would be smaller than any bar code.
constexpr int kMostColumns = 40;
constexpr int kMostRows = 80;
// Rounding in the numbers a user types may push the last label this far past the paper.
constexpr double kSlackMm = 0.05;

// What the custom sheet's message calls the value typed: the name and, quoted, the text.
std::string Value(std::string_view name, std::string_view text) {
    return "the custom sheet's " + std::string(name) + " \"" + std::string(text) + "\"";
}

constexpr std::array<std::string_view, 9> kCustomNames{
    "COLUMNS", "ROWS", "WIDTH", "HEIGHT", "LEFT", "TOP", "ACROSS", "DOWN", "PAPER"};

Outcome<LabelStock> ParseCustom(std::string_view numbers) {
    std::vector<std::string_view> cells;
    for (std::size_t at = 0;;) {
        const std::size_t comma = numbers.find(',', at);
        cells.push_back(numbers.substr(at, comma - at));
        if (comma == std::string_view::npos) {
            break;
        }
        at = comma + 1;
    }
    if (cells.size() != kCustomNames.size()) {
        return Failure(
            "a custom sheet is COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER: 9 values, "
            "not " +
            std::to_string(cells.size()));
    }
    LabelStock stock;
    stock.name = "custom";
    stock.number = "---";
    const std::array<int, 2> most{kMostColumns, kMostRows};
    std::array<int*, 2> counts{&stock.columns, &stock.rows};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto count = ParseWholeNumber(cells[i], 1, most[i]);
        if (!count) {
            return Failure(Value(kCustomNames[i], cells[i]) + " is not a whole number from 1 to " +
                           std::to_string(most[i]));
        }
        *counts[i] = *count;
    }
    if (SameLetters(cells[8], "letter")) {
        stock.paper = Paper::Letter;
    } else if (SameLetters(cells[8], "a4")) {
        stock.paper = Paper::A4;
    } else {
        return Failure(Value(kCustomNames[8], cells[8]) + " is not letter or a4");
    }
    const PaperSize paper = SizeOf(stock.paper);
    // Widths and lefts across the paper, heights and tops down it; a label has a size.
    std::array<double*, 6> lengths{&stock.width, &stock.height, &stock.left,
                                   &stock.top,   &stock.across, &stock.down};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double side = i % 2 == 0 ? paper.widthMm : paper.heightMm;
        const auto value = ParseDecimal(cells[2 + i]);
        const bool size = i < 2;
        if (!value || *value > side + kSlackMm || (size && *value <= 0)) {
            return Failure(Value(kCustomNames[2 + i], cells[2 + i]) + " is not a length " +
                           (size ? "over 0 and up to " : "from 0 to ") + Millimetres(side) + " mm");
        }
        *lengths[i] = *value;
    }
    if (stock.columns > 1 && stock.across < stock.width) {
        return Failure("the custom sheet's ACROSS " + Millimetres(stock.across) +
                       " is less than its WIDTH " + Millimetres(stock.width) +
                       ": the labels overlap");
    }
    if (stock.rows > 1 && stock.down < stock.height) {
        return Failure("the custom sheet's DOWN " + Millimetres(stock.down) +
                       " is less than its HEIGHT " + Millimetres(stock.height) +
                       ": the labels overlap");
    }
    const double right = stock.left + (stock.columns - 1) * stock.across + stock.width;
    const double bottom = stock.top + (stock.rows - 1) * stock.down + stock.height;
    if (right > paper.widthMm + kSlackMm) {
        return Failure(
            "the custom sheet's labels run off the paper: LEFT + (COLUMNS - 1) x ACROSS + "
            "WIDTH is " +
            Millimetres(right) + " mm, more than its width of " + Millimetres(paper.widthMm) +
            " mm");
    }
    if (bottom > paper.heightMm + kSlackMm) {
        return Failure(
            "the custom sheet's labels run off the paper: TOP + (ROWS - 1) x DOWN + HEIGHT is " +
            Millimetres(bottom) + " mm, more than its height of " + Millimetres(paper.heightMm) +
            " mm");
    }
    return stock;
}

}  // namespace

PaperSize SizeOf(Paper paper) {
    return paper == Paper::Letter ? PaperSize{8.5 * kMmPerInch, 11 * kMmPerInch}
                                  : PaperSize{210, 297};
}

std::string LabelStock::title() const {
    const auto length = [this](double mm) { return inches ? Inches(mm) : Millimetres(mm); };
    return name + " (" + length(width) + " x " + length(height) + (inches ? " in)" : " mm)");
}

std::span<const LabelStock> Stocks() {
    static const std::vector<LabelStock> stocks = MakeStocks();
    return stocks;
}

bool SameStockName(std::string_view a, std::string_view b) {
    return SameLetters(a, b);
}

const LabelStock* FindStock(std::string_view name) {
    for (const LabelStock& stock : Stocks()) {
        if (SameLetters(stock.name, name)) {
            return &stock;
        }
    }
    return nullptr;
}

Outcome<LabelStock> ParseStock(std::string_view text) {
    if (text.size() >= kCustomPrefix.size() &&
        SameLetters(text.substr(0, kCustomPrefix.size()), kCustomPrefix)) {
        return ParseCustom(text.substr(kCustomPrefix.size()));
    }
    if (const LabelStock* stock = FindStock(text)) {
        return *stock;
    }
    std::string names;
    for (const LabelStock& stock : Stocks()) {
        names += (names.empty() ? "" : ", ") + stock.name;
    }
    return Failure("unknown sheet \"" + std::string(text) + "\": give one of " + names + ", or " +
                   std::string(kCustomPrefix) +
                   "COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER");
}

std::string CustomNumbers(const LabelStock& stock) {
    std::string text = std::to_string(stock.columns) + "," + std::to_string(stock.rows);
    for (const double mm :
         {stock.width, stock.height, stock.left, stock.top, stock.across, stock.down}) {
        text += "," + Millimetres(mm);
    }
    return text + (stock.paper == Paper::Letter ? ",letter" : ",a4");
}

}  // namespace quorvel
