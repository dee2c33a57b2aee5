#include "core/Issn.h"

#include <optional>
#include <string>

#include "core/AddOn.h"
#include "core/Ean.h"

namespace quorvel {

namespace {

constexpr std::size_t kIssnDigits = 7;
constexpr std::string_view kIssnPrefix = "977";

bool TwoDigits(std::string_view text) {
    return text.size() == 2 && IsDigit(text[0]) && IsDigit(text[1]);
}

}  // namespace

char IssnCheckCharacter(std::string_view d) {
    int sum = 0;
    for (std::size_t i = 0; i < kIssnDigits; ++i) {
        sum += (d[i] - '0') * static_cast<int>(8 - i);
    }
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

Encoding EncodeIssn(std::string_view input, std::string_view variant, std::string_view issue) {
    std::string cleaned = WithoutSeparators(input, "ISSN");
    if (cleaned.size() == 8 && cleaned[7] == 'x') {
        cleaned[7] = 'X';
    }
    const auto fail = [&cleaned](std::string_view message) {
        return Encoding(Failure(message), cleaned);
    };
    if (CharacterCount(cleaned) != kIssnDigits && CharacterCount(cleaned) != kIssnDigits + 1) {
        return fail(messages::kIssnLength);
    }
    for (std::size_t i = 0; i < kIssnDigits; ++i) {
        if (!IsDigit(cleaned[i])) {
            return fail(messages::kIssnDigits);
        }
    }
    const char check = IssnCheckCharacter(cleaned);
    if (cleaned.size() == kIssnDigits) {
        cleaned += check;
    } else if (cleaned.size() != kIssnDigits + 1 || cleaned[kIssnDigits] != check) {
        return fail(messages::kIssnCheck);
    }
    if (!TwoDigits(variant)) {
        return fail(messages::kIssnVariant);
    }
    std::string addOn;
    if (!issue.empty()) {
        const std::optional<std::string> issueAddOn =
            TwoDigits(issue) ? AddOnString(issue) : std::nullopt;
        if (!issueAddOn) {
            return fail(messages::kIssueDigits);
        }
        addOn = *issueAddOn;
    }
    std::string data = std::string(kIssnPrefix) + cleaned.substr(0, kIssnDigits);
    data.append(variant);
    Ean13BodyResult body = Ean13Body(data);
    if (!issue.empty()) {
        data += ' ';
        data.append(issue);
    }
    return {Encoded{std::move(body.body) + addOn, std::move(data), body.checkDigit},
            std::move(cleaned)};
}

}  // namespace quorvel
