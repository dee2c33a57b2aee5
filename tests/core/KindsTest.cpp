#include "core/Kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Encode.h"

// The table of kinds against the places that name the kinds without reading it: the main
// window's switches, the manual page, the bash completion and the README's table. A kind added
// to the table and forgotten in one of them fails here, naming the file.
namespace quorvel {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path << " is missing";
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(std::string_view separator) {
    std::string words;
    for (const Kind& kind : Kinds()) {
        words += words.empty() ? "" : separator;
        words += kind.word;
    }
    return words;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string WithoutBackticks(std::string text) {
    std::erase(text, '`');
    return text;
}

TEST(KindsTest, RowsAreInKindOrderAndFoundByTheirWord) {
    for (std::size_t i = 0; i < Kinds().size(); ++i) {
        const Kind& kind = Kinds()[i];
        EXPECT_EQ(static_cast<std::size_t>(kind.kind), i) << kind.word;
        EXPECT_EQ(FindKind(kind.word), &kind) << kind.word;
        EXPECT_EQ(&KindOf(kind.kind), &kind) << kind.word;
    }
    EXPECT_EQ(FindKind("EAN8"), nullptr) << "the words are lower case, as typed";
    EXPECT_EQ(FindKind("upc"), nullptr);
}

// Each kind's row dispatches to its own encoder: the same digits give different symbols.
TEST(KindsTest, EachRowEncodesItsOwnKind) {
    struct Case {
        SymbolKind kind;
        std::string_view text;
        std::string_view barString;
        std::string_view cleaned;
    };
    const std::array<Case, 5> cases{{
        {SymbolKind::Ean8, "1234567", "[BCDE|5670]", ""},
        {SymbolKind::Ean13, "978030640615", "*HYQDQG|406157]", ""},
        {SymbolKind::Bookland, "0-306-40615-2", "*HYQDQG|406157] /j.q.a.q.a", "0306406152"},
        {SymbolKind::Issn, "0317-8471", "*HXQDRH|847001]", "03178471"},
        {SymbolKind::Ismn, "M-2600-0043-8", "*HZQCWA|000438]", "9790260000438"},
    }};
    for (const Case& c : cases) {
        const Encoding r = Encode(c.kind, c.text, EncodeOptions{});
        ASSERT_TRUE(r.ok()) << KindOf(c.kind).word << ": " << r.message();
        EXPECT_EQ(r->barString, c.barString) << KindOf(c.kind).word;
        EXPECT_EQ(r.cleaned, c.cleaned) << KindOf(c.kind).word;
        EXPECT_EQ(r.cleaned.empty(), KindOf(c.kind).cleaned.empty())
            << KindOf(c.kind).word << ": the table says whether the kind cleans its number";
    }
}

TEST(KindsTest, TheMainWindowOffersTheKindsWithAWindowName) {
    const std::string form = ReadSource("ui/MainWindow.ui");
    for (const Kind& kind : Kinds()) {
        const bool offered =
            form.find("<string>" + std::string(kind.windowName) + "</string>") != std::string::npos;
        EXPECT_EQ(offered, !kind.windowName.empty()) << kind.word;
    }
}

TEST(KindsTest, TheManualPageNamesEveryKind) {
    const std::string page = ReadSource("docs/man/quorvel-encode.1");
    EXPECT_NE(page.find("\n.BR " + Joined(" | ") + "\n"), std::string::npos)
        << "the synopsis lists the kinds in the table's order";
    for (const Kind& kind : Kinds()) {
        EXPECT_NE(page.find("\n.TP\n.B " + std::string(kind.word) + "\n"), std::string::npos)
            << kind.word << " has its paragraph";
        for (std::string_view option : kind.options) {
            if (option.empty()) {
                continue;
            }
            std::string escaped;
            for (const char c : option) {
                escaped += c == '-' ? "\\-" : std::string(1, c);
            }
            EXPECT_NE(page.find(escaped), std::string::npos) << option;
        }
    }
}

TEST(KindsTest, TheCompletionOffersEveryKind) {
    const std::string completion = ReadSource("packaging/completion/quorvel-encode");
    EXPECT_NE(completion.find("\n_quorvel_encode_kinds=\"" + Joined(" ") + "\"\n"),
              std::string::npos);
}

// The README's table of kinds: one row a kind, in order, with what it takes and its options.
TEST(KindsTest, TheReadmeTableIsTheTable) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(ReadSource("README.md"))) {
        if (!line.starts_with("| `")) {
            continue;
        }
        std::vector<std::string> cells;
        std::string cell;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|' && line[i - 1] != '\\') {
                cells.push_back(Trimmed(cell));
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        if (cells.size() == 4 && FindKind(WithoutBackticks(cells[0])) != nullptr) {
            rows.push_back(cells);
        }
    }
    ASSERT_EQ(rows.size(), Kinds().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Kind& kind = Kinds()[i];
        EXPECT_EQ(rows[i][0], "`" + std::string(kind.word) + "`");
        EXPECT_EQ(WithoutBackticks(rows[i][1]), kind.accepts) << kind.word;
        for (std::string_view option : kind.options) {
            EXPECT_NE(rows[i][2].find(option), std::string::npos) << kind.word << " " << option;
        }
    }
}

}  // namespace
}  // namespace quorvel
