// quorvel-encode --digital-link: each option and the rule a bad value breaks, named in the usage
// error; --tsv's last column; the picture with both codes read back by zbarimg.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <string>

#include "tests/tools/RunEncoder.h"

namespace quorvel {
namespace {

using testing::Encode;
using testing::Outcome;

struct DlCase {
    const char* args;  // after "ean13 5901234123457 --tsv"
    int status;
    const char* says;  // standard output's line, or part of standard error
};

constexpr std::array<DlCase, 13> kCases{{
    {"--digital-link", 0,
     "ok\t&JQRCDU|123457]\t590123412345\t7\t\thttps://id.gs1.org/01/05901234123457\n"},
    {"--digital-link --dl-batch ABC123 --dl-expiry 271231", 0,
     "\thttps://id.gs1.org/01/05901234123457/10/ABC123?17=271231\n"},
    {"--digital-link --dl-serial 'S/1' --dl-best-before 280200 --dl-resolver https://b.example/", 0,
     "\thttps://b.example/01/05901234123457/21/S%2F1?15=280200\n"},
    {"--dl-batch ABC", 2, "quorvel-encode: --dl-batch needs --digital-link"},
    {"--dl-only --picture only.png", 2, "quorvel-encode: --dl-only needs --digital-link"},
    {"--digital-link --dl-batch 123456789012345678901", 2,
     "--dl-batch \"123456789012345678901\" is 21 characters long: at most 20"},
    {"--digital-link --dl-serial 'A B'", 2,
     "--dl-serial \"A B\" holds \" \", which is not in GS1's set of 82 characters"},
    {"--digital-link --dl-expiry 270230", 2,
     "--dl-expiry \"270230\" has no day 30: month 02 has days 00 (the month itself) to 28"},
    {"--digital-link --dl-best-before 2712", 2,
     "--dl-best-before \"2712\" is not six digits YYMMDD"},
    {"--digital-link --dl-resolver http://b.example", 2,
     "--dl-resolver \"http://b.example\" is not an address starting with https://"},
    {"--digital-link --dl-resolver ''", 2, "--dl-resolver needs a value that is not empty"},
    {"--digital-link --dl-expiry", 2, "--dl-expiry needs a value"},
    {"--digital-link --dl-only", 2, "the picture options need --picture FILE"},
}};

TEST(DigitalLinkOptions, EachOptionAndTheRuleABadValueBreaks) {
    for (const DlCase& c : kCases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Encode(std::string("ean13 5901234123457 --tsv ") + c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string& where = c.status == 0 ? r.out : r.err;
        EXPECT_NE(where.find(c.says), std::string::npos) << where;
    }
    // A line that fails keeps the column count: an empty URI at the end.
    const Outcome failed = Encode("ean13 12 --tsv --digital-link");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "error\tEAN 13 bar codes have 12 data digits plus a checksum\t\t\t\t\n");
}

QString Zbar(const QString& file) {
    QProcess zbar;
    zbar.start(ZBARIMG, {"-q", file});
    zbar.waitForFinished(60'000);
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

TEST(DigitalLinkOptions, ThePictureHoldsBothCodesOrTheQrCodeAlone) {
    QTemporaryDir dir;
    const std::string both = dir.filePath("both.png").toStdString();
    const Outcome r = Encode(
        "bookland 9780306406157 --digital-link --dl-batch L7 --verify "
        "--dpi 300 --picture " +
        both);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("exact pictures at 300 dpi"), std::string::npos) << r.err;
    const QString read = Zbar(QString::fromStdString(both));
    EXPECT_TRUE(read.contains("EAN-13:9780306406157")) << read.toStdString();
    EXPECT_TRUE(read.contains("QR-Code:https://id.gs1.org/01/09780306406157/10/L7\n"))
        << read.toStdString();

    const std::string alone = dir.filePath("alone.svg").toStdString();
    const Outcome only =
        Encode("ean8 9638507 --digital-link --dl-only --verify --picture " + alone);
    EXPECT_EQ(only.status, 0) << only.err << only.out;
}

}  // namespace
}  // namespace quorvel
