#pragma once

#include <QString>

#include "core/Outcome.h"
#include "picture/PictureType.h"

// The picture writers of the export. The raster writers store each picture losslessly in the
// smallest form that holds every pixel exactly (JPEG excepted); every file is written to a
// temporary file beside the target, which replaces it only when complete.
namespace quorvel {

struct Drawing;

// Writes the drawing in any type: the vector types get its outlines, the raster types its
// pixels, made row by row as they are written. On failure hands back the message for the user,
// in the form Cannot create file "<full name>". <reason>, and leaves any existing file
// untouched.
Done WritePicture(const Drawing& drawing, PictureType type, const QString& fileName);

}  // namespace quorvel
