// quorvel-encode: the encoders for scripts and mail merges, one BarString per number, and on
// request one picture per number.
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/DigitalLink.h"
#include "core/Encode.h"
#include "core/Kinds.h"
#include "tools/Arguments.h"
#include "tools/EncodeLines.h"
#include "tools/PictureOutput.h"
#include "tools/SheetOutput.h"

namespace {

constexpr std::string_view kUsageOptions =
    " [--price TEXT | --no-price]\n"
    "         [--addon DIGITS] [--variant NN] [--issue NN] [--tsv]\n"
    "         [--picture FILE [--dpi DPI] [--height LETTER] [--plain] [--size POINTS]\n"
    "          [--exact] [--magnification PCT | --x-dim MM] [--bwr DOTS|Nmm|Num]\n"
    "          [--light-margins] [--verify] [--dl-only]]\n"
    "         [--digital-link [--dl-batch TEXT] [--dl-serial TEXT] [--dl-expiry YYMMDD]\n"
    "          [--dl-best-before YYMMDD] [--dl-resolver URL]]\n"
    "         [--sheet STOCK --picture FILE.pdf [--start ROW,COLUMN] [--copies N]\n"
    "          [--outline] [--offset X,Y]]\n"
    "         [NUMBER ...]\n"
    "\n"
    "Prints the BarString of each NUMBER, or of each line of standard input when no NUMBER\n"
    "is given. Bookland adds the price add-on 90000 unless --price or --no-price says otherwise.\n"
    "issn takes an ISSN (0317-8471, with or without ISSN, its dash or its check character) and\n"
    "makes the EAN-13 that begins 977; ismn takes an ISMN (979-0-... or the old M-...).\n"
    "\n"
    "  --price TEXT     the five-digit price add-on (bookland only)\n"
    "  --no-price       no price add-on (bookland only)\n"
    "  --addon DIGITS   a two- or five-digit add-on (ean13 only)\n"
    "  --variant NN     the ISSN's two-digit price variant, 00 unless given (issn only)\n"
    "  --issue NN       the two-digit issue add-on (issn only)\n"
    "  --tsv            ok|error, BarString or message, DataDigits, check digit, cleaned input\n"
    "                   (";
constexpr std::string_view kUsageRest =
    ": the number as cleaned)\n"
    "  --picture FILE   also draws each bar code into a picture file, as the export does; the\n"
    "                   extension gives the type: .bmp .gif .jpg .png .svg .pdf .eps. In FILE,\n"
    "                   {data} stands for the cleaned number and {n} for its line number (its\n"
    "                   position among the NUMBERs); a name that leaves FILE's folder is refused\n"
    "  --dpi DPI        300, 600 (the default), 900 or 1200; with --exact 100 to 4800\n"
    "  --height LETTER  bar height a to e (default d)\n"
    "  --plain          no digits under the bars\n"
    "  --size POINTS    point size, 1 to 1000 (default 40)\n"
    "  --exact          every module a whole number of dots at DPI, every pixel black or white\n"
    "  --magnification PCT\n"
    "                   an exact picture's module as a percentage of 0.330 mm (default 100;\n"
    "                   GS1 allows 80 to 200, others are drawn with a warning)\n"
    "  --x-dim MM       an exact picture's module in millimetres\n"
    "  --bwr DOTS|Nmm|Num\n"
    "                   bar width reduction: each bar that much narrower, each space wider\n"
    "  --light-margins  the < and > that mark the quiet zones\n"
    "  --verify         reads each written file back and decodes it; a file that does not read\n"
    "                   as its number fails its line (PDF and EPS: the drawing at DPI)\n"
    "  --digital-link   a GS1 Digital Link URI of each number's GTIN-14: --tsv's last column,\n"
    "                   and with --picture a QR code of it right of the bar code (an exact\n"
    "                   picture; the QR module whole dots from 0.396 to 0.990 mm, its centre\n"
    "                   within 50 mm of the bar code's); on a --sheet, on every label\n"
    "  --dl-batch TEXT  batch or lot (AI 10), up to 20 of GS1's 82 characters\n"
    "  --dl-serial TEXT serial number (AI 21), up to 20 of GS1's 82 characters\n"
    "  --dl-expiry YYMMDD\n"
    "                   expiry date (AI 17); day 00 stands for the whole month\n"
    "  --dl-best-before YYMMDD\n"
    "                   best-before date (AI 15)\n"
    "  --dl-resolver URL\n"
    "                   the https:// address in front of /01/ (default https://id.gs1.org)\n"
    "  --dl-only        the QR code alone, without the bar code\n"
    "  --sheet STOCK    puts the bar codes on a label sheet, one label a number in order, as\n"
    "                   many sheets as needed, into the PDF that --picture names. STOCK is\n"
    "                   vf167, vf570, vf060, vf161, vf162, vf197, vf163, vf164 (Letter),\n"
    "                   a4-21, a4-24, a4-65, a4-14 (A4), or a sheet of your own:\n"
    "                   custom:COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER with\n"
    "                   lengths in mm (LEFT, TOP: paper edge to the first label; ACROSS,\n"
    "                   DOWN: edge to edge of neighbouring labels) and PAPER letter or a4.\n"
    "                   The module is the largest from 80 to 200 % that fits the label,\n"
    "                   whole dots at DPI, unless --magnification or --x-dim sets it\n"
    "  --start ROW,COLUMN\n"
    "                   the first free label of a partly used sheet (default 1,1)\n"
    "  --copies N       labels a number (default 1)\n"
    "  --outline        a hairline around every label, a proof on plain paper\n"
    "  --offset X,Y     the printer's offset in mm, added to every label (default 0,0)\n"
    "  --help           this text\n"
    "The size, --bwr and --light-margins make a picture exact; a sheet's bar codes are exact.\n"
    "\n"
    "Exit status: 0 when every number encoded (and its picture was written), 1 when any\n"
    "failed, 2 for a usage error.\n";

// The kinds' words from the table of kinds: "ean8|ean13|...", or those that clean their number
// for --tsv's last column.
std::string KindWords(std::string_view separator, bool onlyCleaning) {
    std::string words;
    for (const quorvel::Kind& kind : quorvel::Kinds()) {
        if (!onlyCleaning || !kind.cleaned.empty()) {
            words += words.empty() ? "" : separator;
            words += kind.word;
        }
    }
    return words;
}

const std::string& Usage() {
    static const std::string usage = "usage: quorvel-encode " + KindWords("|", false) +
                                     std::string(kUsageOptions) + KindWords(", ", true) +
                                     std::string(kUsageRest);
    return usage;
}

using quorvel::tools::Options;

// Output goes through one large buffer: a million lines must not cost a million writes. A line
// whose picture is still being made waits, and the lines after it wait behind it, so that the
// output keeps the order of the input.
class Output {
public:
    explicit Output(quorvel::tools::PictureOutput* pictures) : pictures_(pictures) {
        buffer_.reserve(kFlushAt + 256);
    }
    ~Output() { flush(); }

