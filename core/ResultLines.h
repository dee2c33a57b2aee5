#pragma once

#include <string>
#include <string_view>

#include "core/Encoding.h"

// The line of one encoded number as quorvel-encode and the list's TSV write it.
namespace quorvel {

// The line of a bar code: its BarString, or with tsv the columns ok, BarString, DataDigits,
// check digit and cleaned input, and with a GS1 Digital Link URI (non-null) that as the last.
void AppendSuccessLine(std::string& to, bool tsv, const Encoded& encoded, std::string_view cleaned,
                       const std::string* uri = nullptr);
void AppendSuccessLine(std::string& to, bool tsv, const Encoding& result,
                       const std::string* uri = nullptr);

// The line of a failure: "error: " and the message, or with tsv the columns error, message,
// two empty ones and the cleaned input, and an empty one for the URI when `uriColumn`.
void AppendFailureLine(std::string& to, bool tsv, std::string_view message,
                       std::string_view cleaned, bool uriColumn = false);

}  // namespace quorvel
