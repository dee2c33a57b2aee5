#include "picture/QrSymbol.h"

#include <qrencode.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/DigitalLink.h"
#include "core/Units.h"

namespace quorvel {

namespace {

struct FreeQr {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

std::string Mm(double mm) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.3f", mm);
    return text.data();
}

std::string RangeText() {
    const DigitalLinkFigures& f = kDigitalLinkFigures;
    return Mm(f.smallestModuleMm) + " to " + Mm(f.largestModuleMm) + " mm";
}

}  // namespace

Outcome<QrSymbol> EncodeQr(std::string_view text) {
    const std::string data(text);
    errno = 0;
    const std::unique_ptr<QRcode, FreeQr> code(
        QRcode_encodeData(static_cast<int>(data.size()),
                          reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M));
    if (!code) {
        return Failure(errno == ERANGE
                           ? "the text of " + std::to_string(data.size()) +
                                 " bytes is too long for a QR code at error correction level M"
                           : "the QR code could not be made");
    }
    QrSymbol symbol;
    symbol.version = code->version;
    symbol.size = code->width;
    symbol.dark.resize(static_cast<std::size_t>(code->width) *
                       static_cast<std::size_t>(code->width));
    for (std::size_t i = 0; i < symbol.dark.size(); ++i) {
        symbol.dark[i] = code->data[i] & 1U;  // the lowest bit is the module's colour
    }
    return symbol;
}

Outcome<QrModule> ChooseQrModule(double wantedMm, int dpi) {
    const DigitalLinkFigures& f = kDigitalLinkFigures;
    if (!(wantedMm >= f.smallestModuleMm && wantedMm <= f.largestModuleMm)) {
        return Failure("A QR module of " + Mm(wantedMm) + " mm is outside GS1's " + RangeText() +
                       " for scanning at the till.");
    }
    const auto inRange = [&](int dots) {
        const double mm = DotsToMm(dots, dpi);
        return mm >= f.smallestModuleMm && mm <= f.largestModuleMm;
    };
    int dots = std::max(1, static_cast<int>(std::lround(MmToDots(wantedMm, dpi))));
    if (!inRange(dots)) {
        dots = DotsToMm(dots, dpi) < f.smallestModuleMm ? dots + 1 : dots - 1;
    }
    if (dots < 1 || !inRange(dots)) {
        return Failure("At " + std::to_string(dpi) +
                       " dpi no whole number of dots makes a QR module of " + RangeText() +
                       ", GS1's range for scanning at the till.");
    }
    return QrModule{dots, DotsToMm(dots, dpi)};
}

std::string QrSizeText(const QrModule& module, int modules) {
    const int whole = modules + 2 * kDigitalLinkFigures.quietModules;
    std::array<char, 24> side{};
    std::snprintf(side.data(), side.size(), "%.1f", whole * module.mm);
    return "QR X " + Mm(module.mm) + " mm (" + std::to_string(module.dots) + " dots), " +
           std::to_string(modules) + " x " + std::to_string(modules) + " modules, " + side.data() +
           " mm square with its quiet zone";
}

}  // namespace quorvel
