#include "core/Kinds.h"

#include "core/AddOn.h"
#include "core/Ean.h"
#include "core/Ismn.h"
#include "core/Issn.h"

namespace quorvel {

namespace {

Encoding EncodeEan8Kind(std::string_view text, const EncodeOptions& /*options*/) {
    return EncodeEan8(text);
}

// An EAN-13, and after it the add-on when one is asked for.
Encoding EncodeEan13Kind(std::string_view text, const EncodeOptions& options) {
    Outcome<Encoded> ean = EncodeEan13(text);
    if (!ean.ok() || options.addOn.empty()) {
        return ean;
    }
    const auto addOnText = AddOnString(options.addOn);
    if (!addOnText) {
        return Outcome<Encoded>(Failure(messages::kAddOnDigits));
    }
    ean->barString += *addOnText;
    ean->dataDigits += ' ';
    ean->dataDigits.append(options.addOn);
    return ean;
}

Encoding EncodeBooklandKind(std::string_view text, const EncodeOptions& options) {
    return EncodeBookland(text, options.priceOn, options.price);
}

Encoding EncodeIssnKind(std::string_view text, const EncodeOptions& options) {
    return EncodeIssn(text, options.variant, options.issue);
}

Encoding EncodeIsmnKind(std::string_view text, const EncodeOptions& /*options*/) {
    return EncodeIsmn(text);
}

constexpr std::array<Kind, 5> kKinds{{
    {SymbolKind::Ean8,
     "ean8",
     "EAN 8",
     "7 digits, or 8 with the right check digit",
     {},
     EncodeEan8Kind,
     ""},
    {SymbolKind::Ean13,
     "ean13",
     "EAN 13",
     "12 digits, or 13 with the right check digit",
     {"--addon"},
     EncodeEan13Kind,
     ""},
    {SymbolKind::Bookland,
     "bookland",
     "Bookland",
     "an ISBN-10 or ISBN-13, any characters but digits taken out",
     {"--price", "--no-price"},
     EncodeBooklandKind,
     "the ISBN's digits"},
    {SymbolKind::Issn,
     "issn",
     "",
     "an ISSN, 0317-8471, 03178471 or ISSN 0317-8471, with or without its check character (X "
     "allowed), which must be right",
     {"--variant", "--issue"},
     EncodeIssnKind,
     "its eight characters"},
    // The old form's M stands for 979-0.
    {SymbolKind::Ismn,
     "ismn",
     "",
     "an ISMN, 979-0-2600-0043-8 or the old M-2600-0043-8, dashes and blanks allowed, its check "
     "digit right",
     {},
     EncodeIsmnKind,
     "its thirteen digits"},
}};

}  // namespace

std::span<const Kind> Kinds() {
    return kKinds;
}

const Kind& KindOf(SymbolKind kind) {
    return kKinds.at(static_cast<std::size_t>(kind));
}

const Kind* FindKind(std::string_view word) {
    for (const Kind& k : kKinds) {
        if (k.word == word) {
            return &k;
        }
    }
    return nullptr;
}

std::string KindWords() {
    std::string words;
    const auto kinds = Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        words += i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ";
        words += kinds[i].word;
    }
    return words;
}

}  // namespace quorvel
