#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "picture/PictureType.h"

// The picture writers of the export. Each writes losslessly in the smallest form that holds
// every pixel exactly (JPEG excepted), through a temporary file beside the target that replaces
// it only when complete.
namespace quorvel {

// True when every pixel has equal red, green and blue.
bool IsGreyPicture(const QImage& picture);

// Writes the picture; on failure returns the message for the user, in the form
// Cannot create file "<full name>". <reason>, and leaves any existing file untouched.
std::optional<QString> WritePicture(const QImage& picture, PictureType type,
                                    const QString& fileName);

}  // namespace quorvel
