#include "core/ResultLines.h"

namespace quorvel {

void AppendSuccessLine(std::string& to, bool tsv, const Encoded& encoded,
                       std::string_view cleaned, const std::string* uri) {
    if (!tsv) {
        to += encoded.barString;
    } else {
        to += "ok\t";
        to += encoded.barString;
        to += '\t';
        to += encoded.dataDigits;
        to += '\t';
        to += static_cast<char>('0' + encoded.checkDigit);
        to += '\t';
        to += cleaned;
        if (uri != nullptr) {
            to += '\t';
            to += *uri;
        }
    }
    to += '\n';
}

void AppendSuccessLine(std::string& to, bool tsv, const Encoding& result,
                       const std::string* uri) {
    AppendSuccessLine(to, tsv, result.value(), result.cleaned, uri);
}

void AppendFailureLine(std::string& to, bool tsv, std::string_view message,
                       std::string_view cleaned, bool uriColumn) {
    if (tsv) {
        to += "error\t";
        to += message;
        to += "\t\t\t";
        to += cleaned;
        if (uriColumn) {
            to += '\t';
        }
    } else {
        to += "error: ";
        to += message;
    }
    to += '\n';
}

}  // namespace quorvel