    // Appends a finished line: `append` adds its text to the string it is given.
    template <class Append>
    void line(Append append) {
        if (waiting_.empty()) {
            append(buffer_);
            if (buffer_.size() >= kFlushAt) {
                flush();
            }
        } else {
            Waiting line;
            append(line.text);
            waiting_.push_back(std::move(line));
        }
    }

    // A line that is `success` once its picture is written, or else the failure line of the
    // picture's message (in TSV form when `tsv`, with the cleaned input).
    void lineAfterPicture(std::future<quorvel::Done> picture, std::string success, bool tsv,
                          std::string cleaned, bool uriColumn = false) {
        waiting_.push_back(
            {std::move(picture), std::move(success), tsv, std::move(cleaned), uriColumn});
        settle(kMostWaiting);
    }

    // Writes every waiting line; false when any of their pictures failed.
    bool finish() {
        settle(0);
        flush();
        return picturesOk_;
    }

    void flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    struct Waiting {
        std::future<quorvel::Done> picture;  // none for a finished line
        std::string text;
        bool tsv = false;
        std::string cleaned;
        bool uriColumn = false;  // --tsv's last column holds the URI
    };

    void settle(std::size_t keep) {
        while (waiting_.size() > keep) {
            Waiting& line = waiting_.front();
            const bool hasPicture = line.picture.valid();
            const quorvel::Done picture = hasPicture ? line.picture.get() : quorvel::Done();
            if (!picture.ok()) {
                picturesOk_ = false;
                quorvel::tools::AppendFailureLine(buffer_, line.tsv, picture.message(),
                                                  line.cleaned, line.uriColumn);
            } else {
                if (hasPicture) {
                    pictures_->written();
                }
                buffer_ += line.text;
            }
            waiting_.pop_front();
            if (buffer_.size() >= kFlushAt) {
                flush();
            }
        }
    }

