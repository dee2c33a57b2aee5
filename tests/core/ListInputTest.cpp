#include "core/ListInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Encoding.h"
#include "core/ListRows.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* why;
    std::string bytes;
    TextEncoding encoding;
    char separator;
    std::vector<ListCells> rows;
};

// Every row of the text, with the line it starts on: a row lost, split or numbered wrongly
// would put a code under the wrong article.
const std::vector<ReadCase> kReadCases = {
    {"one number a line, LF",
     "5901234123457\n4006381333931\n",
     TextEncoding::Utf8,
     0,
     {{1, {"5901234123457"}}, {2, {"4006381333931"}}}},
    {"CR LF, empty lines skipped but counted",
     "EAN\r\n\r\n5901234123457\r\n\r\n",
     TextEncoding::Utf8,
     0,
     {{1, {"EAN"}}, {3, {"5901234123457"}}}},
    {"CR alone ends a line, and the last line needs no ending",
     "1\r2\r3",
     TextEncoding::Utf8,
     0,
     {{1, {"1"}}, {2, {"2"}}, {3, {"3"}}}},
    {"a copied spreadsheet range: tabs, a cell left empty",
     "Article\tEAN\tPrice\nShirt\t5901234123457\t\n",
     TextEncoding::Utf8,
     '\t',
     {{1, {"Article", "EAN", "Price"}}, {2, {"Shirt", "5901234123457", ""}}}},
    {"semicolons win over commas inside a text; quotes as RFC 4180",
     "Name;EAN\n\"Shirt; blue, large\";5901234123457\n\"Say \"\"hi\"\"\";4006381333931\n",
     TextEncoding::Utf8,
     ';',
     {{1, {"Name", "EAN"}},
      {2, {"Shirt; blue, large", "5901234123457"}},
      {3, {"Say \"hi\"", "4006381333931"}}}},
    {"a quoted cell spans lines; the next row keeps its own line number",
     "\"two\r\nlines\",5901234123457\n4006381333931,x\n",
     TextEncoding::Utf8,
     ',',
     {{1, {"two\nlines", "5901234123457"}}, {3, {"4006381333931", "x"}}}},
    {"blanks around cells and quotes go; rows of empty cells are skipped",
     " 5901234123457 ; \"a b\" \n;;\n;4006381333931\n",
     TextEncoding::Utf8,
     ';',
     {{1, {"5901234123457", "a b"}}, {3, {"", "4006381333931"}}}},
    {"UTF-8 with its byte order mark",
     "\xEF\xBB\xBF"
     "EAN\n5901234123457\n",
     TextEncoding::Utf8,
     0,
     {{1, {"EAN"}}, {2, {"5901234123457"}}}},
    {"not UTF-8: Windows-1252, its letters as UTF-8 (é, €)",
     "Caf\xE9;5901234123457\n\x80 5;4006381333931\n",
     TextEncoding::Windows1252,
     ';',
     {{1, {"Caf\xC3\xA9", "5901234123457"}}, {2, {"\xE2\x82\xAC 5", "4006381333931"}}}},
    {"UTF-16 as a spreadsheet saves Unicode text",
     "\xFF\xFE"
     "A\0\t\0"
     "1\0\r\0\n\0"
     "2\0"s,
     TextEncoding::Utf16,
     '\t',
     {{1, {"A", "1"}}, {2, {"2"}}}},
    {"a decimal comma in scientific notation is no separator",
     "5,90123E+12\n4006381333931\n",
     TextEncoding::Utf8,
     0,
     {{1, {"5,90123E+12"}}, {2, {"4006381333931"}}}},
    {"nothing but line endings", "\r\n\n\r", TextEncoding::Utf8, 0, {}},
    {"without a separator a NUL stays inside its line",
     "12\0"
     "34\n5\n"s,
     TextEncoding::Utf8,
     0,
     {{1,
       {"12\0"
        "34"s}},
      {2, {"5"}}}},
};

TEST(ListInputTest, ReadsPastesAndFilesRowByRow) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.why);
        const ListText text = ReadListText(c.bytes);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.separator, c.separator);
        ASSERT_EQ(text.rows.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(text.rows[r].line, c.rows[r].line) << "row " << r;
            EXPECT_EQ(text.rows[r].cells, c.rows[r].cells) << "row " << r;
        }
    }
}

TEST(ListInputTest, TheHeaderAndTheColumnChooseTheEntries) {
    const ListText text = ReadListText("Name;EAN\nShirt;5901234123457\nCap\n");
    EXPECT_TRUE(HeaderLikely(text, 1));
    EXPECT_FALSE(HeaderLikely(ReadListText("5901234123457\n"), 0));
    // A row without the column is listed with an empty input, not dropped.
    const std::vector<ListEntry> entries = ListEntries(text, 1, true);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[0].input, "5901234123457");
    EXPECT_EQ(entries[1].line, 3);
    EXPECT_EQ(entries[1].input, "");
    EXPECT_EQ(ListEntries(text, 1, false).size(), 3U);
}

