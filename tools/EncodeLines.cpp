#include "tools/EncodeLines.h"

namespace quorvel::tools {

void AppendSuccessLine(std::string& to, bool tsv, const Encoding& r, const std::string* uri) {
    if (!tsv) {
        to += r->barString;
    } else {
        to += "ok\t";
        to += r->barString;
        to += '\t';
        to += r->dataDigits;
        to += '\t';
        to += static_cast<char>('0' + r->checkDigit);
        to += '\t';
        to += r.cleaned;
        if (uri != nullptr) {
            to += '\t';
            to += *uri;
        }
    }
    to += '\n';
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

}  // namespace quorvel::tools
