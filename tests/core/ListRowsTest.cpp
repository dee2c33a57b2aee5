#include "core/ListRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Encoding.h"
#include "core/PictureNames.h"

namespace quorvel {
namespace {

std::vector<ListRow> Checked(SymbolKind kind, const std::vector<std::string>& inputs) {
    std::vector<ListEntry> entries;
    for (const std::string& input : inputs) {
        entries.push_back({static_cast<long>(entries.size()) + 1, input});
    }
    return CheckList(kind, entries, {});
}

TEST(ListRowsTest, EachRowHasTheEncodersMessageAndDuplicatesPointToTheFirst) {
    const std::vector<ListRow> rows = Checked(
        SymbolKind::Ean13, {"5901234123457", "590123412345", "5901234123458", "", "4006381333931"});
    struct Expected {
        bool ok;
        std::string status;
        std::string number;
        long duplicateOf;
    };
    const Expected expected[] = {
        {true, "ok", "5901234123457", 0},
        // Typed without its check digit it is the same code as row 1.
        {true, "ok", "5901234123457", 1},
        {false, std::string(messages::kChecksum), "5901234123458", 0},
        {false, std::string(messages::kEan13Length), "", 0},
        {true, "ok", "4006381333931", 0},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].input);
        EXPECT_EQ(rows[i].ok, expected[i].ok);
        EXPECT_EQ(rows[i].status, expected[i].status);
        EXPECT_EQ(rows[i].number, expected[i].number);
        EXPECT_EQ(rows[i].duplicateOf, expected[i].duplicateOf);
    }
    const ListCounts counts = CountList(rows);
    EXPECT_EQ(counts.ok, 3);
    EXPECT_EQ(counts.errors, 2);
    EXPECT_EQ(counts.duplicates, 1);
}

TEST(ListRowsTest, CleaningKindsAreComparedByTheirCleanedNumber) {
    const std::vector<ListRow> rows =
        Checked(SymbolKind::Bookland, {"978-0-306-40615-7", "ISBN 9780306406157", "0-306-40615-2"});
    EXPECT_EQ(rows[0].number, "9780306406157");
    EXPECT_EQ(rows[1].duplicateOf, 1);
    EXPECT_TRUE(rows[2].ok);
}

// {data} in a picture's name is what the command line puts there: the number as typed, or the
// cleaned number of a kind that cleans its input; never the check digit the encoder added.
TEST(ListRowsTest, APicturesDataIsTheNumberAsTypedOrCleaned) {
    struct Case {
        SymbolKind kind;
        std::string input;
        std::string data;
    };
    const Case cases[] = {
        {SymbolKind::Ean13, "590123412345", "590123412345"},
        {SymbolKind::Ean13, "5901234123457", "5901234123457"},
        {SymbolKind::Ean8, "9638507", "9638507"},
        {SymbolKind::Bookland, "0-306-40615-2", "0306406152"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ListRow row = CheckListEntry(c.kind, {1, c.input}, {});
        ASSERT_TRUE(row.ok) << row.status;
        EXPECT_EQ(PictureData(c.kind, row.input, row.cleaned), c.data);
    }
}

TEST(ListRowsTest, TheTextsHoldOneCodeARowAndTheTsvHasTheCommandLinesColumns) {
    const std::vector<ListRow> rows =
        Checked(SymbolKind::Ean13, {"5901234123457", "5901234123458", "4006381333931"});
    const std::string& first = rows[0].encoded.barString;
    const std::string& third = rows[2].encoded.barString;
    EXPECT_EQ(ListBarStrings(rows), first + "\n" + third + "\n");
    EXPECT_EQ(ListTsv(rows), "ok\t" + first + "\t590123412345\t7\t\n" +
                                 "error\tThe checksum you entered is not correct\t\t\t\n" + "ok\t" +
                                 third + "\t400638133393\t1\t\n");

    const std::string html = ListHtml(rows, "Quorvel <D>", 40);
    std::size_t tableRows = 0;
    for (std::size_t at = 0; (at = html.find("<tr>", at)) != std::string::npos; ++at) {
        ++tableRows;
    }
    EXPECT_EQ(tableRows, 2U);
    EXPECT_NE(html.find("font-family:'Quorvel &lt;D&gt;'; font-size:40pt"), std::string::npos);
    EXPECT_NE(html.find("<td>5901234123457</td>"), std::string::npos);

    const std::string rtf = ListRtf(rows, "Quorvel D", 40);
    std::size_t rtfRows = 0;
    for (std::size_t at = 0; (at = rtf.find("\\row", at)) != std::string::npos; ++at) {
        ++rtfRows;
    }
    EXPECT_EQ(rtfRows, 2U);
    EXPECT_NE(rtf.find("\\fs80 "), std::string::npos);
    EXPECT_NE(rtf.find("5901234123457}\\cell"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
