#pragma once

#include <string_view>

namespace quorvel {

// The program's version, as the About box shows it after a "V" and the update check sends it.
// It comes from the CMake project version.
inline constexpr std::string_view kProgramVersion = QUORVEL_VERSION;

}  // namespace quorvel
