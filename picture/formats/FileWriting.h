#pragma once

// Writing one picture file, shared by the two halves of the library. Private to it.

#include <QString>
#include <functional>
#include <optional>

#include "picture/PictureType.h"

namespace quorvel {

class PictureRows;

namespace encoders {
struct Sink;
}

// The user's message: Cannot create file "<full name>". <reason>
QString CannotCreate(const QString& fileName, const QString& reason);

// Runs `encode` on a temporary file beside the target and renames it over the target once
// complete; on failure removes it and returns the message.
std::optional<QString> WriteThroughTemporaryFile(
    const QString& fileName, const std::function<bool(encoders::Sink&)>& encode);

// A raster type's file from the picture's rows, made for the resolution dpi.
std::optional<QString> WritePictureRows(PictureRows& rows, PictureType type, int dpi,
                                        const QString& fileName);

}  // namespace quorvel
