#pragma once

#include <string_view>

#include "core/EncodeResult.h"

namespace quorvel {

enum class SymbolKind { Ean8, Ean13, Bookland };

// The one way in for the window and the command line: the text as typed, and for Bookland the
// price add-on (read only when priceOn is true).
EncodeResult Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price);

}  // namespace quorvel
