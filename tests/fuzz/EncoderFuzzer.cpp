// The encoders on arbitrary bytes. Byte 0 chooses the kind (bits 0-1: EAN-8, EAN-13, Bookland,
// and 3 for ISSN or, with bit 2, ISMN), whether the add-on is on (bit 2: Bookland's price,
// EAN-13's add-on) and the length of the option text (bits 3-7); the option text follows (the
// price, the add-on, or for ISSN the variant's two characters and the issue), and the rest is
// the text as typed.
//
// Every answer is exactly one of a BarString or one fixed message. A BarString is read back by
// a decoder written here from the standard's tables, independently of the encoder: its
// length, its characters (those the typefaces draw), its parity patterns and check digits must
// give back the digits the encoder reports, and encoding them again gives the same BarString.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "core/Encode.h"
#include "core/Ismn.h"
#include "core/Issn.h"

namespace {

using quorvel::Encoding;
using quorvel::SymbolKind;
namespace messages = quorvel::messages;

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "encoder property broken: %s\n", what);
        std::abort();
    }
}

// Parity of the six digits after the first of an EAN-13, by its first digit: L is the odd set
// (characters A-J), G the even set (Q-Z); the first digit is carried by this pattern alone.
constexpr std::array<std::string_view, 10> kEan13Parity{
    "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL",
};

// Parity of the five add-on digits by the add-on's checksum: L is a-j, G is q-z.
constexpr std::array<std::string_view, 10> kAddOnParity{
    "GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL", "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG",
};

// The digit a character stands for in a set starting at `zero`, or -1.
int DigitIn(char c, char zero) {
    return c >= zero && c <= zero + 9 ? c - zero : -1;
}

// The digit and the parity letter of a left-half character.
std::optional<std::pair<int, char>> LeftDigit(char c, char oddZero, char evenZero) {
    if (const int d = DigitIn(c, oddZero); d >= 0)
        return std::pair{d, 'L'};
    if (const int d = DigitIn(c, evenZero); d >= 0)
        return std::pair{d, 'G'};
    return std::nullopt;
}

char DigitChar(int d) {
    return static_cast<char>('0' + d);
}

// Weights from the left: odd positions `odd`, even positions `even`.
int Mod10(std::string_view digits, int odd, int even) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 == 0 ? odd : even);
    return (10 - sum % 10) % 10;
}

bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// EAN-8: [ four of A-J | four digits ]. The eight digits, the last the check digit.
std::optional<std::string> DecodeEan8(std::string_view bar) {
    if (bar.size() != 11 || bar[0] != '[' || bar[5] != '|' || bar[10] != ']')
        return std::nullopt;
    std::string digits;
    for (std::size_t i = 1; i <= 4; ++i) {
        const int d = DigitIn(bar[i], 'A');
        if (d < 0)
            return std::nullopt;
        digits += DigitChar(d);
    }
    for (std::size_t i = 6; i <= 9; ++i) {
        if (DigitIn(bar[i], '0') < 0)
            return std::nullopt;
        digits += bar[i];
    }
    if (Mod10(std::string_view(digits).substr(0, 7), 3, 1) != digits[7] - '0')
        return std::nullopt;
    return digits;
}

// EAN-13: the first digit as one of ! to *, six left digits in the parity it calls for,
// | six digits ]. The thirteen digits.
std::optional<std::string> DecodeEan13(std::string_view bar) {
    if (bar.size() != 15 || bar[7] != '|' || bar[14] != ']')
        return std::nullopt;
    const int first = DigitIn(bar[0], '!');
    if (first < 0)
        return std::nullopt;
    std::string digits(1, DigitChar(first));
    for (std::size_t i = 1; i <= 6; ++i) {
        const auto left = LeftDigit(bar[i], 'A', 'Q');
        if (!left || left->second != kEan13Parity[std::size_t(first)][i - 1])
            return std::nullopt;
        digits += DigitChar(left->first);
    }
    for (std::size_t i = 8; i <= 13; ++i) {
        if (DigitIn(bar[i], '0') < 0)
            return std::nullopt;
        digits += bar[i];
    }
    if (Mod10(std::string_view(digits).substr(0, 12), 1, 3) != digits[12] - '0')
        return std::nullopt;
    return digits;
}

