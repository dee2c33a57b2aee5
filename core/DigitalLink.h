#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Encoding.h"
#include "core/Outcome.h"

// A GS1 Digital Link URI made from the bar code being made, so that the QR code beside the EAN
// carries the same GTIN by construction, and the checks a URI must pass.
namespace quorvel {

// The GS1 figures for a QR code read at a retail till beside a linear symbol, in one place.
struct DigitalLinkFigures {
    double smallestModuleMm;  // the QR code's module X at the till
    double targetModuleMm;
    double largestModuleMm;
    double radiusMm;   // the QR code's centre from the linear symbol's centre, at most
    int quietModules;  // the QR code's quiet zone on each side
    std::string_view source;
};

// The range is GS1's for 2D symbols scanned at the point of sale (its table of symbol sizes for
// 2D at the till); public summaries give 0.743 mm as the upper end too, so the larger is kept
// here until GS1's current edition says otherwise. The radius and the quiet zone are GS1's
// guidance for a 2D code beside an EAN/UPC during the move to 2D at the till.
inline constexpr DigitalLinkFigures kDigitalLinkFigures{
    0.396, 0.495, 0.990, 50.0, 4, "GS1's table of 2D symbol sizes at the point of sale"};

inline constexpr std::string_view kDefaultResolver = "https://id.gs1.org";

// The attributes a maker may add; empty ones are left out.
struct DigitalLinkData {
    std::string batch;       // AI 10, up to 20 characters of GS1's set of 82
    std::string serial;      // AI 21, up to 20 characters of GS1's set of 82
    std::string expiry;      // AI 17, YYMMDD
    std::string bestBefore;  // AI 15, YYMMDD
    std::string resolver = std::string(kDefaultResolver);
};

// The GTIN-14 of an encoded EAN-8, EAN-13, Bookland, ISSN or ISMN: its main symbol's digits and
// check digit, zeros in front. An add-on is not part of it.
std::string Gtin14Of(const Encoded& encoded);

// The maker's values, each checked on its own.
enum class DigitalLinkField { Batch, Serial, Expiry, BestBefore, Resolver };

// The rule a value breaks, to follow its name and value ("is 21 characters long: at most 20"),
// or empty when it breaks none. An empty value breaks none: it is left out.
std::string FieldFault(DigitalLinkField field, std::string_view value);

// The URI for the bar code, e.g. "https://id.gs1.org/01/09780306406157/10/ABC123?17=271231", or
// the first rule the maker's values break, naming the value.
Outcome<std::string> BuildDigitalLink(const Encoded& encoded, const DigitalLinkData& data);

// Every rule of GS1 Digital Link that the URI breaks, one message each, in a fixed order: the
// scheme, the host, the path's order, each path value, then each query value.
std::vector<std::string> DigitalLinkFaults(std::string_view uri);

// The URI's GTIN-14, or the faults joined by "; ".
Outcome<std::string> CheckDigitalLink(std::string_view uri);

// Why a YYMMDD date is not one (month 01-12, day 00 or a day of that month), empty when it is.
std::string DateFault(std::string_view yymmdd);

}  // namespace quorvel
