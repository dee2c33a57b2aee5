#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Outcome.h"

// The label sheets labels are printed on: the stocks of docs/labels/stocks.tsv (the eight
// Letter sheets the templates are made for and common A4 sheets), and sheets the user
// describes by their numbers.
namespace quorvel {

enum class Paper { Letter, A4 };

struct PaperSize {
    double widthMm = 0;
    double heightMm = 0;
};

PaperSize SizeOf(Paper paper);

// One sheet; every length in millimetres, from the sheet's top-left corner.
struct LabelStock {
    std::string name;    // what --sheet takes: "vf060", "a4-21", "custom"
    std::string number;  // the stock number the label dialog shows, "---" for none
    Paper paper = Paper::Letter;
    bool inches = false;  // described in inches (the Letter stocks) rather than millimetres
    int columns = 1;
    int rows = 1;
    double width = 0;  // a label
    double height = 0;
    double left = 0;  // sheet edge to the first label
    double top = 0;
    double across = 0;  // left edge to left edge of neighbouring labels
    double down = 0;    // top edge to top edge

    int perSheet() const { return columns * rows; }
    // "vf060 (2.625 x 1.00 in)", "a4-21 (63.5 x 38.1 mm)".
    std::string title() const;
};

// The stock table, in its order.
std::span<const LabelStock> Stocks();

// Whether two stock names are the same: letters in any case, every other character exactly.
bool SameStockName(std::string_view a, std::string_view b);

// The table's stock of that name (any letter case), or null.
const LabelStock* FindStock(std::string_view name);

// The prefix of a sheet given by its numbers: custom:COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,
// ACROSS,DOWN,PAPER with the lengths in millimetres and PAPER letter or a4.
inline constexpr std::string_view kCustomPrefix = "custom:";

// A stock named by the table's name or given as custom:..., or the message why not.
Outcome<LabelStock> ParseStock(std::string_view text);

// The numbers of a custom sheet as ParseStock takes them after the prefix.
std::string CustomNumbers(const LabelStock& stock);

}  // namespace quorvel
