// The documentation sources' markup: what the writers of manual.md and controls.md rely on,
// above all that a BarString's characters reach the page unchanged.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "docs/generator/Markdown.h"

namespace {

using quorvel::docs::Block;
using quorvel::docs::BlockKind;
using quorvel::docs::InlineHtml;
using quorvel::docs::InlineLinks;
using quorvel::docs::ParseMarkdown;
using quorvel::docs::SourceError;

struct InlineCase {
    std::string_view source;
    std::string_view html;
};

constexpr std::array kInline{
    InlineCase{"press **Make** now", "press <b>Make</b> now"},
    InlineCase{"the *BarString*", "the <i>BarString</i>"},
    // Inside code nothing is markup: the centre guard, the asterisk of a leading 9, quotes.
    InlineCase{"`*HYQDQG|406157] /j.q.a.q.a`", "<code>*HYQDQG|406157] /j.q.a.q.a</code>"},
    InlineCase{"`\"` and `'` and `&`",
               "<code>&quot;</code> and <code>'</code> and <code>&amp;</code>"},
    InlineCase{"a < b & \"c\"", "a &lt; b &amp; &quot;c&quot;"},
    InlineCase{R"(\*not italic\*)", "*not italic*"},
    InlineCase{"see [the manual](EANs.pdf).", "see <a href=\"EANs.pdf\">the manual</a>."},
    InlineCase{"**bold *and italic* too**", "<b>bold <i>and italic</i> too</b>"},
};

// The target comes back unchanged, so the expected HTML can hold the very address written in the
// source.
InlineLinks PlainLinks() {
    InlineLinks links;
    links.href = [](const QString& target) { return std::optional<QString>(target); };
    return links;
}

TEST(Markdown, InlineMarkupBecomesHtml) {
    for (const InlineCase& c : kInline) {
        // Both sides are decoded as UTF-8 before they are compared, so a row may hold characters
        // beyond ASCII.
        EXPECT_EQ(InlineHtml(QString::fromUtf8(c.source), PlainLinks()), QString::fromUtf8(c.html))
            << c.source;
    }
}

TEST(Markdown, UnbalancedMarkupIsAnErrorNotAGuess) {
    // The third source has an end for each mark, but in the wrong order: the italic closes while
    // the bold inside it is still open.
    for (const char* source : {"**never closed", "`never closed", "*a **b* c**", "[text](no end"}) {
        EXPECT_THROW(InlineHtml(QString::fromUtf8(source), PlainLinks()), SourceError) << source;
    }
}

TEST(Markdown, BlocksOfASource) {
    const QString source = QStringLiteral(
        "# The check digit {#check}\n"
        "## What the BarString holds\n"
        "A paragraph\n"
        "on two lines.\n"
        "\n"
        "- first item\n"
        "  goes on\n"
        "- second item\n"
        "\n"
        "| Kind | BarString |\n"
        "|---|---|\n"
        "| EAN-8 | `[BCDE|5670]` |\n"
        "| guard | \\| |\n"
        "\n"
        "@barcode bookland \"978 0 306\" price=90000\n");
    const QList<Block> blocks = ParseMarkdown(source, QStringLiteral("test.md"));
    // Stops the test here on a wrong count, because the lines below index up to blocks[5].
    ASSERT_EQ(blocks.size(), 6);
    // An id in {#...} is taken as written; the next heading has none, so its id is made from its
    // text, in small letters with dashes for blanks.
    EXPECT_EQ(blocks[0].id, QStringLiteral("check"));
    EXPECT_EQ(blocks[1].id, QStringLiteral("what-the-barstring-holds"));
    EXPECT_EQ(blocks[2].text, QStringLiteral("A paragraph on two lines."));
    // The indented line belongs to the item above it and is joined with one blank, as the
    // paragraph's two lines are.
    EXPECT_EQ(blocks[3].items,
              QStringList({QStringLiteral("first item goes on"), QStringLiteral("second item")}));
    ASSERT_EQ(blocks[4].kind, BlockKind::Table);
    // The line of dashes is not a row, and the header is row 0. A pipe inside backticks does not
    // end a cell, nor does an escaped one, which keeps its backslash at this stage.
    EXPECT_EQ(blocks[4].rows,
              QList<QStringList>({{QStringLiteral("Kind"), QStringLiteral("BarString")},
                                  {QStringLiteral("EAN-8"), QStringLiteral("`[BCDE|5670]`")},
                                  {QStringLiteral("guard"), QStringLiteral("\\|")}}));
    // For an @ line `text` is the name without the @ and `items` its arguments: quotes keep "978 0
    // 306" together and are dropped, while price=90000 stays in one piece.
    EXPECT_EQ(blocks[5].text, QStringLiteral("barcode"));
    EXPECT_EQ(blocks[5].items, QStringList({QStringLiteral("bookland"), QStringLiteral("978 0 306"),
                                            QStringLiteral("price=90000")}));
}

TEST(Markdown, ARowWithTooFewCellsNamesItsLine) {
    const QString source = QStringLiteral("| a | b |\n|---|---|\n| 1 |\n");
    try {
        ParseMarkdown(source, QStringLiteral("manual.md"));
        // Without this a parser that accepted the row would pass the test, as the only comparison
        // is in the handler.
        FAIL() << "no error";
    } catch (const SourceError& e) {
        EXPECT_STREQ(e.what(), "manual.md:3: this row has 1 cells, the header 2");
    }
}

}  // namespace
