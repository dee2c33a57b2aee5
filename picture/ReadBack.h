#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Outcome.h"
#include "picture/PictureType.h"

// A picture read back as grey levels for the scan check, shrunk by a whole factor when it is
// large: a scanner needs a few pixels a module, not the printer's thousands of dots.
namespace quorvel {

class PictureRows;

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, 0 black to 255 white
};

// Shrinks rows into a picture `factor` times smaller in each direction, each pixel the mean of
// its square. Rows may come from the top down or from the bottom up.
class Shrinker {
public:
    Shrinker(int width, int height, int factor);
    // `channels` bytes a pixel: grey, or red, green and blue.
    void addRow(int y, const std::uint8_t* row, int channels);
    GreyPicture picture();

private:
    void finishBlock();

    int width_, height_, factor_;
    GreyPicture out_;
    std::vector<std::uint64_t> sums_;  // the square row being summed
    int block_ = -1;
    int rowsInBlock_ = 0;
};

// The factor that keeps a picture at most `widest` pixels wide.
int ShrinkFactor(int width, int widest);

// The size of the picture just written, which the file read back must have.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// A picture read back, or why the file is not the picture just written.
using ReadBackOutcome = Outcome<GreyPicture>;

// The picture of a raster file as written (BMP, GIF, JPEG or PNG), shrunk to at most `widest`
// pixels across. The file may have been replaced since it was written, so nothing in it is
// trusted: its type, width and height must be those written before anything is allocated, and
// no length in it may reach past its end.
ReadBackOutcome ReadRasterFile(const QString& fileName, PictureType type, PictureSize written,
                               int widest);

// The same from rows (a drawing's), for the vector types.
GreyPicture ShrinkRows(PictureRows& rows, int widest);

}  // namespace quorvel
