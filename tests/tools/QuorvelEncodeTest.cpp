// quorvel-encode as a user runs it: a process with arguments, standard input and exit codes.
#include <gtest/gtest.h>

#include "tests/tools/RunEncoder.h"

namespace {

using quorvel::testing::Encode;
using quorvel::testing::Outcome;

TEST(QuorvelEncode, ArgumentsInOrder) {
    const Outcome r = Encode("ean8 1234567 96385074");
    EXPECT_EQ(r.out, "[BCDE|5670]\n[JGDI|5074]\n");
    EXPECT_EQ(r.status, 0);
}

TEST(QuorvelEncode, AnyFailureMakesExitStatusOne) {
    const Outcome r = Encode("ean13 5901234123457 5901234123458");
    EXPECT_EQ(r.out, "&JQRCDU|123457]\nerror: The checksum you entered is not correct\n");
    EXPECT_EQ(r.status, 1);
}

TEST(QuorvelEncode, BooklandPriceChoices) {
    EXPECT_EQ(Encode("bookland 0-306-40615-2").out, "*HYQDQG|406157] /j.q.a.q.a\n");
    EXPECT_EQ(Encode("bookland --price 51595 030640615X").out, "*HYQDQG|406157] /f.b.v.z.f\n");
    EXPECT_EQ(Encode("bookland --no-price 9780306406157").out, "*HYQDQG|406157]\n");
    EXPECT_EQ(Encode("bookland --price 9000 9780306406157").out,
              "error: The price field must be 5 digits long\n");
}

// CR before LF belongs to the line ending; a last line without LF still counts; an empty
// line is an input of its own and gets its own output line.
TEST(QuorvelEncode, StandardInputLines) {
    const Outcome r = Encode("ean13", "590123412345\r\n\n012345678901");
    EXPECT_EQ(r.out,
              "&JQRCDU|123457]\n"
              "error: EAN 13 bar codes have 12 data digits plus a checksum\n"
              "!BCDEFG|789012]\n");
    EXPECT_EQ(r.status, 1);
}

// A CR ends a line only together with its LF; a last line's CR belongs to its ending as well.
TEST(QuorvelEncode, ACarriageReturnOnTheLastLineIsPartOfItsEnding) {
    for (const char* input : {"1234567\r", "1234567\r\n", "96385074\r\n1234567\r"}) {
        const Outcome r = Encode("ean8", input);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - 12), "[BCDE|5670]\n") << r.out;
    }
}

TEST(QuorvelEncode, TsvColumns) {
    const Outcome r = Encode("bookland --tsv", "0-306-40615-2\r\nISBN 123\n");
    EXPECT_EQ(r.out,
              "ok\t*HYQDQG|406157] /j.q.a.q.a\t978030640615 90000\t7\t0306406152\n"
              "error\tThe ISBN number must be 9, 10, or 13 digits long\t\t\t123\n");
    EXPECT_EQ(Encode("ean8 --tsv 1234567").out, "ok\t[BCDE|5670]\t1234567\t0\t\n");
}

TEST(QuorvelEncode, UsageErrors) {
    for (const char* args : {"", "upc 123", "ean8 --price 90000 1234567", "bookland --price",
                             "bookland --bogus 1", "bookland --price 1 --no-price 2"}) {
        const Outcome r = Encode(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_NE(r.err.find("usage: quorvel-encode"), std::string::npos) << args;
    }
    const Outcome help = Encode("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quorvel-encode"), std::string::npos);
}

}  // namespace
