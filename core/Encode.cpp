#include "core/Encode.h"

#include "core/Bookland.h"
#include "core/Ean.h"

namespace quorvel {

EncodeResult Encode(SymbolKind kind, std::string_view text, bool priceOn, std::string_view price) {
    switch (kind) {
        case SymbolKind::Ean8:
            return EncodeEan8(text);
        case SymbolKind::Ean13:
            return EncodeEan13(text);
        case SymbolKind::Bookland:
            break;
    }
    return EncodeBookland(text, priceOn, price);
}

}  // namespace quorvel
