#pragma once

#include <string_view>

#include "core/Kinds.h"

namespace quorvel {

// The one way in for the window and the command line: the text as typed, and the kind's
// options.
Encoding Encode(SymbolKind kind, std::string_view text, const EncodeOptions& options);

// The window's way: the price add-on is Bookland's only option.
Encoding Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price);

}  // namespace quorvel
