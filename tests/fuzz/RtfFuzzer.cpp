// The clipboard's RTF writer on arbitrary runs: one to four runs of arbitrary bytes, each with
// an arbitrary typeface name and size. The document must read back with the strict reader of
// RtfReader.h (balanced groups, nothing misplaced) and give back every run's text, typeface
// and size.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Rtf.h"
#include "tests/fuzz/RtfReader.h"

namespace {

using quorvel::RtfRun;

void Require(bool condition, const char* what, const std::string& rtf) {
    if (!condition) {
        std::fprintf(stderr, "RTF property broken: %s\n%s\n", what, rtf.c_str());
        std::abort();
    }
}

// Length of the well-formed UTF-8 sequence at s[i] (RFC 3629), or 0.
std::size_t SequenceAt(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b0 = b(0);
    if (b0 < 0x80)
        return 1;
    std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (n == 0 || b0 < 0xC2 || b0 > 0xF4 || s.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong, surrogate and too-large forms, told by the second byte.
    if ((b0 == 0xE0 && b(1) < 0xA0) || (b0 == 0xED && b(1) > 0x9F) || (b0 == 0xF0 && b(1) < 0x90) ||
        (b0 == 0xF4 && b(1) > 0x8F))
        return 0;
    return n;
}

// The UTF-16 text a reader gets for these bytes: each byte that starts no well-formed sequence
// is U+FFFD, a CR vanishes (it belongs to a line break) and a paragraph separator is a line
// feed, as \par reads.
std::u16string Expected(const std::string& bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceAt(bytes, i);
        char32_t cp = 0xFFFD;
        if (n == 1) {
            cp = static_cast<unsigned char>(bytes[i]);
        } else if (n > 1) {
            cp = static_cast<unsigned char>(bytes[i]) & (0xFF >> (n + 1));
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        i += n == 0 ? 1 : n;
        if (cp == u'\r')
            continue;
        if (cp == 0x2029)
            cp = u'\n';
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// A typeface name is one line of plain text: its entry gives back the name without its line
// breaks, tabs and control characters.
std::u16string ExpectedName(const std::string& family) {
    std::u16string name = Expected(family);
    std::erase_if(name, [](char16_t c) { return c < 0x20 || c == 0x7F || c == 0x2028; });
    return name;
}

double PointsFrom(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeFloatingPoint<double>();
        case 1:
            return in.ConsumeIntegralInRange(-8, 4000) / 4.0;
        case 2:
            return in.ConsumeIntegralInRange(0, 1000) / 1000.0;  // fractions of a point
        default:
            return in.ConsumeIntegralInRange(1, 200);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<RtfRun> runs(in.ConsumeIntegralInRange(1, 4));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].family = in.ConsumeRandomLengthString(40);
        runs[i].points = PointsFrom(in);
        runs[i].text = i + 1 < runs.size() ? in.ConsumeRandomLengthString(size)
                                           : in.ConsumeRemainingBytesAsString();
    }
    const std::string rtf = quorvel::RtfDocument(runs);

    std::string why;
    const auto doc = quorvel::fuzz::ReadRtf(rtf, why);
    Require(doc.has_value(), why.c_str(), rtf);
    Require(doc->runs.size() == runs.size(), "one group per run", rtf);
    std::vector<std::string> families;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RtfRun& run = runs[i];
        const auto known = std::find(families.begin(), families.end(), run.family);
        const auto number = static_cast<int>(known - families.begin());
        if (known == families.end())
            families.push_back(run.family);
        const quorvel::fuzz::ReadRun& read = doc->runs[i];
        Require(read.text == Expected(run.text), "the run's text comes back", rtf);
        Require(read.font == number, "each typeface is named once, in order of use", rtf);
        Require(read.halfPoints >= 1 && read.halfPoints <= 3276, "a size word can use", rtf);
        if (std::isfinite(run.points) && run.points > 0) {
            const double wanted = std::clamp(2 * run.points, 1.0, 3276.0);
            Require(std::abs(read.halfPoints - wanted) <= 0.5, "the run's size", rtf);
        }
    }
    Require(doc->fonts.size() == families.size(), "the font table names each typeface", rtf);
    for (std::size_t f = 0; f < families.size(); ++f)
        Require(doc->fonts[f] == ExpectedName(families[f]), "the typeface's name comes back", rtf);
    return 0;
}
