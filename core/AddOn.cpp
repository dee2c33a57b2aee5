#include "core/AddOn.h"

#include <array>

#include "core/Bookland.h"
#include "core/Ean.h"

namespace quorvel {

namespace {

constexpr int kAddOnSetAOffset = 0x31;  // '0' -> 'a'
constexpr int kAddOnSetBOffset = 0x41;  // '0' -> 'q'

// The two-digit add-on's parities, by its value modulo 4.
constexpr std::array<std::string_view, 4> kTwoDigitParities{"AA", "AB", "BA", "BB"};

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> AddOnString(std::string_view digits) {
    if ((digits.size() != 2 && digits.size() != 5) || !AllDigits(digits)) {
        return std::nullopt;
    }
    if (digits.size() == 5) {
        return SupplementString(digits).text;
    }
    const int value = (digits[0] - '0') * 10 + (digits[1] - '0');
    const std::string_view parity = kTwoDigitParities[static_cast<std::size_t>(value % 4)];
    std::string text = " /";
    for (std::size_t i = 0; i < 2; ++i) {
        if (i > 0) {
            text += '.';
        }
        text +=
            static_cast<char>(digits[i] + (parity[i] == 'A' ? kAddOnSetAOffset : kAddOnSetBOffset));
    }
    return text;
}

}  // namespace quorvel
