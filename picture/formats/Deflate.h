#pragma once

// The PNG image data of a picture. Private to the picture library.

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/PictureRows.h"

namespace quorvel::encoders {

// The rows as PNG image data: each row as the Sub filter's byte and differences, all in one
// zlib stream at compression level 7. Runs of rows equal to the row above are stored as
// back-references of one row's length; a large picture is compressed in two halves at once.
// nullopt when the compressor fails.
std::optional<std::vector<std::uint8_t>> CompressRows(PictureRows& rows);

}  // namespace quorvel::encoders
