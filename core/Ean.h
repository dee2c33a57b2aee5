#pragma once

#include <string>
#include <string_view>

#include "core/Encoding.h"

// EAN-8 and EAN-13: input text as typed (UTF-8) in, BarString or fixed message out.
namespace quorvel {

// 'A' or 'B': the character set of one digit. Rows 0-9 are keyed by the first digit of an
// EAN-13 (letters 1-5 govern digits 3-7), rows 10-19 by the add-on checksum.
char ParityTable(int row, int letter);

// Modulo-10 check digit with the given weights for odd and even positions (from 1, left).
int CheckDigit(std::string_view digits, int oddWeight, int evenWeight);

struct Ean13BodyResult {
    std::string body;  // 15 characters
    int checkDigit = 0;
};
// The caller guarantees exactly twelve ASCII digits.
Ean13BodyResult Ean13Body(std::string_view twelveDigits);

Outcome<Encoded> EncodeEan8(std::string_view input);
Outcome<Encoded> EncodeEan13(std::string_view input);

// Number of characters in UTF-8 text; a byte that starts no valid sequence counts as one.
std::size_t CharacterCount(std::string_view utf8);

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An identifier as people write it, without a leading name such as "ISSN" (any letter case)
// and without the blanks and dashes that group its digits.
std::string WithoutSeparators(std::string_view text, std::string_view name);

}  // namespace quorvel