// The add-on: " /" then five characters separated by '.', in the parity of its checksum.
std::optional<std::string> DecodeAddOn(std::string_view bar) {
    if (bar.size() != 11 || bar.substr(0, 2) != " /")
        return std::nullopt;
    std::string digits;
    std::string parity;
    for (std::size_t k = 0; k < 5; ++k) {
        if (k > 0 && bar[1 + 2 * k] != '.')
            return std::nullopt;
        const auto d = LeftDigit(bar[2 + 2 * k], 'a', 'q');
        if (!d)
            return std::nullopt;
        digits += DigitChar(d->first);
        parity += d->second;
    }
    const auto p = [&](std::size_t i) { return digits[i] - '0'; };
    const int checksum = (3 * (p(0) + p(2) + p(4)) + 9 * (p(1) + p(3))) % 10;
    if (parity != kAddOnParity[std::size_t(checksum)])
        return std::nullopt;
    return digits;
}

// A two-digit add-on: " /" then two characters separated by '.', its parity by its value
// modulo 4 (LL, LG, GL, GG).
std::optional<std::string> DecodeTwoDigitAddOn(std::string_view bar) {
    if (bar.size() != 5 || bar.substr(0, 2) != " /" || bar[3] != '.')
        return std::nullopt;
    const auto first = LeftDigit(bar[2], 'a', 'q');
    const auto second = LeftDigit(bar[4], 'a', 'q');
    if (!first || !second)
        return std::nullopt;
    constexpr std::array<std::string_view, 4> kParity{"LL", "LG", "GL", "GG"};
    const int value = first->first * 10 + second->first;
    if (std::string{first->second, second->second} != kParity[std::size_t(value % 4)])
        return std::nullopt;
    return std::string{DigitChar(first->first), DigitChar(second->first)};
}

std::optional<std::string> DecodeAnyAddOn(std::string_view bar) {
    return bar.size() == 5 ? DecodeTwoDigitAddOn(bar) : DecodeAddOn(bar);
}

// The text without a leading name (any letter case), blanks and dashes.
std::string WithoutSeparators(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < name.size() && at < text.size() &&
           (text[at] == name[at] || text[at] == name[at] - 'A' + 'a'))
        ++at;
    if (at < name.size())
        at = 0;
    std::string rest;
    for (; at < text.size(); ++at) {
        if (text[at] != ' ' && text[at] != '\t' && text[at] != '-')
            rest += text[at];
    }
    return rest;
}

