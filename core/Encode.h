#pragma once

#include <string_view>

#include "core/Bookland.h"
#include "core/EncodeResult.h"

namespace quorvel {

// The main window offers the first three kinds; the command line all five.
enum class SymbolKind { Ean8, Ean13, Bookland, Issn, Ismn };

// What besides the number a kind may take. Each kind reads only its own.
struct EncodeOptions {
    bool priceOn = true;                     // Bookland: the price add-on
    std::string_view price = kDefaultPrice;  // Bookland: read only when priceOn
    std::string_view addOn;                  // EAN-13: two or five digits, or empty for none
    std::string_view variant = "00";         // ISSN: the price variant
    std::string_view issue;                  // ISSN: the issue add-on, or empty for none
};

// The one way in for the window and the command line: the text as typed, and the kind's
// options.
EncodeResult Encode(SymbolKind kind, std::string_view text, const EncodeOptions& options);

// The window's way: the price add-on is Bookland's only option.
EncodeResult Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price);

}  // namespace quorvel
