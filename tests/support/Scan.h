#pragma once

#include <QImage>
#include <string>

// Reads an EAN-8 / EAN-13 symbol, with its add-on, the way a scanner would.
namespace quorvel::testing {

struct ScanResult {
    bool found = false;
    std::string format;  // "EAN-8" or "EAN-13"
    std::string text;    // the digits; an add-on follows after one blank

    // The main number alone, and the add-on alone (empty when none was read).
    std::string number() const { return text.substr(0, text.find(' ')); }
    std::string addOn() const {
        const auto blank = text.find(' ');
        return blank == std::string::npos ? std::string{} : text.substr(blank + 1);
    }
};

ScanResult Scan(const QImage& picture);

// The text of the QR code in the picture; empty when none reads.
std::string ScanQrCode(const QImage& picture);

// A picture of the symbol for 13 (or 8) digits drawn by the decoder library's own writer:
// module width in pixels, grey anti-aliased edges when fractional.
QImage ReferenceSymbol(const std::string& digits, double moduleWidth, int height);

}  // namespace quorvel::testing
