// quorvel-encode: the encoders for scripts and mail merges, one BarString per number.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bookland.h"
#include "core/Encode.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quorvel-encode ean8|ean13|bookland [--price TEXT | --no-price] [--tsv] [NUMBER ...]\n"
    "\n"
    "Prints the BarString of each NUMBER, or of each line of standard input when no NUMBER\n"
    "is given. Bookland adds the price add-on 90000 unless --price or --no-price says otherwise.\n"
    "\n"
    "  --price TEXT  the five-digit price add-on (bookland only)\n"
    "  --no-price    no price add-on (bookland only)\n"
    "  --tsv         ok|error, BarString or message, DataDigits, check digit, cleaned input\n"
    "  --help        this text\n"
    "\n"
    "Exit status: 0 when every number encoded, 1 when any failed, 2 for a usage error.\n";

using quorvel::SymbolKind;

struct Options {
    SymbolKind kind = SymbolKind::Ean8;
    bool priceOn = true;
    std::string price{quorvel::kDefaultPrice};
    bool tsv = false;
    std::vector<std::string_view> numbers;
};

std::optional<SymbolKind> ParseKind(std::string_view s) {
    if (s == "ean8")
        return SymbolKind::Ean8;
    if (s == "ean13")
        return SymbolKind::Ean13;
    if (s == "bookland")
        return SymbolKind::Bookland;
    return std::nullopt;
}

// Returns the options, or nullopt after printing why the arguments are unusable.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options o;
    if (argc < 2)
        return std::nullopt;
    const auto kind = ParseKind(argv[1]);
    if (!kind)
        return std::nullopt;
    o.kind = *kind;
    bool priceGiven = false;
    bool noPrice = false;
    bool onlyNumbers = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (onlyNumbers || a.empty() || a[0] != '-' || a == "-") {
            o.numbers.push_back(a);
        } else if (a == "--") {
            onlyNumbers = true;
        } else if (a == "--tsv") {
            o.tsv = true;
        } else if (a == "--no-price") {
            noPrice = true;
        } else if (a == "--price" && i + 1 < argc) {
            priceGiven = true;
            o.price = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if ((priceGiven || noPrice) && o.kind != SymbolKind::Bookland)
        return std::nullopt;
    if (priceGiven && noPrice)
        return std::nullopt;
    o.priceOn = !noPrice;
    return o;
}

// Output goes through one large buffer: a million lines must not cost a million writes.
class Output {
public:
    Output() { buffer_.reserve(kFlushAt + 256); }
    ~Output() { Flush(); }
    void Add(std::string_view s) {
        buffer_.append(s);
        if (buffer_.size() >= kFlushAt)
            Flush();
    }
    void Add(char c) { buffer_ += c; }
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::string buffer_;
};

// Encodes one number and writes its line; returns whether it encoded.
bool EncodeOne(const Options& o, std::string_view number, Output& out) {
    const quorvel::EncodeResult r = quorvel::Encode(o.kind, number, o.priceOn, o.price);
    if (!o.tsv) {
        if (r.ok()) {
            out.Add(r.encoded->barString);
        } else {
            out.Add("error: ");
            out.Add(r.message);
        }
    } else if (r.ok()) {
        out.Add("ok\t");
        out.Add(r.encoded->barString);
        out.Add('\t');
        out.Add(r.encoded->dataDigits);
        out.Add('\t');
        out.Add(static_cast<char>('0' + r.encoded->checkDigit));
        out.Add('\t');
        out.Add(r.cleanedInput);
    } else {
        out.Add("error\t");
        out.Add(r.message);
        out.Add("\t\t\t");
        out.Add(r.cleanedInput);
    }
    out.Add('\n');
    return r.ok();
}

// One number per line; LF ends a line and a CR right before it belongs to the ending.
bool EncodeStandardInput(const Options& o, Output& out) {
    bool allOk = true;
    std::string line;
    std::vector<char> chunk(1 << 16);
    std::size_t got;
    bool pending = false;  // a line has been started but not ended
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
        std::string_view rest(chunk.data(), got);
        for (std::size_t lf; (lf = rest.find('\n')) != std::string_view::npos;) {
            line.append(rest.substr(0, lf));
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            allOk &= EncodeOne(o, line, out);
            line.clear();
            rest.remove_prefix(lf + 1);
        }
        line.append(rest);
        pending = !line.empty();
    }
    if (pending) {
        // The last line's CR belongs to its ending too, with or without the line feed.
        if (line.back() == '\r')
            line.pop_back();
        allOk &= EncodeOne(o, line, out);
    }
    return allOk;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
    }
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
        return 2;
    }

    Output out;
    bool allOk = true;
    if (options->numbers.empty()) {
        allOk = EncodeStandardInput(*options, out);
    } else {
        for (std::string_view n : options->numbers)
            allOk &= EncodeOne(*options, n, out);
    }
    out.Flush();
    return allOk ? 0 : 1;
}
