#pragma once

#include <QString>
#include <optional>
#include <string>

#include "picture/PictureType.h"
#include "picture/ReadBack.h"

// The check after each picture: the file read back and decoded the way a scanner reads it.
namespace quorvel {

struct Drawing;

// What a decoder read from a picture: the digits, the check digit included, and after a blank
// those of an add-on it read; nullopt when it found no EAN symbol.
std::optional<std::string> ScanPicture(const GreyPicture& picture);

// A picture's check: what was read and what should have been.
struct ScanCheck {
    std::optional<std::string> read;
    std::string expected;
    // Vector files are checked on the drawing rasterised at the picture's resolution.
    bool fromDrawing = false;
    // Why the file read back is not the picture written, when it is not.
    QString unreadable;

    bool passed() const { return read == expected; }
    // "Checked: reads 9780306406157 90000", or why the check failed.
    QString summary(int dpi) const;
};

// How a written picture is read back: a raster file from the disk, a vector file by default as
// its drawing at its resolution. The GUI reads SVG files back through Qt SVG.
class PictureCheck {
public:
    virtual ~PictureCheck() = default;
    virtual bool readsFromFile(PictureType type) const { return !IsVectorType(type); }
    // The picture read back, or why the file is not the picture written.
    virtual ReadBackOutcome readBack(const QString& fileName, PictureType type,
                                     const Drawing& drawing) const;
};

// The widest picture handed to the decoder; larger ones are shrunk by a whole factor.
inline constexpr int kWidestScanned = 2000;

ScanCheck CheckPicture(const QString& fileName, PictureType type, const Drawing& drawing,
                       const std::string& expected, const PictureCheck& reader);

}  // namespace quorvel
