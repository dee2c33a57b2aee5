#include "tests/fuzz/RtfReader.h"

#include <cctype>
#include <cstdint>
#include <string_view>

namespace quorvel::fuzz {

namespace {

// Where the reader stands: the header, inside the font table or one of its entries, the body,
// or a run of the body.
enum class Place { Header, FontTable, FontEntry, Body, Run };

class Reader {
public:
    Reader(std::string_view rtf, std::string& why) : in_(rtf), why_(why) {}

    std::optional<ReadDocument> read() {
        bool ok = in_.starts_with("{\\rtf1") || fail("the document does not open with {\\rtf1");
        while (ok && at_ < in_.size())
            ok = ended_ ? fail("bytes after the document's closing brace") : step();
        ok = ok && (ended_ || fail("groups left open at the end"));
        return ok ? std::optional(doc_) : std::nullopt;
    }

private:
    std::string_view in_;
    std::string& why_;
    std::size_t at_ = 0;
    ReadDocument doc_;
    std::vector<Place> groups_;  // the place of each open group, outermost first
    bool ended_ = false;
    bool fontTableSeen_ = false;
    bool fontTableNamed_ = false;
    bool entryEnded_ = false;
    int skipFallback_ = 0;  // characters still to skip after a \u

    bool fail(const char* reason) {
        why_ = std::string(reason) + " at byte " + std::to_string(at_);
        return false;
    }
    Place place() const { return groups_.back(); }

    bool step() {
        const char c = in_[at_];
        if (c == '{')
            return open();
        if (c == '}')
            return close();
        if (c == '\\')
            return control();
        ++at_;
        // Line breaks in the stream are not text.
        if (c == '\n' || c == '\r')
            return true;
        if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20)
            return fail("a raw byte that RTF wants escaped");
        return text(static_cast<char16_t>(c));
    }

    bool open() {
        ++at_;
        if (skipFallback_ > 0)
            return fail("a group where \\u's fallback character belongs");
        if (groups_.empty()) {
            groups_.push_back(Place::Header);
            return true;
        }
        switch (place()) {
            case Place::Header:
                // Only the font table opens a group inside the header.
                groups_.push_back(Place::FontTable);
                return true;
            case Place::FontTable:
                if (!fontTableNamed_)
                    return fail("a font table without \\fonttbl");
                doc_.fonts.emplace_back();
                groups_.push_back(Place::FontEntry);
                return true;
            case Place::Body:
                doc_.runs.emplace_back();
                groups_.push_back(Place::Run);
                return true;
            default:
                return fail("a group nested where none belongs");
        }
    }

    bool close() {
        ++at_;
        if (groups_.empty())
            return fail("a brace closes a group that is not open");
        if (skipFallback_ > 0)
            return fail("\\u without its fallback character");
        const Place closed = place();
        groups_.pop_back();
        if (closed == Place::FontEntry && !entryEnded_)
            return fail("a font name without its ';'");
        entryEnded_ = false;
        if (closed == Place::FontTable) {
            fontTableSeen_ = true;
            groups_.back() = Place::Body;
        }
        if (groups_.empty())
            ended_ = true;
        return true;
    }

    bool control() {
        ++at_;
        if (at_ >= in_.size())
            return fail("a backslash at the end");
        const char c = in_[at_];
        if (c == '\\' || c == '{' || c == '}') {
            ++at_;
            return text(static_cast<char16_t>(c), true);
        }
        if (c == '\'') {
            if (at_ + 2 >= in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[at_ + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(in_[at_ + 2])))
                return fail("\\' without two hex digits");
            const int value = std::stoi(std::string(in_.substr(at_ + 1, 2)), nullptr, 16);
            at_ += 3;
            if (value >= 0x80)
                return fail("a code page byte the writer never writes");
            return text(static_cast<char16_t>(value), true);
        }
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return fail("an unknown control symbol");
        std::size_t end = at_;
        while (end < in_.size() && std::isalpha(static_cast<unsigned char>(in_[end])))
            ++end;
        const std::string_view word = in_.substr(at_, end - at_);
        std::optional<long> param;
        std::size_t digitsFrom = end;
        if (end < in_.size() && in_[end] == '-')
            ++end;
        std::size_t digitsAt = end;
        while (end < in_.size() && std::isdigit(static_cast<unsigned char>(in_[end])))
            ++end;
        if (end > digitsAt) {
            if (end - digitsAt > 6)
                return fail("a number too long for a control word");
            param = std::stol(std::string(in_.substr(digitsFrom, end - digitsFrom)));
        } else if (digitsAt != digitsFrom) {
            return fail("a minus sign without a number");
        }
        // A space delimits a control word and belongs to it.
        if (end < in_.size() && in_[end] == ' ')
            ++end;
        at_ = end;
        if (skipFallback_ > 0)
            return fail("a control word where \\u's fallback character belongs");
        return controlWord(word, param);
    }

    bool controlWord(std::string_view word, std::optional<long> param) {
        if (groups_.empty())
            return fail("a control word outside the document");
        const Place p = place();
        if (p == Place::Header && !fontTableSeen_) {
            if (word == "rtf" || word == "ansi" || word == "ansicpg" || word == "uc" ||
                word == "deff")
                return word != "uc" || param == 1 || fail("\\uc other than 1");
        }
        if (p == Place::FontTable && word == "fonttbl" && !fontTableNamed_) {
            fontTableNamed_ = true;
            return true;
        }
        if (p == Place::FontEntry && (word == "f" || word == "fnil")) {
            if (word == "f" && param != long(doc_.fonts.size()) - 1)
                return fail("font numbers out of order");
            return true;
        }
        if (p == Place::Body && (word == "pard" || word == "plain" || word == "par"))
            return true;
        if (p == Place::Run) {
            ReadRun& run = doc_.runs.back();
            if (word == "f" && param && *param >= 0 && *param < long(doc_.fonts.size()) &&
                run.text.empty()) {
                run.font = int(*param);
                return true;
            }
            if (word == "fs" && param && *param > 0 && run.text.empty()) {
                run.halfPoints = int(*param);
                return true;
            }
            if (word == "par")
                return text(u'\n');
            if (word == "line")
                return text(u'\u2028');
            if (word == "tab")
                return text(u'\t');
        }
        if (word == "u" && (p == Place::Run || p == Place::FontEntry)) {
            if (!param || *param < -32768 || *param > 32767)
                return fail("\\u without a signed 16-bit number");
            if (!text(static_cast<char16_t>(static_cast<std::uint16_t>(*param)), true))
                return false;
            skipFallback_ = 1;
            return true;
        }
        return fail("a control word out of place");
    }

    // `escaped`: written as an escape, so never the ';' that ends a font name.
    bool text(char16_t c, bool escaped = false) {
        if (skipFallback_ > 0) {
            --skipFallback_;
            return true;
        }
        switch (place()) {
            case Place::Run:
                doc_.runs.back().text += c;
                return true;
            case Place::FontEntry:
                if (entryEnded_)
                    return fail("text after a font name's ';'");
                if (c == u';' && !escaped) {
                    entryEnded_ = true;
                    return true;
                }
                doc_.fonts.back() += c;
                return true;
            default:
                return fail("text outside a run");
        }
    }
};

}  // namespace

std::optional<ReadDocument> ReadRtf(const std::string& rtf, std::string& why) {
    return Reader(rtf, why).read();
}

}  // namespace quorvel::fuzz
