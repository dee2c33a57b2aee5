#pragma once

// Lengths as the printer, the page and the typeface count them: millimetres, inches, points
// (72 an inch) and dots (dpi an inch). Every conversion in the program goes through these.
namespace quorvel {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72;

constexpr double DotsToMm(double dots, double dpi) {
    return dots / dpi * kMmPerInch;
}

constexpr double MmToDots(double mm, double dpi) {
    return mm / kMmPerInch * dpi;
}

constexpr double MmToPoints(double mm) {
    return mm / kMmPerInch * kPointsPerInch;
}

constexpr double PointsToMm(double points) {
    return points / kPointsPerInch * kMmPerInch;
}

constexpr double PointsToDots(double points, double dpi) {
    return points * dpi / kPointsPerInch;
}

constexpr double DotsToPoints(double dots, double dpi) {
    return dots * kPointsPerInch / dpi;
}

}  // namespace quorvel
