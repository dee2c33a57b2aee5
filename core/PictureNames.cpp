#include "core/PictureNames.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

constexpr std::array<std::string_view, 2> kPlaceholders{"{data}", "{n}"};

std::string_view FolderOf(std::string_view pattern) {
    std::size_t fixed = pattern.size();
    for (const std::string_view placeholder : kPlaceholders) {
        fixed = std::min(fixed, pattern.find(placeholder));
    }
    const std::size_t slash = pattern.substr(0, fixed).rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : pattern.substr(0, slash + 1);
}

}  // namespace

bool HasPlaceholder(std::string_view pattern) {
    for (const std::string_view placeholder : kPlaceholders) {
        if (pattern.find(placeholder) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool StaysInside(std::string_view relative) {
    if (relative.starts_with('/')) {
        return false;
    }
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        if (relative.substr(0, slash) == "..") {
            return false;
        }
        relative =
            slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    }
    return true;
}

std::string_view PictureData(SymbolKind kind, std::string_view typed, std::string_view cleaned) {
    return KindOf(kind).cleaned.empty() ? typed : cleaned;
}

PictureName PictureNameFor(std::string_view pattern, std::string_view data, long line) {
    const std::string number = std::to_string(line);
    PictureName result;
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern.substr(at).starts_with(kPlaceholders[0])) {
            result.name += data;
            at += kPlaceholders[0].size();
        } else if (pattern.substr(at).starts_with(kPlaceholders[1])) {
            result.name += number;
            at += kPlaceholders[1].size();
        } else {
            result.name += pattern[at++];
        }
    }
    const std::string_view folder = FolderOf(pattern);
    if (!StaysInside(std::string_view(result.name).substr(folder.size()))) {
        result.refusal = "The picture name \"" + result.name + "\" leaves the folder \"" +
                         (folder.empty() ? std::string(".") : std::string(folder)) + "\"";
    }
    return result;
}

}  // namespace quorvel
