#include "picture/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "picture/Drawing.h"

namespace quorvel {

namespace {

// Coverage is summed in whole numbers, so that a pixel's level never depends on the order in
// which edges reach it: one pixel fully covered is kOne.
constexpr double kOne = 1 << 20;

// How far a flattened curve may stray from the true one, in pixels.
constexpr double kFlatness = 0.02;

std::uint8_t GreyLevel(std::int32_t covered) {
    const std::int64_t share = std::min<std::int64_t>(std::abs(std::int64_t{covered}), 1 << 20);
    return static_cast<std::uint8_t>(255 - ((share * 255 + (1 << 19)) >> 20));
}

std::uint8_t BlackOrWhite(std::int32_t covered) {
    return std::abs(std::int64_t{covered}) >= (1 << 19) ? 0 : 255;
}

OutlinePoint CubicAt(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Enough straight pieces that none strays from the curve by more than kFlatness.
int CubicPieces(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, OutlinePoint p3) {
    const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                 std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kFlatness))), 1, 4096);
}

}  // namespace

RasterEdges::RasterEdges(const Drawing& drawing)
    : width_(drawing.width), height_(drawing.height), blackAndWhite_(drawing.blackAndWhite) {
    OutlinePoint start, pen;
    drawing.outline.walk([&](OutlinePoint p) { start = pen = p; },
                         [&](OutlinePoint p) {
                             addLine(pen.x, pen.y, p.x, p.y);
                             pen = p;
                         },
                         [&](OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
                             const int pieces = CubicPieces(pen, c1, c2, end);
                             OutlinePoint from = pen;
                             for (int i = 1; i <= pieces; ++i) {
                                 const OutlinePoint to =
                                     i == pieces ? end
                                                 : CubicAt(pen, c1, c2, end, double(i) / pieces);
                                 addLine(from.x, from.y, to.x, to.y);
                                 from = to;
                             }
                             pen = end;
                         },
                         [&] {
                             addLine(pen.x, pen.y, start.x, start.y);
                             pen = start;
                         });
    std::stable_sort(edges_.begin(), edges_.end(),
                     [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
}

void RasterEdges::addLine(double x0, double y0, double x1, double y1) {
    if (y0 == y1) {
        return;  // a horizontal edge covers nothing
    }
    const int direction = y1 > y0 ? 1 : -1;
    if (direction < 0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y1 <= 0 || y0 >= height_) {
        return;
    }
    edges_.push_back({x0, y0, x1, y1, (x1 - x0) / (y1 - y0), direction});
}

RasterRows::RasterRows(std::shared_ptr<const RasterEdges> edges)
    : edges_(std::move(edges)), row_(static_cast<std::size_t>(edges_->width())) {}

const std::uint8_t* RasterRows::row(int y) {
    const bool sameEdges = advanceTo(y);
    // Most rows of a bar code cross the same upright edges as the row above: then they are that
    // row, which is still in the buffer.
    if (!(sameEdges && y == rowInBuffer_ + 1 && uprightThrough(y))) {
        render(y);
    }
    rowInBuffer_ = y;
    return row_.data();
}

bool RasterRows::uprightThrough(int y) const {
    for (const std::size_t i : active_) {
        const RasterEdges::Edge& e = edges_->edges()[i];
        if (e.dxdy != 0 || e.y0 > y - 1 || e.y1 < y + 1) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<PictureRows> RasterRows::another() const {
    return std::make_unique<RasterRows>(edges_);
}

bool RasterRows::advanceTo(int y) {
    if (y <= lastRow_) {
        nextEdge_ = 0;
        active_.clear();
    }
    lastRow_ = y;
    const auto& edges = edges_->edges();
    const std::size_t before = active_.size();
    bool added = false;
    while (nextEdge_ < edges.size() && edges[nextEdge_].y0 < y + 1) {
        active_.push_back(nextEdge_++);
        added = true;
    }
    std::erase_if(active_, [&](std::size_t i) { return edges[i].y1 <= y; });
    return !added && active_.size() == before;
}

void RasterRows::render(int y) {
    std::uint8_t* out = row_.data();
    coverage_.clear();
    for (const std::size_t i : active_) {
        deposit(edges_->edges()[i], y);
    }
    std::sort(coverage_.begin(), coverage_.end(),
              [](const Coverage& a, const Coverage& b) { return a.x < b.x; });

    const int width = edges_->width();
    const auto level = edges_->blackAndWhite() ? &BlackOrWhite : &GreyLevel;
    std::int32_t covered = 0;
    int x = 0;
    for (std::size_t i = 0; i < coverage_.size();) {
        const int at = coverage_[i].x;
        std::memset(out + x, level(covered), static_cast<std::size_t>(at - x));
        for (; i < coverage_.size() && coverage_[i].x == at; ++i) {
            covered += coverage_[i].delta;
        }
        x = at;
    }
    std::memset(out + x, level(covered), static_cast<std::size_t>(width - x));
}

void RasterRows::add(int x, double delta) {
    if (x >= edges_->width()) {
        return;  // right of the picture: changes nothing inside it
    }
    const double scaled = delta * kOne;
    const auto fixed = static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (fixed != 0) {
        coverage_.push_back({std::max(x, 0), fixed});
    }
}

// The part of the edge inside row y, as the changes of covered area along the row: the exact
// area of each pixel left of the edge's piece, summed from the left.
void RasterRows::deposit(const RasterEdges::Edge& e, int y) {
    const double top = std::max(e.y0, double(y));
    const double bottom = std::min(e.y1, double(y + 1));
    if (bottom <= top) {
        return;
    }
    const double xTop = e.x0 + (top - e.y0) * e.dxdy;
    const double xBottom = e.x0 + (bottom - e.y0) * e.dxdy;
    const double d = (bottom - top) * e.direction;
    const double left = std::min(xTop, xBottom), right = std::max(xTop, xBottom);
    const double leftFloor = std::floor(left);
    const int x0 = static_cast<int>(leftFloor);
    const int x1 = static_cast<int>(std::ceil(right));

    if (x1 <= x0 + 1) {  // within one pixel
        const double middle = 0.5 * (xTop + xBottom) - leftFloor;
        add(x0, d - d * middle);
        add(x0 + 1, d * middle);
        return;
    }
    const double perPixel = 1 / (right - left);
    const double leftPart = left - leftFloor;
    const double firstArea = 0.5 * perPixel * (1 - leftPart) * (1 - leftPart);
    const double rightPart = right - x1 + 1;
    const double lastArea = 0.5 * perPixel * rightPart * rightPart;
    add(x0, d * firstArea);
    if (x1 == x0 + 2) {
        add(x0 + 1, d * (1 - firstArea - lastArea));
    } else {
        const double second = perPixel * (1.5 - leftPart);
        add(x0 + 1, d * (second - firstArea));
        // Pixels left of the picture only add to its first one; those right of it do nothing.
        const int from = std::max(x0 + 2, 0), to = std::min(x1 - 1, width());
        if (from > x0 + 2) {
            add(0, (from - x0 - 2) * d * perPixel);
        }
        for (int x = from; x < to; ++x) {
            add(x, d * perPixel);
        }
        const double beforeLast = second + (x1 - x0 - 3) * perPixel;
        add(x1 - 1, d * (1 - beforeLast - lastArea));
    }
    add(x1, d * lastArea);
}

}  // namespace quorvel
