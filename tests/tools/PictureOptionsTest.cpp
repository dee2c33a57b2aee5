// quorvel-encode's pictures: each option and its bad values, the name template and its
// refusals, a batch's files and exit status, and pictures identical to the export dialog's
// for the same choices.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <string>

#include "core/BarFont.h"
#include "core/Encode.h"
#include "picture/Drawing.h"
#include "picture/PictureWriter.h"
#include "tests/support/Scan.h"
#include "tests/tools/RunEncoder.h"

namespace quorvel {
namespace {

using testing::Encode;
using testing::Outcome;

class PictureOptionsTest : public ::testing::Test {
protected:
    // `@` in the arguments stands for the scratch folder.
    std::string withFolder(std::string args) const {
        for (std::size_t at; (at = args.find('@')) != std::string::npos;) {
            args.replace(at, 1, dir.path().toStdString());
        }
        return args;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files(const QString& folder = {}) const {
        return QDir(dir.filePath(folder)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
};

struct OptionCase {
    const char* args;  // after "ean13 5901234123457"
    int status;
    const char* file;  // the picture that must appear, if any
    const char* why;
};

constexpr std::array<OptionCase, 25> kOptionCases{{
    {"--picture @/a.png", 0, "a.png", "the window's first-run choices"},
    {"--picture @/a.PNG", 0, "a.PNG", "the extension in any letter case"},
    {"--picture @/a.jpeg", 2, nullptr, "not one of the extensions"},
    {"--picture @/a.txt", 2, nullptr, "no picture type"},
    {"--picture @/a", 2, nullptr, "no extension"},
    {"--picture", 2, nullptr, "no file name"},
    {"--picture @/a.png --dpi 300", 0, "a.png", ""},
    {"--dpi 1200 --picture @/a.png", 0, "a.png", "options in any order"},
    {"--picture @/a.png --dpi 450", 2, nullptr, "not a resolution of the export"},
    {"--picture @/a.png --dpi", 2, nullptr, "no value"},
    {"--picture @/a.png --height a", 0, "a.png", ""},
    {"--picture @/a.png --height E", 0, "a.png", "either letter case"},
    {"--picture @/a.png --height f", 2, nullptr, "no such bar height"},
    {"--picture @/a.png --height de", 2, nullptr, "one letter only"},
    {"--picture @/a.png --plain", 0, "a.png", ""},
    {"--picture @/a.png --size 1", 0, "a.png", "the smallest size"},
    {"--picture @/a.png --size 0", 2, nullptr, ""},
    {"--picture @/a.png --size -40", 2, nullptr, ""},
    {"--picture @/a.png --size +40", 2, nullptr, "digits only"},
    {"--picture @/a.png --size 40pt", 2, nullptr, ""},
    {"--picture @/a.png --size 1001", 2, nullptr, "above the largest size"},
    {"--picture @/a.png --size 1000", 1, nullptr,
     "allowed, but too large a picture: the line fails"},
    {"--dpi 300", 2, nullptr, "a picture option without --picture"},
    {"--plain", 2, nullptr, "the same"},
    {"--picture @/a.png 400638133393", 2, nullptr, "two numbers for one file name"},
}};

TEST_F(PictureOptionsTest, EachOptionAndItsBadValues) {
    for (const OptionCase& c : kOptionCases) {
        SCOPED_TRACE(std::string(c.args) + ": " + c.why);
        const Outcome r = Encode("ean13 5901234123457 " + withFolder(c.args));
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 2) {
            EXPECT_TRUE(r.out.empty());
            EXPECT_NE(r.err.find("usage: quorvel-encode"), std::string::npos);
        } else if (c.status == 1) {
            EXPECT_EQ(r.out, "error: Cannot make a picture at point size 1000.\n");
        } else {
            EXPECT_EQ(r.out, "&JQRCDU|123457]\n");
        }
        EXPECT_EQ(files(), c.file ? QStringList{c.file} : QStringList{});
        for (const QString& file : files()) {
            QFile::remove(path(file));
        }
    }
}

struct ExactOptionCase {
    const char* args;  // after "ean13 5901234123457 --picture @/a.png"
    int status;
    const char* says;  // on standard error
    const char* why;
};

constexpr std::array<ExactOptionCase, 19> kExactOptionCases{{
    {"--exact --dpi 203", 0, "exact pictures at 203 dpi: X 0.375 mm (114 %, 3 dots)",
     "any resolution from 100 to 4800, and the module it gives"},
    {"--exact --dpi 4800", 0, "X 0.328 mm (99 %, 62 dots)", "the highest"},
    {"--exact --dpi 4801", 2, "--dpi takes 300, 600, 900 or 1200, or with --exact", ""},
    {"--exact --dpi 99", 2, "any resolution from 100 to 4800", ""},
    {"--dpi 203", 2, "--dpi takes 300, 600, 900 or 1200", "not exact: the export's four"},
    {"--magnification 150", 0, "X 0.508 mm (154 %, 12 dots)", "a size makes the picture exact"},
    {"--magnification 70", 0, "warning: 70 % is outside the GS1 range of 80 to 200 %",
     "allowed, with a warning"},
    {"--magnification 5", 2, "--magnification takes a percentage from 10 to 1000", ""},
    {"--magnification 1e2", 2, "--magnification takes", "digits and a point only"},
    {"--x-dim 0.33", 0, "X 0.339 mm (103 %, 8 dots)", ""},
    {"--x-dim 0.33 --magnification 100", 2, "--magnification and --x-dim both set the size", ""},
    {"--x-dim -1", 2, "--x-dim takes millimetres", ""},
    {"--bwr 1", 0, "exact pictures at 600 dpi", "whole dots"},
    {"--bwr 20um", 0, "exact pictures at 600 dpi", "a length in micrometres"},
    {"--bwr 8", 2, "--bwr leaves no bar: the module is 8 dots at 600 dpi", "as wide as the module"},
    {"--bwr 2mil", 2, "--bwr takes whole dots", "no such unit"},
    {"--light-margins --verify", 0, "exact pictures at 600 dpi", ""},
    {"--verify", 0, "", "a picture in the typeface, checked"},
    {"--exact --dpi 300 --magnification 80", 0,
     "X 0.339 mm (103 %, 4 dots); 80 % is not reachable at 300 dpi: 3 dots are 0.254 mm (77 %)",
     "the nearest whole-dot module inside the range, said so"},
}};

TEST_F(PictureOptionsTest, ExactPictureOptionsAndTheirBadValues) {
    for (const ExactOptionCase& c : kExactOptionCases) {
        SCOPED_TRACE(std::string(c.args) + ": " + c.why);
        const Outcome r =
            Encode("ean13 5901234123457 " + withFolder("--picture @/a.png ") + c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, c.status == 0 ? "&JQRCDU|123457]\n" : "");
        EXPECT_EQ(files(), c.status == 0 ? QStringList{"a.png"} : QStringList{});
        QFile::remove(path("a.png"));
    }
    // The picture options need --picture.
    for (const char* alone : {"--exact", "--verify", "--bwr 1"}) {
        const Outcome r = Encode(std::string("ean13 5901234123457 ") + alone);
        EXPECT_EQ(r.status, 2) << alone;
        EXPECT_NE(r.err.find("the picture options need --picture FILE"), std::string::npos);
    }
}

// Checked pictures of every type: a vector file's drawing, a raster file as read back.
TEST_F(PictureOptionsTest, VerifyChecksEveryTypeOfFile) {
    for (const char* type : {"bmp", "gif", "jpg", "png", "svg", "pdf", "eps"}) {
        const std::string name = std::string("@/b.") + type;
        const Outcome plain =
            Encode(withFolder("bookland 9780306406157 --verify --picture " + name));
        EXPECT_EQ(plain.status, 0) << type << plain.out;
        const Outcome exact = Encode(
            withFolder("bookland 9780306406157 --verify --exact --dpi 300 --picture " + name));
        EXPECT_EQ(exact.status, 0) << type << exact.out;
    }
}

struct Choice {
    SymbolKind kind;
    const char* kindArg;
    const char* number;
    bool priceOn;
    const char* price;
    const char* args;
    std::size_t rowIndex;
    HeightLetter letter;
    bool humanReadable;
    int pointSize;
    PictureType type;
    const char* scanned;
};

const std::array<Choice, 5> kChoices{{
    {SymbolKind::Ean13, "ean13", "5901234123457", true, "", "", 1, HeightLetter::D, true, 40,
     PictureType::Png, "5901234123457"},
    {SymbolKind::Ean8, "ean8", "1234567", true, "", "--dpi 300 --height a --size 18", 0,
     HeightLetter::A, true, 18, PictureType::Png, "12345670"},
    {SymbolKind::Bookland, "bookland", "0-306-40615-2", true, "51595",
     "--price 51595 --dpi 1200 --height e --plain --size 12", 3, HeightLetter::E, false, 12,
     PictureType::Png, "9780306406157 51595"},
    {SymbolKind::Bookland, "bookland", "9780306406157", false, "",
     "--no-price --dpi 900 --height b --size 25", 2, HeightLetter::B, true, 25, PictureType::Gif,
     "9780306406157"},
    {SymbolKind::Ean13, "ean13", "400638133393", true, "", "--height c --plain", 1, HeightLetter::C,
     false, 40, PictureType::Bmp, "4006381333931"},
}};

// The export dialog's way: the BarString it shows, the typeface of its height and digits
// choice, its point size and resolution, drawn and written by the picture library.
QString WriteAsTheWindowDoes(const Choice& c, const QString& file) {
    const Encoding encoded = quorvel::Encode(c.kind, c.number, c.priceOn, c.price);
    const std::string_view typeface = BarFontName(c.letter, c.humanReadable);
    PictureMaker maker;
    const auto drawing =
        maker.draw({QString::fromStdString(encoded->barString), QString::fromUtf8(typeface),
                    c.pointSize, kResolutionRows[c.rowIndex], c.letter == HeightLetter::A});
    EXPECT_TRUE(drawing.has_value());
    if (drawing) {
        EXPECT_TRUE(WritePicture(*drawing, c.type, file).ok());
    }
    return file;
}

TEST_F(PictureOptionsTest, PicturesAreTheExportDialogsPixelForPixel) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(std::string(c.kindArg) + " " + c.args);
        const QString extension = PictureTypeName(c.type);
        const QString cli = path("cli." + extension);
        const Outcome r = Encode(std::string(c.kindArg) + " " + c.number + " " + c.args +
                                 " --picture " + cli.toStdString());
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const QImage fromCli(cli);
        const QImage fromWindow(WriteAsTheWindowDoes(c, path("window." + extension)));
        ASSERT_FALSE(fromCli.isNull());
        EXPECT_EQ(fromCli.convertToFormat(QImage::Format_RGB32),
                  fromWindow.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(testing::Scan(fromCli).text, c.scanned);
    }
}

TEST_F(PictureOptionsTest, TheExtensionGivesTheType) {
    struct Case {
        const char* name;
        QByteArray start;
    };
    for (const Case& c : {Case{"a.bmp", "BM"}, Case{"a.gif", "GIF8"}, Case{"a.jpg", "\xff\xd8\xff"},
                          Case{"a.png", "\x89PNG"}, Case{"a.svg", "<?xml"}, Case{"a.pdf", "%PDF-"},
                          Case{"a.eps", "%!PS-Adobe-3.0 EPSF-3.0"}}) {
        const Outcome r = Encode("ean8 1234567 --picture " + path(c.name).toStdString());
        EXPECT_EQ(r.status, 0) << c.name;
        QFile file(path(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.read(c.start.size()), c.start) << c.name;
    }
}

// One file per line, named from the cleaned number and the line number; a failing line writes
// nothing and reports its message as without pictures; the others are still written.
TEST_F(PictureOptionsTest, ABatchWritesAFilePerGoodLineAndFailsForTheOthers) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const Outcome r = Encode(withFolder("ean13 --picture '@/out/{n}-{data}.png'"),
                             "5901234123457\r\n12345\n400638133393\n\n978030640615\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "&JQRCDU|123457]\n"
              "error: EAN 13 bar codes have 12 data digits plus a checksum\n"
              "%AQGDYR|333931]\n"
              "error: EAN 13 bar codes have 12 data digits plus a checksum\n"
              "*HYQDQG|406157]\n");
    EXPECT_EQ(files("out"),
              (QStringList{"1-5901234123457.png", "3-400638133393.png", "5-978030640615.png"}));
    EXPECT_EQ(testing::Scan(QImage(path("out/3-400638133393.png"))).text, "4006381333931");

