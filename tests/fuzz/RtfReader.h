#pragma once

#include <optional>
#include <string>
#include <vector>

// A small RTF reader for the RTF fuzzer only: enough of the format to read back what the
// clipboard's writer makes, and strict about everything else, so that a document a word
// processor would misread fails here too.
namespace quorvel::fuzz {

struct ReadRun {
    int font = -1;        // \fN of the run's group
    int halfPoints = -1;  // \fsN of the run's group
    std::u16string text;  // \par as '\n', \line as U+2028, \tab as '\t'
};

struct ReadDocument {
    std::vector<std::u16string> fonts;  // the font table's names, by number
    std::vector<ReadRun> runs;          // the groups of the body, in order
};

// The document, or nullopt with `why` set when it is not well-formed: groups unbalanced or
// closed past the outermost, text after the document's end, an unknown or misplaced control
// word, a \u without its fallback character, a name without its ';', and so on.
std::optional<ReadDocument> ReadRtf(const std::string& rtf, std::string& why);

}  // namespace quorvel::fuzz
