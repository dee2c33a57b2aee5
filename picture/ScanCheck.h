#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/PictureType.h"
#include "picture/ReadBack.h"

// The check after each picture: the file read back and decoded the way a scanner reads it.
namespace quorvel {

struct Drawing;

// The decoder: ZXing, linked into the program (picture/Decoder.cpp, quorvel_decoder), or for the
// window, whose start ZXing's loading would slow, taken from the checks' module on its first use
// (picture/DecoderOnDemand.cpp). A program chooses with its target property
// QUORVEL_DECODER_ON_DEMAND (picture/CMakeLists.txt).

// What a decoder read from a picture: the digits, the check digit included, and after a blank
// those of an add-on it read; nullopt when it found no EAN symbol.
std::optional<std::string> ScanPicture(const GreyPicture& picture);

// The text of the QR code a picture holds, or nullopt when it holds none that reads.
std::optional<std::string> ScanQr(const GreyPicture& picture);

// Why the decoder cannot read, when it is taken from a module that does not load; else empty.
std::string DecoderProblem();

// The module and the bar width reduction of an exact picture in whole dots: each bar of the
// written file is a whole number of modules less the reduction, each space that number plus it.
struct BarDots {
    int module = 0;
    int reduction = 0;
};

// The first bar or space of a row of pixels (0 black to 255 white, from the first dark pixel to
// the last) that is not a whole number of modules less or more the reduction, as
// "bar 5 is 13 dots wide, expected 11 (2 modules less 1 dot)"; empty when every one is.
QString MeasureBars(const std::vector<std::uint8_t>& row, BarDots bars);

// A picture's check: what was read and what should have been.
struct ScanCheck {
    std::optional<std::string> read;
    std::string expected;
    // Vector files that are not rendered are checked on the drawing rasterised at the picture's
    // resolution.
    bool fromDrawing = false;
    // Why a vector file was checked on its drawing: "the EPS could not be rendered".
    QString notRendered;
    // Why the file read back is not the picture written, when it is not.
    QString unreadable;
    // A bar or space of the written file measured off its whole dots.
    QString widthFault;
    // With a QR code: what it should hold and what it read; empty when there is none. A QR code
    // alone leaves `expected` empty.
    std::string expectedQr;
    std::optional<std::string> readQr;
    // The QR code's GTIN is not the bar code's.
    QString gtinFault;

    bool passed() const {
        return (expected.empty() || read == expected) &&
               (expectedQr.empty() || readQr == expectedQr) && widthFault.isEmpty() &&
               gtinFault.isEmpty();
    }
    // "Checked: reads 9780306406157 90000", or why the check failed.
    QString summary(int dpi) const;
};

// One row of a written vector file rendered at one pixel a dot, for measuring its bars.
struct MeasuredRow {
    int y = 0;                         // the row asked for, in the drawing's pixels
    std::vector<std::uint8_t> pixels;  // left empty when the file is not rendered
};

// How a written picture is read back: a raster file from the disk, a vector file by default as
// its drawing at its resolution. VectorFileCheck renders the vector files themselves.
class PictureCheck {
public:
    virtual ~PictureCheck() = default;
    virtual bool readsFromFile(PictureType type) const { return !IsVectorType(type); }
    // Why a vector file of this type is checked on its drawing instead; empty when it is not.
    virtual QString notRendered(PictureType /*type*/) const { return {}; }
    // The picture read back, or why the file is not the picture written; a reader that renders
    // vector files fills `row` too.
    virtual ReadBackOutcome readBack(const QString& fileName, PictureType type,
                                     const Drawing& drawing, MeasuredRow& row) const;
};

// The widest picture handed to the decoder; larger ones are shrunk by a whole factor.
inline constexpr int kWidestScanned = 2000;

// Decodes the written file; with `bars`, a vector file rendered at its resolution also has every
// bar and space of the row through the middle of the drawing measured (the bar code's part of it
// when a QR code stands beside). With `expectedQr`, the QR code is read too, its text compared
// with it and its GTIN with the bar code's.
ScanCheck CheckPicture(const QString& fileName, PictureType type, const Drawing& drawing,
                       const std::string& expected, const PictureCheck& reader,
                       std::optional<BarDots> bars = std::nullopt,
                       const std::string& expectedQr = {});

}  // namespace quorvel
