#pragma once

#include <string>
#include <string_view>

#include "core/Encoding.h"

// The line of one encoded number as quorvel-encode and the list's TSV write it.
namespace quorvel {

// The line of a bar code: its BarString, or with tsv the columns ok, BarString, DataDigits,
// check digit and cleaned input.
void AppendSuccessLine(std::string& to, bool tsv, const Encoded& encoded, std::string_view cleaned);
void AppendSuccessLine(std::string& to, bool tsv, const Encoding& result);

// The line of a failure: "error: " and the message, or with tsv the columns error, message,
// two empty ones and the cleaned input.
void AppendFailureLine(std::string& to, bool tsv, std::string_view message,
                       std::string_view cleaned);

}  // namespace quorvel
