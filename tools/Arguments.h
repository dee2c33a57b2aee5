#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DigitalLink.h"
#include "core/Encode.h"
#include "core/Outcome.h"
#include "picture/SheetPdf.h"
#include "tools/PictureOutput.h"

// quorvel-encode's command line: the kind, the options and the numbers.
namespace quorvel::tools {

struct Options {
    SymbolKind kind = SymbolKind::Ean8;
    bool priceOn = true;
    std::string price;
    std::string addOn;           // ean13
    std::string variant = "00";  // issn
    std::string issue;           // issn
    // The options as the encoders take them; valid while these Options live.
    EncodeOptions encodeOptions() const {
        EncodeOptions e;
        e.priceOn = priceOn;
        e.price = price;
        e.addOn = addOn;
        e.variant = variant;
        e.issue = issue;
        return e;
    }
    bool tsv = false;
    // --digital-link: the URI of each number, as --tsv's last column and in its picture's QR
    // code.
    std::optional<DigitalLinkData> digitalLink;
    std::optional<PictureChoices> picture;
    // A label sheet instead of a picture a number: the PDF is picture->nameTemplate.
    std::optional<SheetChoices> sheet;
    long copies = 1;  // labels a number
    std::vector<std::string_view> numbers;
    // What the user should know before the run: a size outside the GS1 range, the module an
    // exact picture uses.
    std::vector<std::string> notes;
};

// The options, or why the arguments are unusable, naming the option and what it takes; the
// message is empty when only the usage text applies.
Outcome<Options> ParseArguments(int argc, char** argv);

}  // namespace quorvel::tools
