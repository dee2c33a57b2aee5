// The section Settings read and written on a file: the run count and its two rules, the first
// run's lines, and the stored choices' table.
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Kinds.h"
#include "settings/ProfileFile.h"

namespace quorvel {
namespace {

// Ends with a single line break, so a "\n[Settings]" after it gives the same blank line that
// ProfileFile puts before a new section. Enabled is 0 so that a save with the tip turned on shows
// as a change.
constexpr char kTips[] = "[TipoftheDay]\nPosition=1\nMaximum=1\nEnabled=0\n\n[Tips]\n0=First tip\n";

// A section Settings as a later run finds it.
const std::vector<std::pair<std::string, std::string>> kStored{
    {"Count", "4"},     {"Left", "10"},        {"Top", "20"},          {"Type", "EAN8"},
    {"FontSize", "D"},  {"PointSize", "36"},   {"HumanReadable", "1"}, {"Data", "123456"},
    {"Price", "90000"}, {"PriceCode", "1"},    {"Resolution", "600"},  {"Format", "gif"},
    {"LabelSize", "4"}, {"LabelExplain", "1"}, {"InstDt", "1506"},
};

// The stored section with some keys changed; nullptr leaves a key out.
QByteArray FileWith(const std::map<std::string, const char*>& changed = {}) {
    // Keys of kStored come first, in their order and with any changed value in place; keys that it
    // does not list follow in the order of the map. So {"Count", "99"} changes the first line, and
    // {"HintsOff", "1"} adds a line at the end.
    QByteArray text = QByteArray(kTips) + "\n[Settings]\n";
    for (const auto& [key, value] : kStored) {
        const auto found = changed.find(key);
        const char* v = found == changed.end() ? value.c_str() : found->second;
        if (v != nullptr) {
            text += QByteArray::fromStdString(key) + "=" + v + "\n";
        }
    }
    for (const auto& [key, value] : changed) {
        // Without this check a changed key would be written a second time. Reading takes the first
        // of two equal keys, but the comparisons of the whole file would fail.
        const bool listed = std::any_of(kStored.begin(), kStored.end(),
                                        [&key](const auto& kv) { return kv.first == key; });
        if (!listed && value != nullptr) {
            text += QByteArray::fromStdString(key) + "=" + value + "\n";
        }
    }
    return text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir, which its initializer uses. This one object serves the whole test while
    // put rewrites the file beneath it, so the tests also depend on each read seeing what is on
    // disk at that moment.
    ProfileFile file{dir.filePath("quorveltips.ini")};

    void put(const QByteArray& text) {
        QFile f(file.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray contents() const {
        QFile f(file.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Reads through ProfileFile, so the value comes back trimmed; "<missing>" tells an absent key
    // from an empty value.
    QString stored(const char* key) const {
        return file.readString(kSettingsSection, QString::fromLatin1(key), "<missing>");
    }
};

// Sixteen lines are the header and fifteen keys. The position and the month passed in become Left,
// Top and InstDt, while the reminder numbers returned are both 0 although InstDt has just been
// written. The later keys, such as ExactPicture, are not written on a first run.
TEST_F(SettingsFileTest, FirstRunWritesTheSixteenLinesAfterTheInstalledSections) {
    put(kTips);
    const LoadedSettings loaded = LoadSettings(file, {120, 80}, 1506);
    EXPECT_TRUE(loaded.firstRun);
    EXPECT_FALSE(loaded.clipboardWarningDue);
    EXPECT_EQ(loaded.reminder.monthStamp, 0);
    EXPECT_EQ(loaded.reminder.instDt, 0);
    EXPECT_EQ(contents().toStdString(),
              std::string(kTips) +
                  "\n[Settings]\nCount=1\nLeft=120\nTop=80\nType=EAN8\nFontSize=D\nPointSize=36\n"
                  "HumanReadable=1\nData=123456\nPrice=90000\nPriceCode=1\nResolution=600\n"
                  "Format=gif\nLabelSize=4\nLabelExplain=1\nInstDt=1506\n");
}

// A header and a comment make no section for ProfileFile, so the defaults are written. They go
// under the header that is there, after its comment, and no second header is added.
TEST_F(SettingsFileTest, ASectionWithoutKeysIsAFirstRun) {
    put("[Settings]\n; nothing yet\n");
    EXPECT_TRUE(LoadSettings(file, {1, 2}, 1506).firstRun);
    EXPECT_TRUE(contents().startsWith("[Settings]\n; nothing yet\nCount=1\nLeft=1\nTop=2\n"));
}

// Stored goes straight to FileWith, which leaves a key out for nullptr.
struct CountRow {
    const char* stored;  // nullptr: no Count key
    const char* written;
    bool warningDue;
    bool reminderNumbers;  // false: both 0, and InstDt rewritten
    const char* why;
};

// The count written is the count read plus one, except at 2147483647, where adding one would
// overflow. In these rows the warning is due when the new count is 2 or 11; a missing or
// unreadable count reads as 10 and so lands on 11. A stored 0 gives 1, the one case here that sets
// InstDt anew.
constexpr CountRow kCountRows[] = {
    {"1", "2", true, true, "second run: the clipboard warning is due"},
    {nullptr, "11", true, true, "no Count reads as 10"},
    {"10", "11", true, true, "eleventh run"},
    {"0", "1", false, false, "a count of 0 restarts the installation month"},
    {"5", "6", false, true, "an ordinary run"},
    {"-3", "-2", false, true, "a negative count is counted on"},
    {"zz", "11", true, true, "a count that is no number reads as 10"},
    {"2147483647", "2147483647", false, true, "the largest count does not wrap round"},
};

TEST_F(SettingsFileTest, RunCountClipboardWarningAndReminderNumbers) {
    for (const CountRow& row : kCountRows) {
        SCOPED_TRACE(row.why);
        // The stored month 1410 differs from the 1506 passed to LoadSettings, so the checks below
        // can tell whether InstDt was kept or rewritten.
        put(FileWith({{"Count", row.stored}, {"InstDt", "1410"}}));
        const LoadedSettings loaded = LoadSettings(file, {}, 1506);
        EXPECT_FALSE(loaded.firstRun);
        EXPECT_EQ(stored("Count"), row.written);
        EXPECT_EQ(loaded.clipboardWarningDue, row.warningDue);
        if (row.reminderNumbers) {
            EXPECT_EQ(loaded.reminder.monthStamp, 1506);
            EXPECT_EQ(loaded.reminder.instDt, 1410);
            EXPECT_EQ(stored("InstDt"), "1410");
        } else {
            EXPECT_EQ(loaded.reminder.monthStamp, 0);
            EXPECT_EQ(loaded.reminder.instDt, 0);
            EXPECT_EQ(stored("InstDt"), "1506");
        }
    }
}

// The number 1001 is handed to the caller but not stored, so a later run finds the key still
// missing and gets the same default.
TEST_F(SettingsFileTest, MissingInstDtReads1001AndIsNotWritten) {
    put(FileWith({{"InstDt", nullptr}}));
    const LoadedSettings loaded = LoadSettings(file, {}, 1506);
    EXPECT_EQ(loaded.reminder.instDt, 1001);
    EXPECT_EQ(stored("InstDt"), "<missing>");
}

// Each value is one the window would not normally write, or one at the edge of what a key takes.
// Names that match nothing fall to a fixed choice (Bookland, E), point size and format pass
// through as text, and numbers follow the rules of readInteger, so 0x3 is 3 and 0x0 is false.
TEST_F(SettingsFileTest, StoredValuesAndTheirArmsForAnythingElse) {
    put(FileWith({{"Left", "-5000"},
                  {"Top", "9000"},
                  {"HintsOff", "1"},
                  {"Type", "ean13"},  // letter case counts: Bookland
                  {"FontSize", "d"},  // not D: E
                  {"PointSize", "abc"},
                  {"HumanReadable", "0"},
                  {"Data", "  typed  "},
                  {"PriceCode", "0x0"},
                  {"Resolution", "1200"},
                  {"Format", "PNG"},
                  {"LabelSize", "0x3"},
                  {"LabelExplain", "no"}}));  // no number: the default, true
    const LoadedSettings loaded = LoadSettings(file, {}, 1506);
    // The position is taken as stored, even far off any usual screen; LoadSettings does not pull
    // it into range.
    EXPECT_EQ(loaded.position, QPoint(-5000, 9000));
    const StoredChoices& c = loaded.choices;
    EXPECT_EQ(c.type, SymbolKind::Bookland);
    EXPECT_EQ(c.height, HeightLetter::E);
    EXPECT_EQ(c.pointSize, "abc");
    EXPECT_FALSE(c.humanReadable);
    EXPECT_EQ(c.data, "typed") << "blanks around a value are not part of it";
    EXPECT_FALSE(c.priceCode);
    EXPECT_EQ(c.resolution, "1200");
    EXPECT_EQ(c.format, "PNG") << "the export dialog decides what a name means";
    EXPECT_EQ(c.labelSize, 3);
    EXPECT_TRUE(c.labelExplain);
}

// The key is absent at first and reads as false. SaveSettings is given no value for it, so a line
// added to the file by hand has to survive a save unchanged.
TEST_F(SettingsFileTest, HintsOffIsReadButNeverWritten) {
    put(FileWith());
    EXPECT_FALSE(LoadSettings(file, {}, 1506).hintsOff);
    put(FileWith({{"HintsOff", "1"}}));
    EXPECT_TRUE(LoadSettings(file, {}, 1506).hintsOff);
    SaveSettings(file, true, {}, StoredChoices{});
    EXPECT_EQ(stored("HintsOff"), "1");
}

// Keys that the section already holds are replaced where they stand, and the rest are added after
// InstDt in the order they are written. Count and InstDt get values of their own, 99 and 1212, to
// show that a save does not touch them. The serial is not set here, and its key is written all the
// same, with nothing after the equals sign.
TEST_F(SettingsFileTest, SaveWritesTipChoiceFirstThenEveryChoiceAndLeavesTheCountersAlone) {
    put(FileWith({{"Count", "99"}, {"InstDt", "1212"}}));
    StoredChoices c;
    c.type = SymbolKind::Bookland;
    c.height = HeightLetter::B;
    c.pointSize = "48";
    c.humanReadable = false;
    c.data = "0306406152";
    c.price = "51299";
    c.priceCode = false;
    c.resolution = "1200";
    c.format = "jpg";
    c.labelSize = 7;
    c.labelExplain = false;
    c.exactPicture = true;
    c.exactSizeBy = "pointsize";
    c.magnification = 150;
    c.barReduction = 2;
    c.checkAfterSave = false;
    c.sheetStock = "a4-65";
    c.sheetCustom = "2,5,101.6,50.8,3.97,12.7,106.36,50.8,letter";
    c.sheetStartRow = 4;
    c.sheetStartColumn = 5;
    c.sheetCopies = 12;
    c.sheetOutline = true;
    c.sheetOffsetX = "-0.5";
    c.sheetOffsetY = "1.25";
    c.exactDpi = 203;
    c.listFolder = "/home/me/Pictures/list";
    c.listPattern = "shop-{n}";
    c.listKind = "ismn";
    c.listColumn = 3;
    c.listSheetStock = "a4-21";
    c.listSheetCustom = "4,10,50,25,5,10,50,25,letter";
    c.listSheetStartRow = 2;
    c.listSheetStartColumn = 3;
    c.listSheetCopies = 4;
    c.listSheetOutline = true;
    c.listSheetOffsetX = "0.5";
    c.listSheetOffsetY = "-1";
    c.digitalLink = true;
    c.digitalLinkBatch = "L(7)";
    c.digitalLinkExpiry = "271200";
    SaveSettings(file, true, {33, 44}, c);
    // The export's exact choices came later: they follow the section's older keys.
    EXPECT_EQ(contents().toStdString(),
              "[TipoftheDay]\nPosition=1\nMaximum=1\nEnabled=1\n\n[Tips]\n0=First tip\n"
              "\n[Settings]\nCount=99\nLeft=33\nTop=44\nType=BOOKLAND\nFontSize=B\nPointSize=48\n"
              "HumanReadable=0\nData=0306406152\nPrice=51299\nPriceCode=0\nResolution=1200\n"
              "Format=jpg\nLabelSize=7\nLabelExplain=0\nInstDt=1212\nExactPicture=1\n"
              "ExactSizeBy=pointsize\nMagnification=150\nBarReduction=2\nCheckAfterSave=0\n"
              "SheetStock=a4-65\nSheetCustom=2,5,101.6,50.8,3.97,12.7,106.36,50.8,letter\n"
              "SheetStartRow=4\nSheetStartColumn=5\nSheetCopies=12\nSheetOutline=1\n"
              "SheetOffsetX=-0.5\nSheetOffsetY=1.25\nExactDpi=203\n"
              "ListFolder=/home/me/Pictures/list\nListPattern=shop-{n}\nListKind=ismn\n"
              "ListColumn=3\nListSheetStock=a4-21\n"
              "ListSheetCustom=4,10,50,25,5,10,50,25,letter\nListSheetStartRow=2\n"
              "ListSheetStartColumn=3\nListSheetCopies=4\nListSheetOutline=1\n"
              "ListSheetOffsetX=0.5\nListSheetOffsetY=-1\n"
              "DigitalLink=1\nDigitalLinkBatch=L(7)\nDigitalLinkSerial=\n"
              "DigitalLinkExpiry=271200\n");
    // What is written reads back as it was.
    EXPECT_EQ(ReadChoices(file), c);
}

// The stored names cover the kinds the window offers (those with a window name in the table of
// kinds): each is written under a name of its own and reads back as itself.
TEST_F(SettingsFileTest, EveryKindTheWindowOffersIsStoredUnderANameOfItsOwn) {
    // Collects the names stored so far, to find two kinds that share one.
    std::set<QString> names;
    for (const Kind& kind : Kinds()) {
        if (kind.windowName.empty()) {
            continue;
        }
        // Each round starts again from the section with Type=EAN8. A save that left Type alone
        // would thus show up as the wrong kind on reading back, or as a repeated name, and not as
        // the result of the round before.
        put(FileWith());
        StoredChoices c;
        c.type = kind.kind;
        SaveSettings(file, true, {}, c);
        const QString name = stored("Type");
        // The second member of what insert returns is false when the name was already in the set.
        EXPECT_TRUE(names.insert(name).second) << name.toStdString() << " names two kinds";
        EXPECT_EQ(ReadChoices(file).type, kind.kind) << kind.word;
    }
    // Guards against a pass without any check made, which is what a table without window names
    // would give.
    EXPECT_FALSE(names.empty());
}

}  // namespace
}  // namespace quorvel