TEST(ListInputTest, ScientificNotationIsRefusedNeverGuessed) {
    struct Case {
        const char* input;
        bool scientific;
    };
    const Case cases[] = {
        {"5.90123E+12", true},  // what a spreadsheet writes for 5901234123457
        {"5,90123E+12", true},  // the same with a decimal comma
        {" 5.9e12 ", true},    {"5E+12", true}, {"5901234123457", false},  {"E+12", false},
        {"5.E+12", false},     {"5.9E", false}, {"ISSN 0317-8471", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InScientificNotation(c.input), c.scientific) << c.input;
    }
    const ListRow row = CheckListEntry(SymbolKind::Ean13, {4, "5.90123E+12"}, {});
    EXPECT_FALSE(row.ok);
    EXPECT_NE(row.status.find("\"5.90123E+12\" is a number in scientific notation"),
              std::string::npos)
        << row.status;
    EXPECT_TRUE(row.encoded.barString.empty());
}

struct SequenceCase {
    const char* why;
    SequenceChoices choices;
    std::vector<std::string> inputs;
    std::string stop;  // the start of the message, or empty
};

// Check digits typed in from a separate computation, not from the encoders.
const std::vector<SequenceCase> kSequenceCases = {
    {"company prefix 5901234, item reference counted",
     {SymbolKind::Ean13, "590123412345", 7, 3, 1},
     {"5901234123457", "5901234123464", "5901234123471"},
     ""},
    {"a first number with its check digit, a step of ten",
     {SymbolKind::Ean13, "5901234-12345-7", 7, 2, 10},
     {"5901234123457", "5901234123556"},
     ""},
    {"the item references run out: the prefix never changes",
     {SymbolKind::Ean13, "590123499998", 7, 5, 1},
     {"5901234999984", "5901234999991"},
     "The item references after the prefix 5901234 run out at 5901234999991: the sequence "
     "stops there, with 2 of 5 numbers"},
    {"Bookland keeps 978 without a prefix asked for",
     {SymbolKind::Bookland, "978999999999", 0, 2, 1},
     {"9789999999991"},
     "The item references after the prefix 978 run out"},
    {"EAN-8 counts in its seven digits",
     {SymbolKind::Ean8, "9638507", 0, 2, 1},
     {"96385074", "96385081"},
     ""},
    {"ISSN, check character X",
     {SymbolKind::Issn, "0317-847", 0, 3, 1},
     {"03178471", "0317848X", "03178498"},
     ""},
};

TEST(ListInputTest, SequencesCountInTheItemReferenceAndStopWhereItRunsOut) {
    for (const SequenceCase& c : kSequenceCases) {
        SCOPED_TRACE(c.why);
        const Outcome<Sequence> made = MakeSequence(c.choices);
        ASSERT_TRUE(made.ok()) << made.message();
        std::vector<std::string> inputs;
        for (const ListEntry& entry : made->entries) {
            inputs.push_back(entry.input);
            EXPECT_EQ(entry.line, static_cast<long>(inputs.size()));
        }
        EXPECT_EQ(inputs, c.inputs);
        EXPECT_TRUE(made->stop.starts_with(c.stop)) << made->stop;
        EXPECT_EQ(made->stop.empty(), c.stop.empty()) << made->stop;
        // Every number made is one its kind accepts.
        for (const ListRow& row : CheckList(c.choices.kind, made->entries, {})) {
            EXPECT_TRUE(row.ok) << row.input << ": " << row.status;
        }
    }
}

TEST(ListInputTest, ASequenceIsRefusedWithItsReason) {
    struct Case {
        SequenceChoices choices;
        std::string message;
    };
    const Case cases[] = {
        {{SymbolKind::Ean13, "590123412345", 0, 0, 1}, "The count must be 1 to 100,000"},
        {{SymbolKind::Ean13, "590123412345", 0, 100001, 1}, "The count must be 1 to 100,000"},
        {{SymbolKind::Ean13, "590123412345", 0, 1, 0}, "The step must be 1 or more"},
        {{SymbolKind::Ean13, "5901234123458", 0, 1, 1}, std::string(messages::kChecksum)},
        {{SymbolKind::Ean13, "590123412345", 12, 1, 1},
         "A prefix of 12 digits leaves no item reference to count in: the number has 12 data "
         "digits"},
    };
    for (const Case& c : cases) {
        const Outcome<Sequence> made = MakeSequence(c.choices);
        EXPECT_FALSE(made.ok());
        EXPECT_EQ(made.message(), c.message);
    }
}

}  // namespace
}  // namespace quorvel
