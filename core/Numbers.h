#pragma once

#include <optional>
#include <string_view>

// Numbers as people type them into options and settings: digits only, no sign, no blanks.
namespace quorvel {

// A whole number written with digits only, within [low, high].
std::optional<int> ParseWholeNumber(std::string_view s, int low, int high);

// A decimal number written with digits and at most one point, nothing else.
std::optional<double> ParseDecimal(std::string_view s);

}  // namespace quorvel
