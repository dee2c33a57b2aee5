// quorvel-encode's line handling on arbitrary input. Byte 0 chooses the kind (bits 0-1), TSV
// output (bit 2) and how the input is cut into chunks (bits 3-7); the rest is standard input.
//
// However the input arrives in chunks, the lines are those of the whole input split at each LF
// with the CR before it dropped, and each line gives exactly one output line: the BarString or
// the message, with the TSV columns when asked for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Encode.h"
#include "tools/EncodeLines.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "line property broken: %s\n", what);
        std::abort();
    }
}

// The lines of the whole input at once, the way a reader of the manual would cut them.
std::vector<std::string> WholeInputLines(std::string_view input) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < input.size()) {
        const std::size_t lf = input.find('\n', from);
        const std::size_t end = lf == std::string_view::npos ? input.size() : lf;
        std::string line(input.substr(from, end - from));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find(at, from);
        parts.push_back(text.substr(from, end - from));
        if (end == std::string_view::npos)
            return parts;
        from = end + 1;
    }
}

void CheckOutputLine(std::string_view line, bool tsv, const quorvel::Encoding& r) {
    if (tsv) {
        const auto columns = Split(line, '\t');
        Require(columns.size() == 5, "a TSV line has five columns");
        Require(columns[0] == (r.ok() ? "ok" : "error"), "the first column says which");
        Require(columns[1] == (r.ok() ? std::string_view(r->barString) : r.message()),
                "the second column is the BarString or the message");
        Require(columns[4] == r.cleaned, "the last column is the cleaned input");
        return;
    }
    if (r.ok())
        Require(line == r->barString, "a plain line is the BarString");
    else
        Require(line == "error: " + std::string(r.message()), "a failure line is its message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto choice = data[0];
    const auto kind = static_cast<quorvel::SymbolKind>(std::min(choice & 3, 2));
    const bool tsv = (choice & 4) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Chunks of 1 to 32 bytes in a pattern set by the choice byte.
    std::vector<std::string> lines;
    quorvel::tools::LineSplitter splitter;
    const auto collect = [&](std::string_view line) { lines.emplace_back(line); };
    std::uint32_t state = choice * 2654435761u + 1;
    for (std::size_t at = 0; at < input.size();) {
        state = state * 1664525u + 1013904223u;
        const std::size_t length = 1 + (state >> 27);
        splitter.feed(input.substr(at, length), collect);
        at += length;
    }
    splitter.finish(collect);
    Require(lines == WholeInputLines(input), "the lines do not depend on the chunks");

    std::string output;
    std::vector<quorvel::Encoding> results;
    for (const std::string& line : lines) {
        results.push_back(quorvel::Encode(kind, line, true, "90000"));
        const quorvel::Encoding& r = results.back();
        if (r.ok())
            quorvel::tools::AppendSuccessLine(output, tsv, r);
        else
            quorvel::tools::AppendFailureLine(output, tsv, r.message(), r.cleaned);
    }
    Require(output.empty() || output.back() == '\n', "the output ends its last line");
    const auto outputLines = Split(output, '\n');
    Require(outputLines.size() == lines.size() + 1, "one output line per input line");
    for (std::size_t i = 0; i < lines.size(); ++i)
        CheckOutputLine(outputLines[i], tsv, results[i]);
    return 0;
}
