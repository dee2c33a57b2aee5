#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "picture/PictureRows.h"

// Filling a drawing's outlines: each pixel gets the exact share of its area that the outlines
// cover (non-zero rule), as a grey level from 0 (black) to 255 (white); in a black-and-white
// drawing a pixel at least half covered is black and any other white.
namespace quorvel {

struct Drawing;

// The outlines as straight edges, curves flattened to within 1/50 pixel.
class RasterEdges {
public:
    explicit RasterEdges(const Drawing& drawing);

    struct Edge {
        double x0, y0;  // the upper end
        double x1, y1;  // the lower end, y1 > y0
        double dxdy;
        int direction;  // +1 when drawn downwards, -1 upwards
    };

    int width() const { return width_; }
    int height() const { return height_; }
    bool blackAndWhite() const { return blackAndWhite_; }
    // From the highest to the lowest upper end.
    const std::vector<Edge>& edges() const { return edges_; }

private:
    void addLine(double x0, double y0, double x1, double y1);

    int width_;
    int height_;
    bool blackAndWhite_;
    std::vector<Edge> edges_;
};

// The rows of a drawing, made one at a time. Each row depends on nothing but its number, so a
// row is the same whether the rows come in order, out of order or from several of these at
// once. Rows are quickest asked for from the top down.
class RasterRows : public PictureRows {
public:
    explicit RasterRows(std::shared_ptr<const RasterEdges> edges);

    int width() const override { return edges_->width(); }
    int height() const override { return edges_->height(); }
    int channels() const override { return 1; }
    const std::uint8_t* row(int y) override;
    std::unique_ptr<PictureRows> another() const override;

private:
    struct Coverage {
        int x;
        std::int32_t delta;  // change of the covered share from this pixel on, in kOne units
    };

    // Makes the edges reaching into row y the active ones; true when they are those of the row
    // asked for before, which was the row above.
    bool advanceTo(int y);
    bool uprightThrough(int y) const;
    void render(int y);
    void deposit(const RasterEdges::Edge& e, int y);
    void add(int x, double delta);

    std::shared_ptr<const RasterEdges> edges_;
    std::size_t nextEdge_ = 0;
    int lastRow_ = -1;
    int rowInBuffer_ = -2;
    std::vector<std::size_t> active_;  // the edges that reach into the current row, in order
    std::vector<Coverage> coverage_;
    std::vector<std::uint8_t> row_;
};

}  // namespace quorvel