    // Bookland names its files after the cleaned ISBN, the digits the window shows.
    const Outcome isbn = Encode(withFolder("bookland --picture '@/{data}.png'"), "0-306-40615-2\n");
    EXPECT_EQ(isbn.status, 0);
    EXPECT_TRUE(QFile::exists(path("0306406152.png")));

    // Every line succeeds: status 0.
    EXPECT_EQ(Encode(withFolder("ean8 --picture '@/out/{data}.gif'"), "1234567\n9638507\n").status,
              0);
    EXPECT_TRUE(QFile::exists(path("out/9638507.gif")));
}

TEST_F(PictureOptionsTest, NamesThatLeaveTheFolderAreRefusedPerLine) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("in/deeper"));
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"@/in/{data}/../../x{n}.png", "up and out of the folder"},
                          Case{"@/in/{n}/../y.png", "any way up is refused"},
                          Case{"@/in/deeper/../{data}/../{n}.png", "up from below it"}}) {
        SCOPED_TRACE(c.why);
        const Outcome r =
            Encode(withFolder(std::string("ean8 --picture '") + c.name + "'"), "1234567\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("error: The picture name \""), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\" leaves the folder \""), std::string::npos) << r.out;
    }
    // A folder of the user's own, even one reached by "..", is where the template says.
    EXPECT_EQ(Encode(withFolder("ean8 1234567 --picture '@/in/deeper/../{data}.png'")).status, 0);
    EXPECT_TRUE(QFile::exists(path("in/1234567.png")));
    EXPECT_EQ(files(), QStringList{});
    EXPECT_EQ(files("in"), QStringList{"1234567.png"});
}

