#pragma once

#include <cstdint>
#include <vector>

// Filled outlines: the glyphs of a typeface, and the picture made of them.
namespace quorvel {

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

// A path of closed contours, filled by the non-zero rule. A contour starts with Move; Line
// takes one point, Cubic three (two control points and the end); Close ends the contour.
struct Outline {
    enum class Verb : std::uint8_t { Move, Line, Cubic, Close };

    std::vector<Verb> verbs;
    std::vector<OutlinePoint> points;

    bool empty() const { return verbs.empty(); }
    void moveTo(OutlinePoint p) { add(Verb::Move, p); }
    void lineTo(OutlinePoint p) { add(Verb::Line, p); }
    void cubicTo(OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
        verbs.push_back(Verb::Cubic);
        points.insert(points.end(), {c1, c2, end});
    }
    void close() { verbs.push_back(Verb::Close); }

    // Calls move(p), line(p), cubic(c1, c2, end) and close() in order.
    template <class Move, class Line, class Cubic, class Close>
    void walk(Move move, Line line, Cubic cubic, Close close) const {
        std::size_t at = 0;
        for (const Verb verb : verbs) {
            switch (verb) {
                case Verb::Move:
                    move(points[at++]);
                    break;
                case Verb::Line:
                    line(points[at++]);
                    break;
                case Verb::Cubic:
                    cubic(points[at], points[at + 1], points[at + 2]);
                    at += 3;
                    break;
                case Verb::Close:
                    close();
                    break;
            }
        }
    }

private:
    void add(Verb verb, OutlinePoint p) {
        verbs.push_back(verb);
        points.push_back(p);
    }
};

}  // namespace quorvel