    static constexpr std::size_t kFlushAt = 1 << 16;
    // Enough pictures under way to keep every worker busy.
    static constexpr std::size_t kMostWaiting = 64;
    std::string buffer_;
    quorvel::tools::PictureOutput* pictures_;
    std::deque<Waiting> waiting_;
    bool picturesOk_ = true;
};

// Encodes one number and writes its line, and starts its picture when pictures were asked
// for; returns false when it failed (a picture's failure is counted by the output).
bool EncodeOne(const Options& o, std::string_view number, long line, Output& out,
               quorvel::tools::PictureOutput* pictures) {
    const bool dl = o.digitalLink.has_value();
    const quorvel::Encoding r = quorvel::Encode(o.kind, number, o.encodeOptions());
    if (!r.ok()) {
        out.line([&](std::string& to) {
            quorvel::tools::AppendFailureLine(to, o.tsv, r.message(), r.cleaned, dl);
        });
        return false;
    }
    std::string uri;
    if (dl) {
        const quorvel::Outcome<std::string> built =
            quorvel::BuildDigitalLink(r.value(), *o.digitalLink);
        if (!built.ok()) {
            out.line([&](std::string& to) {
                quorvel::tools::AppendFailureLine(to, o.tsv, built.message(), r.cleaned, dl);
            });
            return false;
        }
        uri = built.value();
    }
    const std::string* uriColumn = dl ? &uri : nullptr;
    if (pictures == nullptr || !o.picture) {
        out.line(
            [&](std::string& to) { quorvel::tools::AppendSuccessLine(to, o.tsv, r, uriColumn); });
        return true;
    }
    if (line > 1 && !quorvel::tools::HasPlaceholder(o.picture->nameTemplate)) {
        const std::string message = "The picture name \"" + o.picture->nameTemplate +
                                    "\" holds no {data} or {n} for a second number";
        out.line([&](std::string& to) {
            quorvel::tools::AppendFailureLine(to, o.tsv, message, r.cleaned, dl);
        });
        return false;
    }
    const std::string_view data = quorvel::PictureData(o.kind, number, r.cleaned);
    std::string success;
    quorvel::tools::AppendSuccessLine(success, o.tsv, r, uriColumn);
    out.lineAfterPicture(pictures->start(r.value(), data, line, uri), std::move(success), o.tsv,
                         r.cleaned, dl);
    return true;
}

// One number per line, read in fixed-size chunks.
bool EncodeStandardInput(const Options& o, Output& out, quorvel::tools::PictureOutput* pictures) {
    bool allOk = true;
    long lineNumber = 0;
    const auto encodeLine = [&](std::string_view line) {
        allOk &= EncodeOne(o, line, ++lineNumber, out, pictures);
    };
    quorvel::tools::LineSplitter lines;
    std::vector<char> chunk(1 << 16);
    std::size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
        lines.feed(std::string_view(chunk.data(), got), encodeLine);
    }
    lines.finish(encodeLine);
    return allOk;
}

// The lines of a sheet run, waiting for the sheet packed in one buffer (about 40 bytes a line,
// not a string and a struct each): whether it put labels on the sheet, its cleaned input and
// its text. In memory, not in a temporary file, which a limit on file sizes would refuse.
class WaitingLines {
public:
    void add(bool labelled, std::string_view cleaned, std::string_view text) {
        const std::array<std::uint32_t, 3> head{labelled ? 1u : 0u,
                                                static_cast<std::uint32_t>(cleaned.size()),
                                                static_cast<std::uint32_t>(text.size())};
        packed_.append(reinterpret_cast<const char*>(head.data()), sizeof head);
        packed_ += cleaned;
        packed_ += text;
    }