TEST_F(PictureOptionsTest, AFixedNameTakesOnlyTheFirstLine) {
    const Outcome r = Encode(withFolder("ean8 --picture @/one.png"), "1234567\n9638507\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "[BCDE|5670]\nerror: The picture name \"" + path("one.png").toStdString() +
                         "\" holds no {data} or {n} for a second number\n");
    EXPECT_EQ(testing::Scan(QImage(path("one.png"))).text, "12345670");
}

TEST_F(PictureOptionsTest, AFolderThatDoesNotExistFailsEachLineWithItsReason) {
    const Outcome r = Encode(withFolder("ean8 1234567 --picture @/missing/{data}.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out.rfind(
            "error: Cannot create file \"" + path("missing/1234567.png").toStdString() + "\". ", 0),
        0u)
        << r.out;
}

TEST_F(PictureOptionsTest, WithoutTheTypefaceNothingIsWritten) {
    QFile config(path("no-fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir.path().toUtf8() +
                 "</cachedir></fontconfig>\n");
    config.close();
    const Outcome r = Encode("ean8 1234567 --picture " + path("a.png").toStdString(), {}, {},
                             "FONTCONFIG_FILE=" + config.fileName().toStdString());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the typeface \"Sample EAN d\" is not installed"), std::string::npos)
        << r.err;
    EXPECT_FALSE(QFile::exists(path("a.png")));
}

