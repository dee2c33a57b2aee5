#pragma once

#include <string>
#include <string_view>

#include "core/Encoding.h"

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

// The line of a bar code: its BarString, or with tsv the columns ok, BarString, DataDigits,
// check digit and cleaned input, and with a GS1 Digital Link URI (non-null) that as the last.
void AppendSuccessLine(std::string& to, bool tsv, const Encoding& result,
                       const std::string* uri = nullptr);

// The line of a failure: "error: " and the message, or with tsv the columns error, message,
// two empty ones and the cleaned input, and an empty one for the URI when `uriColumn`.
void AppendFailureLine(std::string& to, bool tsv, std::string_view message,
                       std::string_view cleaned, bool uriColumn = false);

}  // namespace quorvel::tools
