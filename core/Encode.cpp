#include "core/Encode.h"

#include "core/AddOn.h"
#include "core/Ean.h"
#include "core/Ismn.h"
#include "core/Issn.h"

namespace quorvel {

namespace {

// An EAN-13, and after it the add-on when one is asked for.
EncodeResult EncodeEan13WithAddOn(std::string_view text, std::string_view addOn) {
    EncodeResult r = EncodeEan13(text);
    if (!r.ok() || addOn.empty()) {
        return r;
    }
    const auto addOnText = AddOnString(addOn);
    if (!addOnText) {
        return EncodeResult::failure(messages::kAddOnDigits);
    }
    r.encoded->barString += *addOnText;
    r.encoded->dataDigits += ' ';
    r.encoded->dataDigits.append(addOn);
    return r;
}

}  // namespace

EncodeResult Encode(SymbolKind kind, std::string_view text, const EncodeOptions& options) {
    switch (kind) {
        case SymbolKind::Ean8:
            return EncodeEan8(text);
        case SymbolKind::Ean13:
            return EncodeEan13WithAddOn(text, options.addOn);
        case SymbolKind::Bookland:
            return EncodeBookland(text, options.priceOn, options.price);
        case SymbolKind::Issn:
            return EncodeIssn(text, options.variant, options.issue);
        case SymbolKind::Ismn:
            break;
    }
    return EncodeIsmn(text);
}

EncodeResult Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price) {
    EncodeOptions options;
    options.priceOn = priceOn;
    options.price = price;
    return Encode(kind, text, options);
}

}  // namespace quorvel
