#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"

// A QR code for a GS1 Digital Link URI, its modules as a square of dark and light, and the
// module an exact picture gives it at a printer's resolution.
namespace quorvel {

struct QrSymbol {
    int version = 0;                 // 1 to 40
    int size = 0;                    // modules on a side, quiet zone not included
    std::vector<std::uint8_t> dark;  // size × size, row by row; 1 is a dark module

    bool darkAt(int x, int y) const {
        return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(x)] != 0;
    }
};

// The text as 8-bit bytes at error correction level M (15 % of the code words may be lost), in
// the smallest version that holds it. M is what GS1 asks of a Digital Link QR code: a higher
// level makes a larger symbol for the same module, a lower one is readily spoilt by a scuff.
Outcome<QrSymbol> EncodeQr(std::string_view text);

// The QR code's module in whole printer dots.
struct QrModule {
    int dots = 0;
    double mm = 0;
};

// The whole-dot module nearest wantedMm, kept inside the GS1 range for scanning at the till
// (kDigitalLinkFigures); a wanted module outside that range, or a resolution where no whole
// number of dots lies inside it, is refused naming the range.
Outcome<QrModule> ChooseQrModule(double wantedMm, int dpi);

// "QR X 0.508 mm (6 dots), 33 x 33 modules, 20.8 mm square with its quiet zone".
std::string QrSizeText(const QrModule& module, int modules);

}  // namespace quorvel
