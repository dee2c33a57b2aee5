#include "core/Bookland.h"

#include "core/Ean.h"

namespace quorvel {
namespace {

constexpr int kAddOnSetAOffset = 0x31;  // '0' -> 'a'
constexpr int kAddOnSetBOffset = 0x41;  // '0' -> 'q'

// Every character that is not an ASCII digit goes. Digit bytes never occur inside a
// multi-byte UTF-8 sequence, so filtering bytes is filtering characters.
std::string CleanIsbn(std::string_view input) {
    std::string cleaned;
    cleaned.reserve(input.size() < 16 ? input.size() : 16);
    for (char c : input) {
        if (IsDigit(c)) {
            cleaned += c;
        }
    }
    return cleaned;
}

// The twelve data digits, or the message that refuses the cleaned ISBN.
std::string_view IsbnDataDigits(std::string_view cleaned, std::string& data) {
    const std::size_t n = cleaned.size();
    if (n == 13) {
        const std::string_view prefix = cleaned.substr(0, 3);
        if (prefix != "978" && prefix != "979") {
            return messages::kIsbnPrefix;
        }
        data.assign(cleaned.substr(0, 12));
        return {};
    }
    if (n < 9 || n > 10) {
        return messages::kIsbnLength;
    }
    data.assign("978");
    data.append(cleaned.substr(0, 9));
    return {};
}

}  // namespace

SupplementResult SupplementString(std::string_view p) {
    SupplementResult r;
    const int sum =
        3 * ((p[0] - '0') + (p[2] - '0') + (p[4] - '0')) + 9 * ((p[1] - '0') + (p[3] - '0'));
    r.checksum = sum % 10;
    r.text.reserve(11);
    r.text += " /";
    for (int k = 1; k <= 5; ++k) {
        if (k > 1) {
            r.text += '.';
        }
        const int offset =
            ParityTable(10 + r.checksum, k) == 'A' ? kAddOnSetAOffset : kAddOnSetBOffset;
        r.text += static_cast<char>(p[k - 1] + offset);
    }
    return r;
}

Encoding EncodeBookland(std::string_view input, bool priceOn, std::string_view priceText) {
    std::string cleaned = CleanIsbn(input);
    auto fail = [&cleaned](std::string_view message) {
        return Encoding(Failure(message), std::move(cleaned));
    };

    std::string data;
    if (const std::string_view m = IsbnDataDigits(cleaned, data); !m.empty()) {
        return fail(m);
    }
    if (priceOn && CharacterCount(priceText) != 5) {
        return fail(messages::kPriceLength);
    }

    Ean13BodyResult body = Ean13Body(data);
    std::string bar = std::move(body.body);
    std::string dataDigits = std::move(data);
    dataDigits += ' ';
    if (priceOn) {
        // Five characters, so five single-byte digits when all of them are digits.
        if (priceText.size() != 5) {
            return fail(messages::kPriceDigits);
        }
        for (char c : priceText) {
            if (!IsDigit(c)) {
                return fail(messages::kPriceDigits);
            }
        }
        bar += SupplementString(priceText).text;
        dataDigits.append(priceText);
    }

    return {Encoded{std::move(bar), std::move(dataDigits), body.checkDigit}, std::move(cleaned)};
}

}  // namespace quorvel
