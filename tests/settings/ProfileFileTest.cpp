/*
 * Checks ProfileFile, which reads and writes one INI-style file, against real files on disk, and
 * SettingsFileName, which derives that file's name from the program's path. Most tests walk a
 * table: a row's bytes are put at the fixture's path, a ProfileFile is made over it, and the value
 * read or the bytes left behind are compared. Expected file contents are compared byte for byte,
 * so a write that disturbs a neighbouring line shows up. The rows of a table share one path, so
 * each round has to overwrite or remove what the round before left there. Later tests provoke
 * refusals (a read-only file, a missing folder, things that are no settings file, a full disk) and
 * expect ProfileWriteError with the old contents still in place.
 */
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "tests/support/Fingerprint.h"
#include "tests/support/ScratchMount.h"

// Readable failure messages for QString values.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quorvel {
namespace {

using testing::Fingerprint;

// Each test works on one file in its own temporary folder.
class ProfileFileTest : public ::testing::Test {
protected:
    // Must stay above path, whose initializer calls dir.filePath: members are initialized in the
    // order of declaration. The folder and what is in it go when the fixture is destroyed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("quorveltips.ini"));

    // Opening with WriteOnly truncates, so nothing of an earlier row survives. The file closes,
    // and so flushes, when put returns; a ProfileFile used afterwards sees the whole text. A
    // failed ASSERT_TRUE leaves put itself, not the test that called it.
    void put(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker "<missing>" keeps a file that cannot be opened apart from an empty one, which
    // gives an empty array.
    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hands out a new object on each call, so a check made through it cannot pass on something an
    // earlier object remembered.
    ProfileFile profile() const { return ProfileFile(path); }
};

// Decodes the tables' names and values. The file column does not come through here but goes to put
// as raw bytes, which is how a row can store caf\xE9 and expect the UTF-8 spelling caf\xC3\xA9.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The file text is a C string, so it ends at its first NUL; contents with NULs need a QByteArray,
// as in BrokenContentsKeepEveryOtherLine.
struct ReadRow {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the reader's default comes back
    const char* why;
};

// Some literals are split in two because a hex escape takes in all hex digits that follow: \x8A
// directly before 34 would be read as one escape, \x8A34, which does not fit a char. Keep the
// split when editing such a row.
constexpr ReadRow kReadRows[] = {
    {"[settings]\nDATA=42\n", "Settings", "Data", "42", "names compare without letter case"},
    {"  [ Settings ]  \n\t Data  =  4 2 \t\n", "Settings", "Data", "4 2",
     "blanks around names and values are dropped, inner blanks kept"},
    {"[Settings]\nData=a=b\n", "Settings", "Data", "a=b", "the first equals sign splits"},
    {"[Settings]\nData=\n", "Settings", "Data", "", "an empty value is a value, not the default"},
    {"[Settings]\nPrice=1\n", "Settings", "Data", "<default>", "missing key"},
    {"[Other]\nData=1\n", "Settings", "Data", "<default>", "missing section"},
    {"[Other]\nData=1\n[Settings]\nPrice=2\n", "Settings", "Data", "<default>",
     "a key of another section is not seen"},
    {"Data=1\n[Settings]\n", "Settings", "Data", "<default>",
     "keys before the first section belong to none"},
    {"[Settings]\nData=first\ndata=second\n", "Settings", "Data", "first",
     "duplicate keys: the first wins"},
    {"[Settings]\nData=first\n[SETTINGS]\nData=second\n", "Settings", "Data", "first",
     "duplicate sections: the first wins"},
    {"[Settings]\r\nData=crlf\r\n", "Settings", "Data", "crlf", "CRLF lines leave no CR behind"},
    {"[Settings]\nData=last", "Settings", "Data", "last", "no line break after the last line"},
    {"[Settings]\n;Data=comment\n", "Settings", "Data", "<default>", "a comment is no key"},
    {"[Settings]\nData\n", "Settings", "Data", "<default>", "a line without = is no key"},
    {"\xEF\xBB\xBF[Settings]\nData=bom\n", "Settings", "Data", "bom",
     "a UTF-8 byte order mark does not hide the first section"},
    {"[Settings]\nData=caf\xC3\xA9\n", "Settings", "Data", "caf\xC3\xA9", "UTF-8 text"},
    {"[Settings]\nData=caf\xE9\n", "Settings", "Data", "caf\xC3\xA9",
     "a line that is not UTF-8 reads as Latin-1"},
    {"[Settings]\nData=12\xE2\x90\x8D\xE2\x90\x8A"
     "34\n",
     "Settings", "Data", "12\r\n34", "stored line-break symbols read back as CR and LF"},
    {"[Tips]\n0=A tip\n", "tips", "0", "A tip", "tip keys are numbers"},
    // Found by the settings fuzzer: Qt's idea of white space went further than blanks.
    {"[Settings]\nData=12\xC2\xA0\n", "Settings", "Data", "12\xC2\xA0",
     "a no-break space at the end of a value is part of it"},
    {"[Settings]\nData=\xE3\x80\x80"
     "12\n",
     "Settings", "Data",
     "\xE3\x80\x80"
     "12",
     "so is an ideographic space at its start"},
    {"[\xC2\xA0]\nData=nbsp\n", "\xC2\xA0", "Data", "nbsp",
     "a section named by a no-break space is found by that name"},
    {"[Settings]\nData=1\x0B\x0C\r\n", "Settings", "Data", "1", "ASCII white space is blank"},
};

// The fallback is a text that no row stores as a value, so a result of "<default>" proves that the
// key was not found, while the row with "Data=" has to give an empty string.
TEST_F(ProfileFileTest, ReadsStringsLikeTheProfileServices) {
    for (const ReadRow& row : kReadRows) {
        SCOPED_TRACE(row.why);
        put(row.file);
        EXPECT_EQ(profile().readString(Q(row.section), Q(row.key), QStringLiteral("<default>")),
                  Q(row.expected));
    }
}

// Nothing is put first, so the path does not exist. The section and key names are ones that other
// tests do find, which leaves the absent file as the sole reason for the defaults.
TEST_F(ProfileFileTest, ReadsNothingFromAMissingFile) {
    EXPECT_FALSE(profile().sectionExists(u"Settings"));
    EXPECT_EQ(profile().readString(u"Settings", u"Data", QStringLiteral("123456")),
              QStringLiteral("123456"));
    EXPECT_EQ(profile().readInteger(u"Settings", u"Count", 10), 10);
    EXPECT_FALSE(QFile::exists(path)) << "reading never creates the file";
}

// The limit counts UTF-16 units, as QString does. The first value has 2048 and loses its final y;
// the second has exactly 2047 and comes back whole. The third is 2046 x's and a character that
// takes two units, 2048 in all: a plain cut at 2047 would keep half a surrogate pair, so 2046
// units are expected.
TEST_F(ProfileFileTest, CutsValuesAt2047Characters) {
    const QByteArray exact(2047, 'x');
    put("[Settings]\nData=" + exact + "y\n");
    EXPECT_EQ(profile().readString(u"Settings", u"Data", {}), QString::fromLatin1(exact));
    put("[Settings]\nData=" + exact + "\n");
    EXPECT_EQ(profile().readString(u"Settings", u"Data", {}).size(), 2047);
    // Found by the settings fuzzer: the cut fell inside a character outside the BMP.
    put("[Settings]\nData=" + QByteArray(2046, 'x') + "\xF0\x9F\x98\x80\n");
    EXPECT_EQ(profile().readString(u"Settings", u"Data", {}), QString(2046, u'x'))
        << "a character that straddles the limit is left out whole";
}

// Value is the raw text after "Count=", blanks included, so the row with two blanks on either side
// of the 8 tests the trimming too.
struct IntegerRow {
    const char* value;  // nullptr: the key is missing
    int expected;       // the default is 77
    const char* why;
};

// No row stores 77, so that result can only be the caller's default. The limits are tested from
// both sides: 2147483647 is the largest 32-bit int and 2147483648 falls back; 0xFFFFFFFF fills 32
// bits and gives -1 in two's complement, while 0x100000000 needs a 33rd bit and falls back.
constexpr IntegerRow kIntegerRows[] = {
    {"42", 42, "decimal"},
    {"-7", -7, "negative"},
    {"+7", 7, "explicit plus"},
    {"007", 7, "leading zeros are decimal, not octal"},
    {"  8  ", 8, "blanks around the number"},
    {"0x1F", 31, "hexadecimal"},
    {"0X1f", 31, "upper-case prefix, lower-case digits"},
    {"0xFFFFFFFF", -1, "hexadecimal is a 32-bit pattern"},
    {"2147483647", 2147483647, "largest integer"},
    {"2147483648", 77, "too large for an integer"},
    {"0x100000000", 77, "too large for 32 bits"},
    {"12abc", 77, "garbage after digits"},
    {"abc", 77, "not a number"},
    {"1 2", 77, "blank inside"},
    {"3.5", 77, "not an integer"},
    {"0x", 77, "prefix without digits"},
    {"0x1G", 77, "not a hex digit"},
    {"+-5", 77, "two signs"},
    {"-", 77, "sign alone"},
    {"", 77, "empty value"},
    {"\xEF\xBC\x91", 77, "full-width digit"},
    {nullptr, 77, "missing key"},
};

TEST_F(ProfileFileTest, ReadsIntegersWithTheCallersDefaultForAnythingElse) {
    for (const IntegerRow& row : kIntegerRows) {
        SCOPED_TRACE(row.why);
        // The row without a value still gets a section Settings, holding another key, so it is the
        // missing key that is tested and not a missing section.
        put(row.value ? QByteArray("[Settings]\nCount=") + row.value + "\n" : "[Settings]\nX=1\n");
        EXPECT_EQ(profile().readInteger(u"Settings", u"Count", 77), row.expected);
    }
}

// A stored number other than 0 means true, and text that is no number gives the fallback: "no"
// with a fallback of true reads as true. In the rows with numbers the fallback is the opposite of
// the expected answer, so returning it by mistake would fail.
TEST_F(ProfileFileTest, ReadsYesNoAsIntegers) {
    const struct {
        const char* value;
        bool fallback;
        bool expected;
    } rows[] = {{"0", true, false}, {"1", false, true},    {"-1", false, true},
                {"2", false, true}, {"yes", false, false}, {"no", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        put(QByteArray("[Settings]\nHumanReadable=") + row.value + "\n");
        EXPECT_EQ(profile().readBool(u"Settings", u"HumanReadable", row.fallback), row.expected);
    }
}

// In the row with comments, the key 0=a stands under [Tips] and must not count for Settings.
// LoadSettings depends on this rule, since it takes a section without keys for a first run.
TEST_F(ProfileFileTest, ASectionCountsOnlyWhenItHoldsAKey) {
    const struct {
        const char* file;
        bool exists;
        const char* why;
    } rows[] = {
        {"[Settings]\nCount=1\n", true, "section with a key"},
        {"[SETTINGS]\nx=\n", true, "mixed case, empty value"},
        {"[Settings]\n", false, "header alone"},
        {"[Settings]\n\n; only a comment\nno equals sign\n[Tips]\n0=a\n", false,
         "blank lines, comments and lines without = are no keys"},
        {"", false, "empty file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        put(row.file);
        EXPECT_EQ(profile().sectionExists(u"Settings"), row.exists);
    }
}

// The two kinds of empty start are kept apart: nullopt leaves the path without a file, "" puts a
// file of no bytes there. Both must end up with the same text, without a blank line before the
// first header.
struct WriteRow {
    std::optional<const char*> before;  // nullopt: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
    const char* why;
};

// A replaced line is rebuilt as key=value, so "count = 5" becomes "count=6": the stored spelling
// stays, the blanks round the equals sign go. A new line takes the line break that the file uses,
// and a last line without a break gets one before something is added after it. In the row with the
// forged section, each CR and LF of the value is stored as a visible symbol, so the text stays on
// the line of Data.
const WriteRow kWriteRows[] = {
    {std::nullopt, "Settings", "Count", "1", "[Settings]\nCount=1\n", "a missing file is created"},
    {"", "Settings", "Count", "1", "[Settings]\nCount=1\n", "empty file"},
    {"[Settings]\ncount = 5\nData=x\n", "Settings", "Count", "6", "[Settings]\ncount=6\nData=x\n",
     "replaced where it stands, the key keeps its spelling"},
    {"[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n",
     "added after the section's last line, before the blank line"},
    {"[A]\nx=1\n; end of A\n[B]\n", "A", "z", "3", "[A]\nx=1\n; end of A\nz=3\n[B]\n",
     "a comment stays inside its section"},
    {"[Settings]\n[Tips]\n0=tip\n", "Settings", "Count", "1",
     "[Settings]\nCount=1\n[Tips]\n0=tip\n", "an empty section's header is reused"},
    {"[TipoftheDay]\nPosition=3\n[Tips]\n0=tip\n", "Settings", "Count", "1",
     "[TipoftheDay]\nPosition=3\n[Tips]\n0=tip\n\n[Settings]\nCount=1\n",
     "a missing section goes to the end, after a blank line"},
    {"[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n", "no final line break: added key"},
    {"[A]\nx=1", "A", "x", "2", "[A]\nx=2", "no final line break: replaced key"},
    {"[A]\nx=1", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n", "no final line break: new section"},
    {"[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n", "CRLF file stays CRLF"},
    {"[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "CRLF new section"},
    {"[A]\nx=1\nX=2\n", "A", "x", "3", "[A]\nx=3\nX=2\n", "duplicate keys: the first is written"},
    {"; made by hand\n[Tips]\n0=caf\xE9\r\n  odd line  \n[Settings]\nX=1\nunknown=keep\n",
     "Settings", "X", "2",
     "; made by hand\n[Tips]\n0=caf\xE9\r\n  odd line  \n[Settings]\nX=2\nunknown=keep\n",
     "every other line keeps its exact bytes and line break"},
    {"[Settings]\nData=1\n", "Settings", "Data", "12\n[Tips]\r\n0=forged",
     "[Settings]\nData=12\xE2\x90\x8A[Tips]\xE2\x90\x8D\xE2\x90\x8A"
     "0=forged\n",
     "line breaks in a value never start a new line"},
    {"[Settings]\nData=1\n", "Settings", "Data", "", "[Settings]\nData=\n", "empty value"},
};

TEST_F(ProfileFileTest, WritesReplaceInPlaceOrAppend) {
    for (const WriteRow& row : kWriteRows) {
        SCOPED_TRACE(row.why);
        // The round before left a file here; without the removal the nullopt row would test a
        // replacement and not a creation.
        QFile::remove(path);
        if (row.before) {
            put(*row.before);
        }
        ProfileFile file = profile();
        file.writeString(Q(row.section), Q(row.key), Q(row.value));
        EXPECT_EQ(contents().toStdString(), std::string(row.after));
    }
}

// The value ends in a lone CR, which reading would drop as a blank if it were stored as it is. It
// is stored as a symbol, so the blanks have to be trimmed before the symbols are turned back into
// line breaks. Price is written afterwards to show that the next key still gets a line of its own,
// and the section Tips must not have come into being.
TEST_F(ProfileFileTest, ValuesWithLineBreaksReadBackUnchanged) {
    ProfileFile file = profile();
    const QString typed = QStringLiteral("12\r\n34\n[Tips]\r");
    file.writeString(u"Settings", u"Data", typed);
    file.writeString(u"Settings", u"Price", QStringLiteral("90000"));
    EXPECT_EQ(file.readString(u"Settings", u"Data", {}), typed);
    EXPECT_EQ(file.readString(u"Settings", u"Price", {}), QStringLiteral("90000"));
    EXPECT_FALSE(file.sectionExists(u"Tips"));
}

// The first write creates the file and the header, and the others add their lines at the end of
// the section, so the file shows the keys in the order of the calls.
TEST_F(ProfileFileTest, IntegersAndYesNoAreWrittenAsDecimal) {
    ProfileFile file = profile();
    file.writeInteger(u"Settings", u"Count", -12);
    file.writeBool(u"Settings", u"HumanReadable", true);
    file.writeBool(u"Settings", u"PriceCode", false);
    file.writeInteger(u"Settings", u"InstDt", 1506);
    EXPECT_EQ(contents(), "[Settings]\nCount=-12\nHumanReadable=1\nPriceCode=0\nInstDt=1506\n");
}

// On POSIX systems, putting a new file in place of an old one needs write permission for the
// folder, not for the file. The temporary folder is writable, so the refusal has to come from the
// file's own permissions.
TEST_F(ProfileFileTest, ARefusedWriteThrowsAndLeavesTheFileAlone) {
    const QByteArray before = "[Settings]\nCount=3\n";
    put(before);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ProfileFile file = profile();
    // A try block and not EXPECT_THROW, because the message with the path is checked as well. FAIL
    // leaves the test if the write goes through.
    try {
        file.writeInteger(u"Settings", u"Count", 4);
        FAIL() << "a read-only file was written";
    } catch (const ProfileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + QDir::toNativeSeparators(path).toStdString());
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(file.readInteger(u"Settings", u"Count", 0), 3) << "reading still works";
}

// The folder is not created on the way: the caller gets the exception instead.
TEST_F(ProfileFileTest, AWriteIntoAMissingFolderThrows) {
    ProfileFile file(dir.filePath(QStringLiteral("no such folder/quorveltips.ini")));
    EXPECT_THROW(file.writeInteger(u"Settings", u"Count", 1), ProfileWriteError);
}

// Something else at the settings file's path. None is read: each reads as a missing file, at
// once; none is replaced: each write throws "Unable to write to".
struct NotASettingsFileRow {
    const char* what;
    // Makes the thing at the path and tells whether that worked. The test has to stop when it did
    // not, because the reading checks would pass just as well on a path where nothing stands.
    std::function<bool(const QString& path)> make;
};

// A file that starts as a settings file and is then made `size` bytes long (sparse: quick).
std::function<bool(const QString&)> LongFile(qint64 size) {
    // The text written is 19 bytes long; resize extends the file with zero bytes up to size. The
    // section and its key stand at the very start, so a reader that accepts the file finds Count=3
    // in it. The size is captured by value because the returned function outlives this call.
    return [size](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("[Settings]\nCount=3\n") > 0 &&
               file.resize(size);
    };
}

// The largest size accepted is 4 << 20 = 4194304 bytes: one byte more is refused in the table, and
// the exact limit is read after the loop. The default of 77 differs from the stored 3, so it shows
// whether the contents were looked at.
TEST_F(ProfileFileTest, OnlyARegularFileOfASensibleSizeIsReadOrReplaced) {
    const NotASettingsFileRow rows[] = {
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"a link to /dev/zero, which never ends",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a named pipe, whose reading waits for a writer",
         [](const QString& path) {
             // The owner may read and write the pipe, so its mode is no ground for the refusal. A
             // plain open for reading would block here, and a mistake would show as a test that
             // hangs.
             return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a file of 100 MB, which was read whole for every key", LongFile(100 << 20)},
        {"a file one byte over 4 MiB", LongFile((4 << 20) + 1)},
    };
    const std::string refusal =
        "Unable to write to " + QDir::toNativeSeparators(path).toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Two steps, because QFile::remove takes away files, links and pipes but not a folder; the
        // next line clears the folder made by the first row.
        QFile::remove(path);
        QDir(path).removeRecursively();
        ASSERT_TRUE(row.make(path));
        // Taken before the reads as well as the write, so that none of them may change what stands
        // at the path.
        const QString before = Fingerprint(path);
        ProfileFile file = profile();
        EXPECT_FALSE(file.sectionExists(u"Settings"));
        EXPECT_EQ(file.readInteger(u"Settings", u"Count", 77), 77);
        try {
            file.writeInteger(u"Settings", u"Count", 4);
            // ADD_FAILURE does not leave the test as FAIL would, so the fingerprint is still
            // compared and the remaining rows still run.
            ADD_FAILURE() << "written";
        } catch (const ProfileWriteError& e) {
            EXPECT_EQ(std::string(e.what()), refusal);
        }
        EXPECT_EQ(Fingerprint(path), before);
    }
    // The last row left a file over the limit here, and it goes before one of exactly the limit is
    // made.
    QFile::remove(path);
    ASSERT_TRUE(LongFile(4 << 20)(path));
    EXPECT_EQ(profile().readInteger(u"Settings", u"Count", 77), 3) << "4 MiB is still read";
}

// Contents no program wrote. Reading finds what it can, and a write changes its own line and
// nothing else.
TEST_F(ProfileFileTest, BrokenContentsKeepEveryOtherLine) {
    QByteArray garbage(64 << 10, '\0');
    // The seed is fixed and the standard lays down the numbers mt19937 yields, so each run tests
    // the same 65536 bytes.
    std::mt19937 random(15);
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    const struct {
        // A QByteArray carries its length, so the garbage reaches the file with its NULs; a C
        // string would end at the first one.
        QByteArray file;
        const char* why;
    } rows[] = {
        {garbage, "binary garbage, NULs and lone CRs included"},
        {"[Tips]\n0=\xFF\xFE\xC3(\xE2\x82\n\xED\xA0\x80=x\n", "invalid UTF-8"},
        {"[Tips]\n0=" + QByteArray(1 << 20, 'x') + "\n[Settings]\nCount=3\n", "a line of 1 MB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        put(row.file);
        ProfileFile file = profile();
        // The first two rows have no such key and give 0, so the write adds a section with
        // Count=1. The third gives 3 and has its line replaced by Count=4.
        const int count = file.readInteger(u"Settings", u"Count", 0);
        file.writeInteger(u"Settings", u"Count", count + 1);
        EXPECT_EQ(file.readInteger(u"Settings", u"Count", 0), count + 1);
        const QByteArray after = contents();
        if (count == 0) {
            EXPECT_TRUE(after.startsWith(row.file)) << "the new section goes after every line";
            EXPECT_TRUE(after.mid(row.file.size()).contains("[Settings]"));
        } else {
            QByteArray expected = row.file;
            // QByteArray::replace changes expected in place and returns it. Count=3 occurs once in
            // the row, so this is the old file with a single digit changed, and it also shows that
            // the long line was not shortened by the write.
            EXPECT_EQ(after, expected.replace("Count=3", "Count=4"));
        }
    }
    // The file of the last row is still there: its tip of 1048576 characters is kept whole on
    // disk, but a read gives the first 2047.
    EXPECT_EQ(profile().readString(u"Tips", u"0", {}), QString(2047, u'x'));
}

// A file written anew and moved into place would get permissions and a name of its own, so both
// are checked: the old mode must be carried over and no second file may stay behind.
TEST_F(ProfileFileTest, ReplacementKeepsPermissionsAndLeavesNoTemporaryFile) {
    put("[Settings]\nCount=1\n");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    profile().writeInteger(u"Settings", u"Count", 2);
    // The User bits tell what the current user may do, which depends on who runs the test, so they
    // are masked out before the comparison.
    const auto userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, permissions);
    // Hidden files are listed too, so a leftover whose name starts with a dot would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("quorveltips.ini")});
}

// Found by the full-disk test (tests/app/RefusedWritesTest.cpp): QSaveFile kept the bytes in
// its buffer, the disk's refusal came only at commit, and commit put an empty file in place of
// the settings. Needs root, to mount a small tmpfs.
TEST(ProfileFileOnAFullDisk, ARefusedWriteKeepsTheFileWhole) {
    // 256 << 10 is 262144 bytes, small enough to fill quickly. Without the mount the test is
    // skipped, as it must not fill a real disk.
    const testing::ScratchMount disk(256 << 10);
    if (!disk.whyNot().empty()) {
        GTEST_SKIP() << disk.whyNot();
    }
    const QString path = QDir(disk.path()).filePath(QStringLiteral("quorveltips.ini"));
    const QByteArray before = "[Tips]\n0=A tip\n[Settings]\nCount=4\n";
    {
        // The block closes the file, and so flushes it, before the disk is filled; otherwise its
        // bytes might still be in the buffer when no room is left.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    ASSERT_TRUE(disk.fillLeaving(0));
    ProfileFile file(path);
    // The new text is exactly as long as the old, so the refusal is expected even though the
    // settings do not grow.
    EXPECT_THROW(file.writeInteger(u"Settings", u"Count", 5), ProfileWriteError);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    // The list is sorted by name. The file filler takes up the room on the disk; a third name
    // would be the remains of the failed write.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("filler"), QStringLiteral("quorveltips.ini")}));
}

// The result is a bare file name without the folder: the last dot and what follows it are cut off,
// then tips.ini is added. From /opt/my.tool.bin comes my.tool and so my.tooltips.ini; .hidden has
// nothing before its dot, which leaves tips.ini alone.
TEST(SettingsFileName, ReplacesEverythingFromTheLastDot) {
    const struct {
        const char* program;
        const char* expected;
    } rows[] = {
        {"/usr/bin/quorvel", "quorveltips.ini"},  // no dot: appended
        {"C:/Programs/quorvel.exe", "quorveltips.ini"},
        {"/opt/q.d/quorvel", "quorveltips.ini"},  // a dot in the folder does not count
        {"/opt/my.tool.bin", "my.tooltips.ini"},  // only the last dot
        {"/opt/.hidden", "tips.ini"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SettingsFileName(Q(row.program)), Q(row.expected)) << row.program;
    }
}

}  // namespace
}  // namespace quorvel
