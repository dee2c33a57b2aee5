#pragma once

#include <string>
#include <vector>

// A small RTF writer for the clipboard: the characters of the preview with their typeface and
// size, so that a word processor pastes the bar code as it looks. No Qt: Qt writes no RTF.
namespace quorvel {

struct RtfRun {
    std::string text;    // UTF-8; a line feed or U+2029 ends a paragraph, a tab stays a tab
    std::string family;  // typeface name
    double points = 12;  // size in points; RTF keeps half points
};

// One RTF document holding the runs in order, each in its typeface and size. Characters that
// RTF gives a meaning (backslash and braces) are escaped, anything outside ASCII is written as
// \uN? (UTF-16, signed), and bytes that are not UTF-8 become U+FFFD.
std::string RtfDocument(const std::vector<RtfRun>& runs);

// One RTF document holding a table: each row's cells are runs, written as RtfDocument writes
// them, each cell as wide as its column (in twips, 1/1440 inch).
std::string RtfTable(const std::vector<std::vector<RtfRun>>& rows, const std::vector<int>& widths);

}  // namespace quorvel
