#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/Outcome.h"

namespace quorvel {

// A bar code as the encoders make it.
struct Encoded {
    std::string barString;   // what a bar-code typeface draws as the whole symbol
    std::string dataDigits;  // data digits without the check digit (Bookland: + ' ' + price;
                             // an add-on of another kind: + ' ' + its digits)
    int checkDigit = 0;      // 0..9
};

// An encoder's answer: the bar code or exactly one fixed message, and beside it, for the kinds
// that clean what was typed (Bookland, ISSN, ISMN), the number as cleaned in either outcome, so
// the caller can show which digits were used.
struct Encoding : Outcome<Encoded> {
    Encoding(Outcome<Encoded> outcome, std::string cleanedNumber = {})
        : Outcome<Encoded>(std::move(outcome)), cleaned(std::move(cleanedNumber)) {}
    std::string cleaned;
};

// The fixed messages, shown to the user word for word.
namespace messages {
inline constexpr std::string_view kEan8Length =
    "EAN 8 bar codes have 7 data digits plus a checksum";
inline constexpr std::string_view kEan8Digits = "EAN 8 must be all digits";
inline constexpr std::string_view kEan13Length =
    "EAN 13 bar codes have 12 data digits plus a checksum";
inline constexpr std::string_view kEan13Digits = "EAN 13 must be all digits";
inline constexpr std::string_view kChecksum = "The checksum you entered is not correct";
inline constexpr std::string_view kIsbnPrefix = "13 digit ISBN numbers must start with 978 or 979";
inline constexpr std::string_view kIsbnLength = "The ISBN number must be 9, 10, or 13 digits long";
inline constexpr std::string_view kPriceLength = "The price field must be 5 digits long";
inline constexpr std::string_view kPriceDigits = "Price must be all digits";
inline constexpr std::string_view kAddOnDigits = "The add-on must be 2 or 5 digits";
inline constexpr std::string_view kIssnLength = "An ISSN has 7 digits and a check character";
inline constexpr std::string_view kIssnDigits = "The first 7 characters of an ISSN must be digits";
inline constexpr std::string_view kIssnCheck = "The ISSN check character is not correct";
inline constexpr std::string_view kIssnVariant = "The ISSN variant must be 2 digits";
inline constexpr std::string_view kIssueDigits = "The issue number must be 2 digits";
inline constexpr std::string_view kIsmnLength =
    "An ISMN has 13 digits starting with 979-0, or M and 9 digits";
inline constexpr std::string_view kIsmnDigits = "An ISMN must be all digits after 979-0 or M";
inline constexpr std::string_view kIsmnPrefix = "A 13 digit ISMN must start with 979-0";
}  // namespace messages

}  // namespace quorvel