    // Calls `each(labelled, cleaned, text)` for every line, in their order.
    template <class Each>
    void replay(Each each) const {
        std::array<std::uint32_t, 3> head{};
        for (std::size_t at = 0; at + sizeof head <= packed_.size();) {
            std::memcpy(head.data(), packed_.data() + at, sizeof head);
            at += sizeof head;
            const std::string_view cleaned(packed_.data() + at, head[1]);
            const std::string_view text(packed_.data() + at + head[1], head[2]);
            at += head[1] + head[2];
            each(head[0] == 1, cleaned, text);
        }
    }

private:
    std::string packed_;
};

// Every number onto the labels of one sheet PDF, its line written as without a sheet. The
// lines wait for the sheet: when it cannot be written, each line that was to go on it says so.
int RunSheet(const Options& o) {
    quorvel::tools::SheetOutput sheet(o);
    if (const quorvel::Done installed = sheet.typefaceInstalled(); !installed.ok()) {
        std::fprintf(stderr, "quorvel-encode: %s\n", installed.message().c_str());
        return 1;
    }
    WaitingLines lines;
    bool allOk = true;
    std::string text;
    std::string cleaned;
    const auto encodeLine = [&](std::string_view number) {
        text.clear();
        const bool labelled = sheet.add(number, text, cleaned);
        lines.add(labelled, cleaned, text);
        allOk &= labelled;
    };
    if (o.numbers.empty()) {
        quorvel::tools::LineSplitter splitter;
        std::vector<char> chunk(1 << 16);
        std::size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
            splitter.feed(std::string_view(chunk.data(), got), encodeLine);
        }
        splitter.finish(encodeLine);
    } else {
        for (std::string_view n : o.numbers) {
            encodeLine(n);
        }
    }
    const bool written = sheet.finish();
    {
        Output out(nullptr);
        lines.replay([&](bool labelled, std::string_view lineCleaned, std::string_view line) {
            out.line([&](std::string& to) {
                if (labelled && !written) {
                    quorvel::tools::AppendFailureLine(to, o.tsv, sheet.failure(), lineCleaned,
                                                      o.digitalLink.has_value());
                } else {
                    to += line;
                }
            });
        });
        out.finish();
    }
    std::fflush(stdout);
    return written && allOk ? 0 : 1;
}

// Each picture of a run allocates and frees the same few buffers (the compressor's state
// above all). By default glibc hands freed memory back to the system at once and faults it in
// again for the next picture, which costs more than drawing a small picture; keep it instead.
void KeepFreedMemoryForTheNextPicture() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

int Run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fwrite(Usage().data(), 1, Usage().size(), stdout);
            return 0;
        }
    }
    const auto parsed = quorvel::tools::ParseArguments(argc, argv);
    if (!parsed.ok()) {
        if (!parsed.message().empty()) {
            std::fprintf(stderr, "%s\n\n", parsed.message().c_str());
        }
        std::fwrite(Usage().data(), 1, Usage().size(), stderr);
        return 2;
    }
    const Options* options = &parsed.value();
    for (const std::string& note : options->notes) {
        std::fprintf(stderr, "quorvel-encode: %s\n", note.c_str());
    }

    if (options->sheet) {
        return RunSheet(*options);
    }

    std::optional<quorvel::tools::PictureOutput> pictures;
    if (options->picture) {
        KeepFreedMemoryForTheNextPicture();
        pictures.emplace(*options->picture, isatty(STDERR_FILENO) == 1);
        if (const quorvel::Done installed = pictures->typefaceInstalled(); !installed.ok()) {
            std::fprintf(stderr, "quorvel-encode: %s\n", installed.message().c_str());
            return 1;
        }
    }
    quorvel::tools::PictureOutput* picturesOrNull = pictures ? &*pictures : nullptr;

    Output out(picturesOrNull);
    bool allOk = true;
    if (options->numbers.empty()) {
        allOk = EncodeStandardInput(*options, out, picturesOrNull);
    } else {
        long line = 0;
        for (std::string_view n : options->numbers) {
            allOk &= EncodeOne(*options, n, ++line, out, picturesOrNull);
        }
    }
    allOk &= out.finish();
    return allOk ? 0 : 1;
}

}  // namespace

// A run the memory cannot hold is told, not aborted.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-encode: %s\n", e.what());
        return 1;
    }
}
