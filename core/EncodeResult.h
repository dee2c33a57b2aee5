#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The successful half of an encoder's answer.
struct Encoded {
    std::string barString;   // what a bar-code typeface draws as the whole symbol
    std::string dataDigits;  // data digits without the check digit (Bookland: + ' ' + price)
    int checkDigit = 0;      // 0..9
};

// Either a bar code or exactly one fixed message, never both. Bookland also hands back
// the cleaned input in every outcome, so the caller can show which digits were used.
struct EncodeResult {
    std::optional<Encoded> encoded;
    std::string_view message;  // empty on success; otherwise one of the messages below
    std::string cleanedInput;  // Bookland only

    bool ok() const { return encoded.has_value(); }

    static EncodeResult success(Encoded e) { return {std::move(e), {}, {}}; }
    static EncodeResult failure(std::string_view m) { return {std::nullopt, m, {}}; }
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
}  // namespace messages

}  // namespace quorvel
