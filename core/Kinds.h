#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/Bookland.h"
#include "core/Encoding.h"

// The kinds of bar code: one row each in kKinds (core/Kinds.cpp), read by the window, the command
// line's parser, usage text and lines, and checked against the documents by tests/core/KindsTest.
// Adding a kind is one row there and its encoder.
namespace quorvel {

// In the order of kKinds; the main window offers those with a window name.
enum class SymbolKind { Ean8, Ean13, Bookland, Issn, Ismn };

// What besides the number a kind may take. Each kind reads only its own.
struct EncodeOptions {
    bool priceOn = true;                     // Bookland: the price add-on
    std::string_view price = kDefaultPrice;  // Bookland: read only when priceOn
    std::string_view addOn;                  // EAN-13: two or five digits, or empty for none
    std::string_view variant = "00";         // ISSN: the price variant
    std::string_view issue;                  // ISSN: the issue add-on, or empty for none
};

struct Kind {
    SymbolKind kind;
    std::string_view word;        // the command line's name for it
    std::string_view windowName;  // the main window's switch, empty when the window lacks it
    std::string_view accepts;     // what it takes, as the README's table of kinds says it
    // The command-line options only this kind reads (its add-ons among them).
    std::array<std::string_view, 2> options;
    Encoding (*encode)(std::string_view text, const EncodeOptions& options);
    // What --tsv's last column and {data} hold: empty when the number is used as typed.
    std::string_view cleaned;
};

// Every kind, in SymbolKind order.
std::span<const Kind> Kinds();

const Kind& KindOf(SymbolKind kind);

// The kind of that command-line word, or null.
const Kind* FindKind(std::string_view word);

// The command-line words of every kind for a message: "ean8, ean13, bookland, issn or ismn".
std::string KindWords();

}  // namespace quorvel
