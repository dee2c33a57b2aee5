#include "core/Ean.h"

#include <array>

namespace quorvel {
namespace {

// Letter k (1..5) of a row names the set of the k-th digit the row governs.
constexpr std::array<std::string_view, 20> kParityRows = {
    "AAAAA",  // 0: EAN-13 first digit 0
    "ABABB",  // 1
    "ABBAB",  // 2
    "ABBBA",  // 3
    "BAABB",  // 4
    "BBAAB",  // 5
    "BBBAA",  // 6
    "BABAB",  // 7
    "BABBA",  // 8
    "BBABA",  // 9
    "BBAAA",  // 10: add-on checksum 0
    "BABAA",  // 11
    "BAABA",  // 12
    "BAAAB",  // 13
    "ABBAA",  // 14
    "AABBA",  // 15
    "AAABB",  // 16
    "ABABA",  // 17
    "ABAAB",  // 18
    "AABAB",  // 19: add-on checksum 9
};

// Offsets from a digit's code to its character in each set.
constexpr int kSetAOffset = 0x11;      // '0' -> 'A'
constexpr int kSetBOffset = 0x21;      // '0' -> 'Q'
constexpr int kLeadingOffset = -0x0F;  // '0' -> '!'

constexpr char kStartGuard = '[';
constexpr char kCentreGuard = '|';
constexpr char kEndGuard = ']';

char Shift(char digit, int offset) {
    return static_cast<char>(digit + offset);
}

char DigitChar(int value) {
    return static_cast<char>('0' + value);
}

// Index of the first non-digit among the first n bytes, or n when there is none.
std::size_t FirstNonDigit(std::string_view text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsDigit(text[i])) {
            return i;
        }
    }
    return n;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when none starts there.
std::size_t ValidSequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) {
            lo = 0xA0;  // overlong
        }
        if (b0 == 0xED) {
            hi = 0x9F;  // surrogates
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) {
            lo = 0x90;  // overlong
        }
        if (b0 == 0xF4) {
            hi = 0x8F;  // above U+10FFFF
        }
    } else {
        return 0;
    }
    if (s.size() - i < len) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
            return 0;
        }
    }
    return len;
}

}  // namespace

char ParityTable(int row, int letter) {
    return kParityRows.at(row).at(letter - 1);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        const std::size_t len = ValidSequenceLength(utf8, i);
        i += len == 0 ? 1 : len;
    }
    return count;
}

std::string WithoutSeparators(std::string_view text, std::string_view name) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    std::size_t at = 0;
    while (at < text.size() && at < name.size() && upper(text[at]) == name[at]) {
        ++at;
    }
    if (at < name.size()) {
        at = 0;
    }
    std::string cleaned;
    for (; at < text.size(); ++at) {
        if (text[at] != ' ' && text[at] != '\t' && text[at] != '-') {
            cleaned += text[at];
        }
    }
    return cleaned;
}

int CheckDigit(std::string_view digits, int oddWeight, int evenWeight) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += (digits[i] - '0') * (i % 2 == 0 ? oddWeight : evenWeight);
    }
    return (10 - sum % 10) % 10;
}

Ean13BodyResult Ean13Body(std::string_view d) {
    Ean13BodyResult r;
    r.checkDigit = CheckDigit(d, 1, 3);
    const std::string_view row = kParityRows[d[0] - '0'];
    r.body.reserve(15);
    r.body += Shift(d[0], kLeadingOffset);
    r.body += Shift(d[1], kSetAOffset);
    for (int k = 1; k <= 5; ++k) {
        r.body += Shift(d[k + 1], row[k - 1] == 'A' ? kSetAOffset : kSetBOffset);
    }
    r.body += kCentreGuard;
    r.body.append(d.substr(7, 5));
    r.body += DigitChar(r.checkDigit);
    r.body += kEndGuard;
    return r;
}

Outcome<Encoded> EncodeEan8(std::string_view input) {
    const std::size_t n = CharacterCount(input);
    if (n < 7 || n > 8) {
        return Failure(messages::kEan8Length);
    }
    if (FirstNonDigit(input, 7) < 7) {
        return Failure(messages::kEan8Digits);
    }

    const std::string_view data = input.substr(0, 7);
    const int check = CheckDigit(data, 3, 1);
    // The first seven characters are single bytes here, so the eighth is one byte only
    // when the whole input is eight bytes long.
    if (n == 8 && (input.size() != 8 || input[7] != DigitChar(check))) {
        return Failure(messages::kChecksum);
    }

    std::string bar;
    bar.reserve(11);
    bar += kStartGuard;
    for (std::size_t i = 0; i < 4; ++i) {
        bar += Shift(data[i], kSetAOffset);
    }
    bar += kCentreGuard;
    bar.append(data.substr(4, 3));
    bar += DigitChar(check);
    bar += kEndGuard;
    return Encoded{std::move(bar), std::string(data), check};
}

Outcome<Encoded> EncodeEan13(std::string_view input) {
    const std::size_t n = CharacterCount(input);
    if (n < 12 || n > 13) {
        return Failure(messages::kEan13Length);
    }
    if (FirstNonDigit(input, 12) < 12) {
        return Failure(messages::kEan13Digits);
    }

    const std::string_view data = input.substr(0, 12);
    Ean13BodyResult body = Ean13Body(data);
    if (n == 13 && (input.size() != 13 || input[12] != DigitChar(body.checkDigit))) {
        return Failure(messages::kChecksum);
    }
    return Encoded{std::move(body.body), std::string(data), body.checkDigit};
}

}  // namespace quorvel
