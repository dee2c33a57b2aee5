#pragma once

#include <string_view>

#include "core/Encoding.h"

// ISMN: printed music's number, an EAN-13 beginning 979-0.
namespace quorvel {

// The input as people write it: the 13-digit form "979-0-2306-7118-7" (or its first twelve
// digits), or the old form "M-2306-7118-7", whose M stands for 979-0. The cleaned number, in
// its 13-digit form when it has one, comes back in every outcome.
Encoding EncodeIsmn(std::string_view input);

}  // namespace quorvel
