#pragma once

#include <optional>
#include <string>
#include <string_view>

// The EAN add-ons printed to the right of an EAN-13: two digits (an issue number) or five (a
// price), drawn by the typefaces' add-on characters.
namespace quorvel {

// " /" and the add-on's digits in the add-on character sets, separated by '.': the parities of
// a two-digit add-on follow its value modulo 4, those of a five-digit one its checksum. nullopt
// unless the text is exactly two or five ASCII digits.
std::optional<std::string> AddOnString(std::string_view digits);

}  // namespace quorvel
