#pragma once

#include <string>
#include <string_view>

#include "core/Kinds.h"

// Picture file names from a pattern, for quorvel-encode --picture and the list's pictures.
namespace quorvel {

// Whether the pattern holds {data} or {n}, so that each number gets a file of its own.
bool HasPlaceholder(std::string_view pattern);

// The file name for one number: {data} is the number, {n} its line number. A name that leaves
// the pattern's folder (absolute, or ".." on the way) is refused.
struct PictureName {
    std::string name;
    std::string refusal;  // why the name is not used; empty when it is
};
PictureName PictureNameFor(std::string_view pattern, std::string_view data, long line);

// What {data} stands for: the cleaned number for a kind that cleans its input (an ISBN without
// its hyphens), else the number as typed, so that an EAN-13 typed with its 12 data digits names
// its file with those 12, no check digit added. The command line and the list both use it.
std::string_view PictureData(SymbolKind kind, std::string_view typed, std::string_view cleaned);

// Whether a path relative to a folder stays inside it: not absolute, no ".." on the way.
bool StaysInside(std::string_view relative);

}  // namespace quorvel
