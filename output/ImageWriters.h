#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The four picture writers of the export. Each writes losslessly in the smallest form that
// holds every pixel exactly (JPEG excepted), through a temporary file beside the target that
// replaces it only when complete.
namespace quorvel {

// The save dialog's file types, numbered as its filter index.
enum class PictureType { Bmp = 1, Gif = 2, Jpeg = 3, Png = 4 };

// Index 1 to 3 are BMP, GIF and JPEG; any other value is PNG.
PictureType PictureTypeForFilterIndex(int filterIndex);

// ".bmp", ".gif", ".jpg" or ".png".
QString PictureExtension(PictureType type);

// The file name with its last extension (in its last path component) replaced by the type's,
// or the type's appended when it has none: "a/code.png" as GIF is "a/code.gif".
QString WithPictureExtension(const QString& fileName, PictureType type);

// True when every pixel has equal red, green and blue.
bool IsGreyPicture(const QImage& picture);

// Writes the picture; on failure returns the message for the user, in the form
// Cannot create file "<full name>". <reason>, and leaves any existing file untouched.
std::optional<QString> WritePicture(const QImage& picture, PictureType type,
                                    const QString& fileName);

}  // namespace quorvel
