#pragma once

#include <string>
#include <string_view>

#include "core/Encoding.h"

// Bookland: an ISBN carried as an EAN-13, with an optional five-digit price add-on.
namespace quorvel {

inline constexpr std::string_view kDefaultPrice = "90000";

struct SupplementResult {
    std::string text;  // 11 characters: " /" then five digits separated by '.'
    int checksum = 0;  // 0..9, shown only through the parity choice
};
// The caller guarantees exactly five ASCII digits.
SupplementResult SupplementString(std::string_view fiveDigits);

// priceText is read only when priceOn is true.
Encoding EncodeBookland(std::string_view input, bool priceOn, std::string_view priceText);

}  // namespace quorvel
