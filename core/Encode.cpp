#include "core/Encode.h"

namespace quorvel {

Encoding Encode(SymbolKind kind, std::string_view text, const EncodeOptions& options) {
    return KindOf(kind).encode(text, options);
}

Encoding Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price) {
    EncodeOptions options;
    options.priceOn = priceOn;
    options.price = price;
    return Encode(kind, text, options);
}

}  // namespace quorvel
