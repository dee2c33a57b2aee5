#include "calc/CellText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quorvel::calc {

namespace {

// Calc keeps 15 significant digits: a number cell of more has lost its last ones.
constexpr double kDigitsKept = 1e15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text that a spreadsheet wrote in scientific notation, 9.78031E+12: its digits are gone.
bool IsScientific(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        return i > from;
    };
    const auto skip = [&](std::string_view these) {
        if (i < text.size() && these.find(text[i]) != std::string_view::npos) {
            ++i;
        }
    };
    skip("+-");
    if (!digits()) {
        return false;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        digits();
    }
    if (i == text.size() || (text[i] != 'e' && text[i] != 'E')) {
        return false;
    }
    ++i;
    skip("+-");
    return digits() && i == text.size();
}

}  // namespace

Outcome<std::string> CellText(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        if (IsScientific(*text)) {
            return Failure(messages::kScientific);
        }
        return *text;
    }
    const auto* number = std::get_if<double>(&cell);
    if (number == nullptr || *number == 0) {
        return std::string();
    }
    if (*number < 0) {
        return Failure(messages::kNegative);
    }
    if (*number >= kDigitsKept) {
        return Failure(messages::kScientific);
    }
    if (std::floor(*number) != *number) {
        return Failure(messages::kDecimals);
    }
    return std::to_string(static_cast<long long>(*number));
}

Outcome<EncodeOptions> OptionsFor(SymbolKind kind, const Cell& first, const Cell& second,
                                  std::string& firstText, std::string& secondText) {
    Outcome<std::string> a = CellText(first);
    Outcome<std::string> b = CellText(second);
    if (!a.ok()) {
        return Failure(a.message());
    }
    if (!b.ok()) {
        return Failure(b.message());
    }
    firstText = std::move(a.value());
    secondText = std::move(b.value());
    EncodeOptions options;
    switch (kind) {
        case SymbolKind::Ean13:
            options.addOn = firstText;
            break;
        case SymbolKind::Bookland:
            // Left out: the window's default price; given but empty: none.
            if (!std::holds_alternative<Blank>(first)) {
                options.priceOn = !firstText.empty();
                options.price = firstText;
            }
            break;
        case SymbolKind::Issn:
            if (!firstText.empty()) {
                options.variant = firstText;
            }
            options.issue = secondText;
            break;
        case SymbolKind::Ean8:
        case SymbolKind::Ismn:
            break;
    }
    return options;
}

Encoding EncodeCell(SymbolKind kind, const Cell& number, const Cell& first, const Cell& second) {
    std::string firstText;
    std::string secondText;
    const Outcome<EncodeOptions> options = OptionsFor(kind, first, second, firstText, secondText);
    if (!options.ok()) {
        return Outcome<Encoded>(Failure(options.message()));
    }
    const Outcome<std::string> text = CellText(number);
    if (!text.ok()) {
        return Outcome<Encoded>(Failure(text.message()));
    }
    const Kind& row = KindOf(kind);
    Encoding encoded = row.encode(text.value(), options.value());
    if (std::holds_alternative<double>(number) && !text.value().empty() &&
        row.encode("0" + text.value(), options.value()).ok()) {
        return Outcome<Encoded>(
            Failure(encoded.ok() ? messages::kMaybeLostZero : messages::kLostZero));
    }
    return encoded;
}

const Kind* KindOfWord(std::string_view word) {
    for (const Kind& kind : Kinds()) {
        if (kind.word.size() == word.size() &&
            std::equal(word.begin(), word.end(), kind.word.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            return &kind;
        }
    }
    return nullptr;
}

std::string MessageFor(const Cell& kind, const Cell& number, const Cell& first,
                       const Cell& second) {
    const auto* word = std::get_if<std::string>(&kind);
    const Kind* row = word != nullptr ? KindOfWord(*word) : nullptr;
    if (row == nullptr) {
        return "The kind is " + KindWords();
    }
    const Encoding encoded = EncodeCell(row->kind, number, first, second);
    return encoded.ok() ? std::string() : encoded.message();
}

}  // namespace quorvel::calc
