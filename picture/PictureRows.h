#pragma once

#include <cstdint>
#include <memory>

namespace quorvel {

// A raster picture handed to a writer one row of pixels at a time, so that no writer needs
// the whole picture in memory.
class PictureRows {
public:
    virtual ~PictureRows() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // 1: one grey level a pixel; 3: red, green and blue.
    virtual int channels() const = 0;

    // Row y from the top, width() × channels() bytes, valid until the next call. Rows are
    // asked for from the top down; a writer may start again from any row.
    virtual const std::uint8_t* row(int y) = 0;

    // Another source of the same rows that may run on another thread beside this one, or null
    // when there is none.
    virtual std::unique_ptr<PictureRows> another() const { return nullptr; }
};

}  // namespace quorvel
