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

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20)) {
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

Outcome<LabelStock> ParseCustom(std::string_view numbers) {
    const std::string syntax =
        "a custom sheet is custom:COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER (lengths "
        "in mm, PAPER letter or a4)";
    std::vector<std::string_view> cells;
    for (std::size_t at = 0;;) {
        const std::size_t comma = numbers.find(',', at);
        cells.push_back(numbers.substr(at, comma - at));
        if (comma == std::string_view::npos) {
            break;
        }
        at = comma + 1;
    }
    if (cells.size() != 9) {
        return Failure(syntax);
    }
    LabelStock stock;
    stock.name = "custom";
    stock.number = "---";
    const auto columns = ParseWholeNumber(cells[0], 1, kMostColumns);
    const auto rows = ParseWholeNumber(cells[1], 1, kMostRows);
    if (!columns || !rows) {
        return Failure("a custom sheet has 1 to " + std::to_string(kMostColumns) +
                       " columns and 1 to " + std::to_string(kMostRows) + " rows");
    }
    stock.columns = *columns;
    stock.rows = *rows;
    std::array<double*, 6> lengths{&stock.width, &stock.height, &stock.left,
                                   &stock.top,   &stock.across, &stock.down};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const auto value = ParseDecimal(cells[2 + i]);
        if (!value) {
            return Failure(syntax);
        }
        *lengths[i] = *value;
    }
    if (SameLetters(cells[8], "letter")) {
        stock.paper = Paper::Letter;
    } else if (SameLetters(cells[8], "a4")) {
        stock.paper = Paper::A4;
    } else {
        return Failure(syntax);
    }
    if (stock.width <= 0 || stock.height <= 0) {
        return Failure("a custom sheet's labels need a width and a height");
    }
    if ((stock.columns > 1 && stock.across < stock.width) ||
        (stock.rows > 1 && stock.down < stock.height)) {
        return Failure(
            "a custom sheet's labels overlap: ACROSS must be at least WIDTH, DOWN at least "
            "HEIGHT");
    }
    const PaperSize paper = SizeOf(stock.paper);
    if (stock.left + (stock.columns - 1) * stock.across + stock.width > paper.widthMm + kSlackMm ||
        stock.top + (stock.rows - 1) * stock.down + stock.height > paper.heightMm + kSlackMm) {
        return Failure("a custom sheet's labels run off the paper (" + Millimetres(paper.widthMm) +
                       " x " + Millimetres(paper.heightMm) + " mm)");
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