std::string OnlyDigits(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

bool SameResult(const Encoding& a, const Encoding& b) {
    if (a.ok() != b.ok() || a.message() != b.message() || a.cleaned != b.cleaned)
        return false;
    return !a.ok() || (a->barString == b->barString && a->dataDigits == b->dataDigits &&
                       a->checkDigit == b->checkDigit);
}

bool MessageOfKind(SymbolKind kind, std::string_view m) {
    switch (kind) {
        case SymbolKind::Ean8:
            return m == messages::kEan8Length || m == messages::kEan8Digits ||
                   m == messages::kChecksum;
        case SymbolKind::Ean13:
            return m == messages::kEan13Length || m == messages::kEan13Digits ||
                   m == messages::kChecksum || m == messages::kAddOnDigits;
        case SymbolKind::Issn:
            return m == messages::kIssnLength || m == messages::kIssnDigits ||
                   m == messages::kIssnCheck || m == messages::kIssnVariant ||
                   m == messages::kIssueDigits;
        case SymbolKind::Ismn:
            return m == messages::kIsmnLength || m == messages::kIsmnDigits ||
                   m == messages::kIsmnPrefix || m == messages::kChecksum;
        case SymbolKind::Bookland:
            break;
    }
    return m == messages::kIsbnPrefix || m == messages::kIsbnLength ||
           m == messages::kPriceLength || m == messages::kPriceDigits;
}

// EAN-8 and EAN-13 (with its add-on when one is asked for): what the input must have been for a
// success, and must give one.
void CheckEan(SymbolKind kind, std::string_view text, std::string_view addOn, const Encoding& r) {
    const std::size_t data = kind == SymbolKind::Ean8 ? 7 : 12;
    const bool digitsOnly = AllDigits(text);
    const bool addOnOk =
        addOn.empty() || ((addOn.size() == 2 || addOn.size() == 5) && AllDigits(addOn));
    if (!r.ok()) {
        Require(!(digitsOnly && text.size() == data && addOnOk), "a plain data number must encode");
        if (digitsOnly && text.size() == data + 1 && r.message() != messages::kAddOnDigits)
            Require(r.message() == messages::kChecksum, "a wrong check digit gives its message");
        return;
    }
    Require(addOnOk, "only a two- or five-digit add-on encodes");
    const std::string_view bar = r->barString;
    const std::size_t mainSize = kind == SymbolKind::Ean8 ? 11 : 15;
    const auto decoded = kind == SymbolKind::Ean8 ? DecodeEan8(bar.substr(0, mainSize))
                                                  : DecodeEan13(bar.substr(0, mainSize));
    Require(decoded.has_value(), "the BarString reads back");
    std::string dataDigits = decoded->substr(0, data);
    if (!addOn.empty()) {
        Require(DecodeAnyAddOn(bar.substr(mainSize)) == std::string(addOn),
                "the add-on reads back");
        dataDigits += ' ';
        dataDigits.append(addOn);
    } else {
        Require(bar.size() == mainSize, "no add-on was asked for");
    }
    Require(r->dataDigits == dataDigits, "DataDigits are the bars' digits");
    Require(r->checkDigit == decoded->back() - '0', "the check digit is the bars' one");
    Require(digitsOnly && (text.size() == data || text.size() == data + 1),
            "only a number of the right length encodes");
    Require(text.substr(0, data) == decoded->substr(0, data), "the data digits are those typed");
    Require(text.size() == data || text.back() == decoded->back(),
            "a typed check digit is the right one");
    quorvel::EncodeOptions again;
    again.addOn = addOn;
    Require(quorvel::Encode(kind, *decoded, again)->barString == r->barString,
            "the digits with their check digit encode to the same BarString");
}

// ISSN: seven digits and a check character (weights 8 to 2, modulo 11, 10 written X), carried as
// 977, the seven digits, the variant and the EAN check digit, with the issue as a two-digit
// add-on.
void CheckIssn(std::string_view text, std::string_view variant, std::string_view issue,
               const Encoding& r) {
    std::string cleaned = WithoutSeparators(text, "ISSN");
    if (cleaned.size() == 8 && cleaned[7] == 'x')
        cleaned[7] = 'X';
    const bool sevenDigits = cleaned.size() >= 7 && AllDigits(cleaned.substr(0, 7));
    char check = 0;
    if (sevenDigits) {
        int sum = 0;
        for (std::size_t i = 0; i < 7; ++i)
            sum += (cleaned[i] - '0') * int(8 - i);
        const int c = (11 - sum % 11) % 11;
        check = c == 10 ? 'X' : DigitChar(c);
    }
    const bool issnOk =
        sevenDigits && (cleaned.size() == 7 || (cleaned.size() == 8 && cleaned[7] == check));
    const bool optionsOk = variant.size() == 2 && AllDigits(variant) &&
                           (issue.empty() || (issue.size() == 2 && AllDigits(issue)));
    Require(r.ok() == (issnOk && optionsOk), "ISSN encodes exactly the usable inputs");
    if (!r.ok()) {
        return;
    }
    Require(r.cleaned == cleaned.substr(0, 7) + check, "the cleaned ISSN has its check");
    const std::string_view bar = r->barString;
    const auto ean = DecodeEan13(bar.substr(0, 15));
    Require(ean.has_value(), "the EAN part reads back");
    Require(ean->substr(0, 12) == "977" + cleaned.substr(0, 7) + std::string(variant),
            "the EAN part is 977, the ISSN digits and the variant");
    if (issue.empty()) {
        Require(bar.size() == 15, "no issue, no add-on");
    } else {
        Require(DecodeTwoDigitAddOn(bar.substr(15)) == std::string(issue), "the issue reads back");
    }
}

// ISMN: the 13 digits of 979-0..., or the old M form whose M stands for 979-0.
void CheckIsmn(std::string_view text, const Encoding& r) {
    std::string cleaned = WithoutSeparators(text, "ISMN");
    if (!cleaned.empty() && (cleaned[0] == 'M' || cleaned[0] == 'm'))
        cleaned.replace(0, 1, "9790");
    const bool form = (cleaned.size() == 12 || cleaned.size() == 13) && AllDigits(cleaned) &&
                      cleaned.starts_with("9790");
    const bool checkOk =
        form && (cleaned.size() == 12 ||
                 Mod10(std::string_view(cleaned).substr(0, 12), 1, 3) == cleaned[12] - '0');
    Require(r.ok() == checkOk, "ISMN encodes exactly the usable inputs");
    if (!r.ok()) {
        return;
    }
    const auto ean = DecodeEan13(r->barString);
    Require(ean.has_value(), "an ISMN is a plain EAN-13");
    Require(ean->substr(0, 12) == cleaned.substr(0, 12), "carrying the ISMN's digits");
    Require(r.cleaned == *ean, "the cleaned ISMN is the thirteen digits");
}

void CheckBookland(std::string_view text, bool priceOn, std::string_view price, const Encoding& r) {
    const std::string cleaned = OnlyDigits(text);
    Require(r.cleaned == cleaned, "the cleaned ISBN is the digits typed, in order");
    const std::size_t n = cleaned.size();
    const bool isbnOk = n == 9 || n == 10 ||
                        (n == 13 && (cleaned.starts_with("978") || cleaned.starts_with("979")));
    const bool priceOk = !priceOn || (price.size() == 5 && AllDigits(price));
    Require(r.ok() == (isbnOk && priceOk), "Bookland encodes exactly the usable inputs");
    if (!r.ok())
        return;
    const std::string& bar = r->barString;
    Require(bar.size() == (priceOn ? 26u : 15u), "Bookland is 15 or 26 characters");
    const auto ean = DecodeEan13(std::string_view(bar).substr(0, 15));
    Require(ean.has_value(), "the EAN part reads back");
    const std::string expectedData = n == 13 ? cleaned.substr(0, 12) : "978" + cleaned.substr(0, 9);
    Require(ean->substr(0, 12) == expectedData, "the EAN part carries the ISBN");
    std::string dataDigits = expectedData + ' ';
    if (priceOn) {
        const auto addOn = DecodeAddOn(std::string_view(bar).substr(15));
        Require(addOn.has_value() && *addOn == price, "the add-on carries the price");
        dataDigits += price;
    }
    Require(r->dataDigits == dataDigits, "DataDigits are the ISBN digits and the price");
    Require(r->checkDigit == ean->back() - '0', "the check digit is the bars' one");
    Require(quorvel::EncodeBookland(cleaned, priceOn, price)->barString == bar,
            "the cleaned ISBN encodes to the same BarString");
    Require(quorvel::EncodeBookland(*ean, priceOn, price)->barString == bar,
            "the thirteen digits encode to the same BarString");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const auto choice = static_cast<unsigned char>(all[0]);
    const bool addOnOn = (choice & 4) != 0;
    constexpr std::array kKinds{SymbolKind::Ean8, SymbolKind::Ean13, SymbolKind::Bookland,
                                SymbolKind::Issn};
    SymbolKind kind = kKinds[choice & 3];
    if (kind == SymbolKind::Issn && addOnOn)
        kind = SymbolKind::Ismn;
    const std::size_t optionLength = std::min<std::size_t>(choice >> 3, size - 1);
    const std::string_view option = all.substr(1, optionLength);
    const std::string_view text = all.substr(1 + optionLength);

    quorvel::EncodeOptions options;
    options.priceOn = addOnOn;
    options.price = option;
    if (kind == SymbolKind::Ean13 && addOnOn)
        options.addOn = option;
    if (kind == SymbolKind::Issn) {
        options.variant = option.substr(0, std::min<std::size_t>(2, option.size()));
        options.issue = option.substr(options.variant.size());
    }
    const Encoding r = quorvel::Encode(kind, text, options);
    Require(r.ok() != !r.message().empty(), "exactly one of a BarString and a message");
    Require(r.ok() || MessageOfKind(kind, r.message()), "the message is one of the kind's own");
    Require(SameResult(r, quorvel::Encode(kind, text, options)), "encoding is repeatable");
    switch (kind) {
        case SymbolKind::Bookland:
            CheckBookland(text, options.priceOn, option, r);
            break;
        case SymbolKind::Issn:
            CheckIssn(text, options.variant, options.issue, r);
            break;
        case SymbolKind::Ismn:
            CheckIsmn(text, r);
            break;
        default:
            CheckEan(kind, text, options.addOn, r);
            break;
    }
    return 0;
}
