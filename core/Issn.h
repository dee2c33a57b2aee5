#pragma once

#include <string_view>

#include "core/Encoding.h"

// ISSN: a periodical's number carried as an EAN-13 beginning 977, with a two-digit price variant
// and, usually, a two-digit issue add-on.
namespace quorvel {

// The ISSN check character of seven digits: '0' to '9', or 'X' for ten.
char IssnCheckCharacter(std::string_view sevenDigits);

// The input as people write it ("ISSN 0317-8471", "03178471", a final X in either case), the
// price variant (two digits, "00" normally) and the issue add-on (two digits, or empty for
// none). The cleaned ISSN, its eight characters, comes back in every outcome.
Encoding EncodeIssn(std::string_view input, std::string_view variant, std::string_view issue);

}  // namespace quorvel
