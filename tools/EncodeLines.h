#pragma once

#include <string>
#include <string_view>

#include "core/ResultLines.h"

// quorvel-encode's lines: standard input cut into numbers, and one output line per number.
namespace quorvel::tools {

// Cuts bytes that arrive in chunks of any size into lines. LF ends a line and a CR right before
// it belongs to the ending; a last line without LF still counts, and so does its final CR. A
// line is handed over whole, however many chunks it spans.
class LineSplitter {
public:
    template <class OnLine>
    void feed(std::string_view chunk, OnLine&& onLine) {
        for (std::size_t lf; (lf = chunk.find('\n')) != std::string_view::npos;) {
            line_.append(chunk.substr(0, lf));
            if (!line_.empty() && line_.back() == '\r') {
                line_.pop_back();
            }
            onLine(std::string_view(line_));
            line_.clear();
            chunk.remove_prefix(lf + 1);
        }
        line_.append(chunk);
    }

    // The input has ended: the last line, when it has no LF.
    template <class OnLine>
    void finish(OnLine&& onLine) {
        if (line_.empty()) {
            return;
        }
        if (line_.back() == '\r') {
            line_.pop_back();
        }
        onLine(std::string_view(line_));
        line_.clear();
    }

private:
    std::string line_;
};

// The lines of a bar code and of a failure, shared with the list's TSV.
using quorvel::AppendFailureLine;
using quorvel::AppendSuccessLine;

}  // namespace quorvel::tools