// What the encoder writes to a terminal as its standard error.
struct TerminalRun {
    int status = -1;
    std::string shown;
};

TerminalRun RunOnATerminal(const std::string& args, const std::string& input) {
    int terminal = -1, device = -1;
    if (::openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) {
        return {};
    }
    TerminalRun run{Encode(args, input, ::ptsname(terminal)).status, {}};
    ::close(device);
    char buffer[4096];
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) {
        run.shown.append(buffer, std::size_t(n));
    }
    ::close(terminal);
    return run;
}

// Many files to a terminal show how many are done; a few, or any number to a file, add
// nothing.
TEST_F(PictureOptionsTest, ProgressGoesToATerminalOnlyForManyFiles) {
    std::string lines;
    for (int i = 0; i < 320; ++i) {
        lines += "1234567\n";
    }
    const std::string args = withFolder("ean8 --size 1 --dpi 300 --picture '@/{n}.png'");

    const TerminalRun many = RunOnATerminal(args, lines);
    EXPECT_EQ(many.status, 0);
    EXPECT_NE(many.shown.find("quorvel-encode: 300 pictures written"), std::string::npos)
        << many.shown;
    EXPECT_NE(many.shown.find("quorvel-encode: 320 pictures written"), std::string::npos)
        << many.shown;
    EXPECT_EQ(files().size(), 320);

    const Outcome toAFile = Encode(args, lines);
    EXPECT_EQ(toAFile.status, 0);
    EXPECT_EQ(toAFile.err, "");

    const TerminalRun few = RunOnATerminal(args, "1234567\n9638507\n");
    EXPECT_EQ(few.status, 0);
    EXPECT_EQ(few.shown, "");
}

}  // namespace
}  // namespace quorvel
