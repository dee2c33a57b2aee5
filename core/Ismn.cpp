#include "core/Ismn.h"

#include "core/Ean.h"

namespace quorvel {

namespace {

constexpr std::string_view kIsmnPrefix = "9790";

}  // namespace

Encoding EncodeIsmn(std::string_view input) {
    std::string cleaned = WithoutSeparators(input, "ISMN");
    // The old form's M is the new form's 979-0; the digits after it, check digit included, stay.
    if (!cleaned.empty() && (cleaned[0] == 'M' || cleaned[0] == 'm')) {
        cleaned.replace(0, 1, kIsmnPrefix);
    }
    const auto fail = [&cleaned](std::string_view message) {
        return Encoding(Failure(message), cleaned);
    };
    const std::size_t n = CharacterCount(cleaned);
    if (n != 12 && n != 13) {
        return fail(messages::kIsmnLength);
    }
    for (const char c : cleaned) {
        if (!IsDigit(c)) {
            return fail(messages::kIsmnDigits);
        }
    }
    if (!cleaned.starts_with(kIsmnPrefix)) {
        return fail(messages::kIsmnPrefix);
    }
    Outcome<Encoded> ean = EncodeEan13(cleaned);
    if (ean.ok() && n == 12) {
        cleaned += static_cast<char>('0' + ean->checkDigit);
    }
    return {std::move(ean), std::move(cleaned)};
}

}  // namespace quorvel
