// The settings file against the real main window and dialogs, offscreen, with the documents
// folder, the clock and the message boxes answered by the test.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppWindows.h"
#include "app/StartAndClose.h"
#include "picture/PictureType.h"
#include "platform/Documents.h"
#include "settings/ProfileFile.h"
#include "settings/StoredChoices.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/PlatformFakes.h"
#include "ui/AboutBox.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quorvel {
namespace {

using testing::kInstalledTips;

// A section Settings as a second run finds it (June 2015 installation, not yet due).
const std::vector<std::pair<std::string, std::string>> kStoredSettings{
    {"Count", "4"},     {"Left", "10"},        {"Top", "20"},          {"Type", "EAN8"},
    {"FontSize", "D"},  {"PointSize", "36"},   {"HumanReadable", "1"}, {"Data", "123456"},
    {"Price", "90000"}, {"PriceCode", "1"},    {"Resolution", "600"},  {"Format", "gif"},
    {"LabelSize", "4"}, {"LabelExplain", "1"}, {"InstDt", "1506"},
};

// The installed sections and a section Settings in which the given keys hold other values;
// a value of nullptr leaves the key out.
QByteArray SettingsFile(const std::map<std::string, const char*>& changed = {}) {
    QByteArray text = QByteArray(kInstalledTips) + "\n[Settings]\n";
    for (const auto& [key, value] : kStoredSettings) {
        const auto found = changed.find(key);
        if (found == changed.end()) {
            text += QByteArray::fromStdString(key + "=" + value + "\n");
        } else if (found->second != nullptr) {
            text += QByteArray::fromStdString(key + "=" + found->second + "\n");
        }
    }
    for (const auto& [key, value] : changed) {
        if (value != nullptr && std::none_of(kStoredSettings.begin(), kStoredSettings.end(),
                                             [&](const auto& kv) { return kv.first == key; })) {
            text += QByteArray::fromStdString(key + "=" + value + "\n");
        }
    }
    return text;
}

// Calls `shown` when the watched window is shown.
class ShowFilter final : public QObject {
public:
    explicit ShowFilter(std::function<void()> shown) : shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            shown_();
        }
        return false;
    }

private:
    std::function<void()> shown_;
};

// The program's windows with every dialog a start may open closed by the test.
class SettingsTest : public testing::ProgramRun {
protected:
    QStringList modalsClosed;
    QTimer modalCloser;
    std::function<void(QWidget&)> answer;  // how a dialog is closed; unset: by its close box

    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        useDocuments(scratch.path());
        // A dialog the start-up opens must not hang the test: close it and note it.
        modalCloser.setInterval(20);
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            if (auto* modal = QApplication::activeModalWidget()) {
                modalsClosed << modal->objectName();
                if (answer) {
                    answer(*modal);
                } else {
                    modal->close();
                }
            }
        });
        modalCloser.start();
    }

    void TearDown() override {
        QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ProgramRun::TearDown();
    }

    void makeReadOnly() const {
        ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner |
                                                              QFileDevice::ReadGroup |
                                                              QFileDevice::ReadOther));
    }

    ExportDialog& convert() { return *windows.exportDialog; }
    LabelDialog& labels() { return *windows.labels; }
    QWidget& windowNamed(std::string_view which) {
        if (which == "convert") {
            return convert();
        }
        if (which == "labels") {
            return labels();
        }
        return form();
    }
    bool checked(QWidget& window, const char* objectName) {
        return control<QAbstractButton>(window, objectName)->isChecked();
    }
};

TEST_F(SettingsTest, FirstRunWritesTheSixteenLinesAndChangesNoControl) {
    putSettings(kInstalledTips);
    start();
    const QPoint at = form().pos();
    const QByteArray expected = QByteArray(kInstalledTips) +
                                "\n[Settings]\nCount=1\nLeft=" + QByteArray::number(at.x()) +
                                "\nTop=" + QByteArray::number(at.y()) +
                                "\nType=EAN8\nFontSize=D\nPointSize=36\nHumanReadable=1\n"
                                "Data=123456\nPrice=90000\nPriceCode=1\nResolution=600\n"
                                "Format=gif\nLabelSize=4\nLabelExplain=1\nInstDt=1506\n";
    EXPECT_EQ(settingsBytes().toStdString(), expected.toStdString());
    EXPECT_EQ(main<QComboBox>("PointSize")->currentText(), QStringLiteral("40"));
    EXPECT_EQ(main<QLineEdit>("BarTextInput")->text(), QString());
    EXPECT_TRUE(checked(form(), "EAN8button"));
    EXPECT_TRUE(checked(form(), "SizeD"));
    EXPECT_TRUE(checked(form(), "HumanReadable"));
    EXPECT_TRUE(form().clipboardWarningDone()) << "no warning in the first run";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();

    closeWindow();
    EXPECT_EQ(stored("PointSize"), QStringLiteral("40")) << "close writes what the box shows";
}

TEST_F(SettingsTest, FirstRunWithoutAFileCreatesIt) {
    start();
    // Named after the running program: this test binary is "test_app".
    const QString expectedPath = scratch.path() + "/Quorvel/test_apptips.ini";
    ASSERT_TRUE(QFile::exists(expectedPath));
    EXPECT_EQ(ProfileFile(expectedPath).readInteger(u"Settings", u"Count", 0), 1);
    EXPECT_TRUE(settingsBytes().startsWith("[Settings]\nCount=1\nLeft="));
}

TEST_F(SettingsTest, SecondRunAppliesTheStoredChoices) {
    putSettings(SettingsFile({{"Count", "1"},
                              {"Left", "40"},
                              {"Top", "50"},
                              {"Type", "EAN13"},
                              {"FontSize", "B"},
                              {"PointSize", "48"},
                              {"HumanReadable", "0"},
                              {"Data", "400638133393"},
                              {"Price", "51299"},
                              {"PriceCode", "0"},
                              {"Resolution", "900"},
                              {"Format", "jpg"},
                              {"LabelSize", "7"},
                              {"LabelExplain", "0"}}));
    start();
    EXPECT_EQ(stored("Count"), QStringLiteral("2"));
    EXPECT_FALSE(form().clipboardWarningDone());
    EXPECT_EQ(form().pos(), QPoint(40, 50));
    EXPECT_TRUE(checked(form(), "EAN13button"));
    EXPECT_EQ(main<QLabel>("StaticText5")->text(), QStringLiteral("Enter your EAN 13 data here:"));
    EXPECT_TRUE(checked(form(), "SizeB"));
    EXPECT_EQ(main<QComboBox>("PointSize")->currentText(), QStringLiteral("48"));
    EXPECT_FALSE(checked(form(), "HumanReadable"));
    EXPECT_EQ(main<QLineEdit>("BarTextInput")->text(), QStringLiteral("400638133393"));
    EXPECT_EQ(main<QLineEdit>("BooklandPrice")->text(), QStringLiteral("51299"));
    EXPECT_FALSE(checked(form(), "PriceCode"));
    EXPECT_TRUE(checked(convert(), "RB900"));
    EXPECT_EQ(convert().pictureType(), PictureType::Jpeg);
    EXPECT_TRUE(checked(labels(), "L7"));
    EXPECT_FALSE(checked(labels(), "ExplainPaste"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

struct ArmRow {
    const char* key;
    const char* value;
    const char* window;      // "main", "convert" or "labels"
    const char* button;      // the radio button that is on; nullptr for the file type
    const char* typeName;    // the picture type, when button is nullptr
    const char* savedValue;  // what close writes back
    const char* why;
};

constexpr ArmRow kArmRows[] = {
    {"Type", "ean13", "main", "Booklandbutton", nullptr, "BOOKLAND", "letter case counts"},
    {"Type", "BOOKLAND", "main", "Booklandbutton", nullptr, "BOOKLAND", "Bookland by name"},
    {"Type", "", "main", "Booklandbutton", nullptr, "BOOKLAND", "empty is anything else too"},
    {"FontSize", "d", "main", "SizeE", nullptr, "E", "lower-case d is not D"},
    {"FontSize", "A", "main", "SizeA", nullptr, "A", "a listed letter"},
    {"LabelSize", "0", "labels", "L9", nullptr, "9", "below the range"},
    {"LabelSize", "10", "labels", "L9", nullptr, "9", "above the range"},
    {"LabelSize", "0x3", "labels", "L3", nullptr, "3", "an integer key reads hexadecimal"},
    {"LabelSize", "two", "labels", "L4", nullptr, "4", "no number: the default 4"},
    {"Resolution", "300", "convert", "RB300", nullptr, "300", "300 by the arm for anything else"},
    {"Resolution", "1200", "convert", "RB1200", nullptr, "1200", "the highest"},
    {"Resolution", "600dpi", "convert", "RB300", nullptr, "300", "a text key is not a number"},
    {"Format", "PNG", "convert", nullptr, "png", "png", "upper case is anything else"},
    {"Format", "bmp", "convert", nullptr, "bmp", "bmp", "the first type"},
};

// Start-up hands the stored choices and the version text to the dialogs without making their
// forms: the tip of the day, which the user answers first, comes up sooner. Each form is made,
// with what start-up gave it, when the dialog is first needed.
TEST_F(SettingsTest, StartUpLeavesTheDialogsFormsForTheirFirstOpening) {
    putSettings(SettingsFile({{"Resolution", "1200"}, {"LabelSize", "7"}}));
    start();
    EXPECT_FALSE(windows.exportDialog->formBuilt());
    EXPECT_FALSE(windows.labels->formBuilt());
    EXPECT_FALSE(windows.about->formBuilt());
    EXPECT_EQ(windows.about->versionText(), "V7.0");
    EXPECT_TRUE(checked(convert(), "RB1200")) << "applied when the form is made";
    EXPECT_TRUE(checked(labels(), "L7"));
    EXPECT_EQ(control<QLabel>(*windows.about, "CurVersion")->text(), "V7.0");
}

TEST_F(SettingsTest, ValuesOutsideTheListTakeTheArmForAnythingElse) {
    for (const ArmRow& row : kArmRows) {
        SCOPED_TRACE(std::string(row.key) + "=" + row.value + ": " + row.why);
        newRun();
        putSettings(SettingsFile({{row.key, row.value}}));
        start();
        QWidget& window = windowNamed(row.window);
        if (row.button != nullptr) {
            EXPECT_TRUE(checked(window, row.button));
        } else {
            EXPECT_EQ(PictureTypeName(convert().pictureType()), row.typeName);
        }
        closeWindow();
        EXPECT_EQ(stored(row.key), QString::fromLatin1(row.savedValue));
    }
}

TEST_F(SettingsTest, APointSizeThatIsNoNumberIsShownAndSavedAsStored) {
    putSettings(SettingsFile({{"PointSize", "abc"}}));
    start();
    EXPECT_EQ(main<QComboBox>("PointSize")->currentText(), QStringLiteral("abc"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << "setting the text is no user edit";
    closeWindow();
    EXPECT_EQ(stored("PointSize"), QStringLiteral("abc"));
}

TEST_F(SettingsTest, PriceControlsFollowTheStoredKindAndPriceCode) {
    const struct {
        const char* type;
        const char* priceCode;
        bool priceCodeShown;
        bool priceShown;
        const char* prompt;
    } rows[] = {
        {"BOOKLAND", "0", true, false, "Enter your ISBN number:"},
        {"BOOKLAND", "1", true, true, "Enter your ISBN number:"},
        {"EAN13", "0", false, false, "Enter your EAN 13 data here:"},
        {"EAN8", "0", false, false, "Enter your EAN 8 data here:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " PriceCode=" + row.priceCode);
        newRun();
        putSettings(SettingsFile({{"Type", row.type}, {"PriceCode", row.priceCode}}));
        start();
        EXPECT_EQ(main<QLabel>("StaticText5")->text(), QString::fromLatin1(row.prompt));
        EXPECT_EQ(main("PriceCode")->isVisible(), row.priceCodeShown);
        EXPECT_EQ(main("StaticText8")->isVisible(), row.priceShown);
        EXPECT_EQ(main("BooklandPrice")->isVisible(), row.priceShown);
        EXPECT_EQ(checked(form(), "PriceCode"), std::string_view(row.priceCode) == "1");
    }
}

// Whether a tooltip event on the Make button brings its hint up.
bool HintShows(QWidget& button) {
    QToolTip::hideText();
    const QPoint inside(5, 5);
    QHelpEvent event(QEvent::ToolTip, inside, button.mapToGlobal(inside));
    QApplication::sendEvent(&button, &event);
    const bool shown = QToolTip::isVisible() && QToolTip::text() == button.toolTip();
    QToolTip::hideText();
    return shown;
}

TEST_F(SettingsTest, HintsOffSwitchesEveryHintOffForTheRun) {
    putSettings(SettingsFile({{"HintsOff", "0"}}));
    start();
    ASSERT_TRUE(HintShows(*main("MakeButtonClick"))) << "hints work without the switch";

    newRun();
    putSettings(SettingsFile({{"HintsOff", "1"}}));
    start();
    EXPECT_FALSE(HintShows(*main("MakeButtonClick")));
    EXPECT_FALSE(HintShows(*control(convert(), "RB600"))) << "the dialogs' hints are off too";
    closeWindow();
    EXPECT_EQ(ProfileFile(settingsPath()).readInteger(u"Settings", u"HintsOff", -1), 1)
        << "HintsOff is never written";

    newRun();  // the switch lasts one run
    putSettings(SettingsFile());
    start();
    EXPECT_TRUE(HintShows(*main("MakeButtonClick")));
}

// The window is shown where it will stand: at its stored place, or centred on a first run; the
// start-up then has nothing to move.
TEST_F(SettingsTest, TheWindowIsShownAtItsStoredPlaceFromTheStart) {
    struct Row {
        QByteArray settings;
        std::optional<QPoint> place;  // none: centred
        const char* why;
    };
    const Row rows[] = {
        {SettingsFile({{"Left", "40"}, {"Top", "50"}}), QPoint(40, 50), "a later run"},
        {kInstalledTips, std::nullopt, "a first run: no section Settings"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        newRun();
        putSettings(row.settings);
        std::optional<QPoint> shownAt;
        ShowFilter filter([&] { shownAt = form().pos(); });
        form().installEventFilter(&filter);
        start();
        ASSERT_TRUE(shownAt);
        EXPECT_EQ(form().pos(), *shownAt) << "the start-up moved the window";
        if (row.place) {
            EXPECT_EQ(*shownAt, *row.place);
        } else {
            // Centred by a frame still unknown before the first showing: it may count.
            const QPoint middle = form().screen()->availableGeometry().center();
            EXPECT_LE((form().frameGeometry().center() - middle).manhattanLength(), 4);
        }
    }
}

// A stored place from which the window would show on no screen (a monitor since unplugged)
// centres the window, as a first run places it; a place where some of it shows stays, and close
// stores where the window stood.
TEST_F(SettingsTest, AStoredPlaceOffEveryScreenCentresTheWindow) {
    struct Row {
        int left;  // relative to the screen's left and top; far ones absolute
        int top;
        bool centred;
        const char* why;
    };
    // The frame's size as shown: the platform's frame counts.
    putSettings(SettingsFile());
    start();
    const QRect screen = form().screen()->geometry();
    const QSize frame = form().frameGeometry().size();
    const Row rows[] = {
        {-5000, 9000, true, "far off, left and below"},
        {screen.width() + 5, 20, true, "just right of the screen"},
        {20, -frame.height() - 1, true, "just above, by one pixel"},
        {-frame.width() + 1, 20, false, "one pixel column still shows at the left"},
        {screen.width() - 1, screen.height() - 1, false, "one pixel shows at the bottom right"},
        {10, 20, false, "wholly on the screen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        newRun();
        const QPoint place =
            (row.left == -5000 ? QPoint() : screen.topLeft()) + QPoint(row.left, row.top);
        putSettings(SettingsFile({{"Left", std::to_string(place.x()).c_str()},
                                  {"Top", std::to_string(place.y()).c_str()}}));
        start();
        const QRect shown = form().frameGeometry();
        if (row.centred) {
            const QPoint middle = form().screen()->availableGeometry().center();
            EXPECT_LE((shown.center() - middle).manhattanLength(), 1);
        } else {
            // Kept; the platform may nudge it by its frame.
            EXPECT_LE((form().pos() - place).manhattanLength(), 4)
                << form().pos().x() << "," << form().pos().y();
        }
        const QPoint shownAt = form().pos();
        closeWindow();
        EXPECT_EQ(stored("Left"), QString::number(shownAt.x()));
        EXPECT_EQ(stored("Top"), QString::number(shownAt.y()));
    }
}

// Whether a frame shows on one of the screens: two screens side by side, the second higher.
TEST(OnSomeScreen, AFrameCountsWhenOnePixelOfItShows) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, -200, 1280, 1024)};
    struct Row {
        QRect frame;
        bool shows;
        const char* why;
    };
    const Row rows[] = {
        {{100, 100, 451, 396}, true, "on the first screen"},
        {{2000, -150, 451, 396}, true, "on the second screen, above the first one's top"},
        {{1700, 900, 451, 396}, true, "across both"},
        {{-451, 100, 451, 396}, false, "ends just left of the first screen"},
        {{-450, 100, 451, 396}, true, "its last column on the first screen"},
        {{100, 1080, 451, 396}, false, "just below the first screen"},
        {{3200, 0, 451, 396}, false, "just right of the second screen"},
        {{100, -600, 451, 396}, false, "above the first screen, left of the second"},
        {{-5000, 9000, 451, 396}, false, "a monitor that is gone"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OnSomeScreen(row.frame, screens), row.shows) << row.why;
    }
    EXPECT_FALSE(OnSomeScreen({100, 100, 451, 396}, {})) << "no screen at all";
}

TEST_F(SettingsTest, CloseWritesWhatTheControlsShow) {
    putSettings(SettingsFile());
    start();
    // As the user leaves things.
    control<QRadioButton>(form(), "Booklandbutton")->click();
    control<QRadioButton>(form(), "SizeB")->click();
    main<QComboBox>("PointSize")->setEditText(QStringLiteral("48"));
    control<QCheckBox>(form(), "HumanReadable")->click();
    main<QLineEdit>("BarTextInput")->setText(QStringLiteral("0306406152"));
    main<QLineEdit>("BooklandPrice")->setText(QStringLiteral("51299"));
    control<QCheckBox>(form(), "PriceCode")->click();
    control<QCheckBox>(form(), "TipCheckBox")->setChecked(true);  // the file holds Enabled=0
    StoredChoices jpeg;
    jpeg.format = QStringLiteral("jpg");
    convert().applyChoices(jpeg);  // as a save in JPEG leaves it
    control<QRadioButton>(convert(), "RB1200")->setChecked(true);
    control<QRadioButton>(labels(), "L7")->setChecked(true);
    control<QCheckBox>(labels(), "ExplainPaste")->setChecked(false);
    control<QCheckBox>(convert(), "ExactPicture")->setChecked(true);
    control<QRadioButton>(convert(), "SizeByPointSize")->setChecked(true);
    control<QCheckBox>(convert(), "CheckAfterSave")->setChecked(false);
    form().move(33, 44);
    // Another program changes the counters meanwhile; close must leave them alone.
    ProfileFile(settingsPath()).writeInteger(u"Settings", u"Count", 99);
    ProfileFile(settingsPath()).writeInteger(u"Settings", u"InstDt", 1212);

    closeWindow();
    const QByteArray expected =
        "[TipoftheDay]\nPosition=1\nMaximum=1\nEnabled=1\n\n[Tips]\n0=First tip\n1=Second tip\n"
        "\n[Settings]\nCount=99\nLeft=33\nTop=44\nType=BOOKLAND\nFontSize=B\nPointSize=48\n"
        "HumanReadable=0\nData=0306406152\nPrice=51299\nPriceCode=0\nResolution=1200\n"
        "Format=jpg\nLabelSize=7\nLabelExplain=0\nInstDt=1212\nExactPicture=1\n"
        "ExactSizeBy=pointsize\nMagnification=100\nBarReduction=0\nCheckAfterSave=0\n"
        // The label sheet's choices came later still.
        "SheetStock=vf161\nSheetCustom=3,7,63.5,38.1,7.25,15.15,66,38.1,a4\nSheetStartRow=1\n"
        "SheetStartColumn=1\nSheetCopies=0\nSheetOutline=0\nSheetOffsetX=0\nSheetOffsetY=0\n"
        // The exact pictures' printer resolution, from the 1200 dpi button.
        "ExactDpi=1200\n"
        // The list window's, as a first opening leaves them.
        "ListFolder=\nListPattern={data}\nListKind=ean13\nListColumn=1\n"
        "ListSheetStock=vf161\nListSheetCustom=3,7,63.5,38.1,7.25,15.15,66,38.1,a4\n"
        "ListSheetStartRow=1\nListSheetStartColumn=1\nListSheetCopies=1\nListSheetOutline=0\n"
        "ListSheetOffsetX=0\nListSheetOffsetY=0\n"
        // The export's GS1 Digital Link choices, as a first opening leaves them.
        "DigitalLink=0\nDigitalLinkBatch=\nDigitalLinkSerial=\nDigitalLinkExpiry=\n";
    EXPECT_EQ(settingsBytes().toStdString(), expected.toStdString());
    EXPECT_FALSE(form().isVisible());

    restart();
    EXPECT_TRUE(checked(form(), "Booklandbutton"));
    EXPECT_TRUE(checked(form(), "SizeB"));
    EXPECT_EQ(form().pos(), QPoint(33, 44));
    EXPECT_TRUE(checked(convert(), "RB1200"));
    EXPECT_TRUE(checked(labels(), "L7"));
}

// The stored tip choice comes into "Tip of the day?" at start, whether or not the update
// reminder is due, so that close writes it back unchanged.
TEST_F(SettingsTest, TheTipChoiceSurvivesTheRun) {
    struct Row {
        const char* instDt;
        const char* enabled;
        bool checked;
        const char* why;
    };
    for (const Row& row : {Row{"1506", "0", false, "no reminder due, tips off"},
                           Row{"1001", "0", false, "the reminder is due, tips off"},
                           Row{"1506", "1", true, "tips on"}}) {
        SCOPED_TRACE(row.why);
        newRun();
        QByteArray text = SettingsFile({{"InstDt", row.instDt}});
        text.replace("Enabled=0", QByteArray("Enabled=") + row.enabled);
        putSettings(text);
        start();
        EXPECT_EQ(checked(form(), "TipCheckBox"), row.checked);
        closeWindow();
        EXPECT_EQ(ProfileFile(settingsPath()).readString(u"TipoftheDay", u"Enabled", {}),
                  row.enabled);
    }
}

// The clipboard warning comes before the first Copy of the second and the eleventh run (and of
// a run whose Count is missing), never in the first run and never without the data folder.
TEST_F(SettingsTest, TheClipboardWarningRuns) {
    struct Row {
        const char* count;  // nullptr: no Count key; "first": no section Settings yet
        bool folder;
        int warnings;  // over two Copies in the run
    };
    for (const Row& row :
         {Row{"1", true, 1}, Row{"10", true, 1}, Row{nullptr, true, 1}, Row{"2", true, 0},
          Row{"11", true, 0}, Row{"first", true, 0}, Row{"1", false, 0}}) {
        SCOPED_TRACE(std::string(row.count ? row.count : "no Count") +
                     (row.folder ? "" : ", no data folder"));
        newRun();
        if (std::string_view(row.count ? row.count : "") == "first") {
            putSettings(kInstalledTips);
        } else {
            putSettings(SettingsFile({{"Count", row.count}}));
        }
        QTemporaryDir otherDocuments;
        if (!row.folder) {
            documents.path = otherDocuments.path();
        }
        start();
        modalsClosed.clear();
        main<QLineEdit>("BarTextInput")->setText(QStringLiteral("1234567"));
        control<QAbstractButton>(form(), "MakeButtonClick")->click();
        for (int copy = 0; copy < 2; ++copy) {
            control<QAbstractButton>(form(), "CopyButtonClick")->click();
        }
        EXPECT_EQ(modalsClosed.count(QStringLiteral("TWarningBox")), row.warnings);
        documents.path = scratch.path();
        form().hide();
    }
}

// "Don't show this warning box again", ticked when OK closes the box, keeps the warning away
// in later runs that would show it; not ticked, or the box closed otherwise, the rule stands.
TEST_F(SettingsTest, TheClipboardWarningCheckBoxHoldsAcrossRuns) {
    struct Row {
        bool ticked;
        bool byOk;             // else by the title bar's close box
        const char* stored;    // NoClipboardWarning after the run
        int eleventhRunBoxes;  // warnings at the eleventh run's Copy
    };
    for (const Row& row : {Row{true, true, "1", 0}, Row{false, true, "<missing>", 1},
                           Row{true, false, "<missing>", 1}}) {
        SCOPED_TRACE(std::string(row.ticked ? "ticked" : "not ticked") +
                     (row.byOk ? ", OK" : ", close box"));
        const auto makeAndCopy = [this] {
            modalsClosed.clear();
            main<QLineEdit>("BarTextInput")->setText(QStringLiteral("1234567"));
            click("MakeButtonClick");
            click("CopyButtonClick");
            return modalsClosed.count(QStringLiteral("TWarningBox"));
        };
        answer = [&row](QWidget& modal) {
            if (auto* box = modal.findChild<QCheckBox*>(QStringLiteral("NoWarningBox"))) {
                box->setChecked(row.ticked);
            }
            if (auto* ok = modal.findChild<QAbstractButton*>(QStringLiteral("OKBtn"));
                ok && row.byOk) {
                ok->click();
            } else {
                modal.close();
            }
        };
        newRun();
        putSettings(SettingsFile({{"Count", "1"}}));  // the second run
        start();
        EXPECT_EQ(makeAndCopy(), 1);
        EXPECT_EQ(stored("NoClipboardWarning"), row.stored) << "kept at once, before close";
        closeWindow();
        EXPECT_EQ(stored("NoClipboardWarning"), row.stored);
        ProfileFile(settingsPath()).writeInteger(u"Settings", u"Count", 10);
        restart();
        EXPECT_EQ(makeAndCopy(), row.eleventhRunBoxes);
        form().hide();
    }
    answer = {};
}

TEST_F(SettingsTest, AReadOnlyFileAtStartStopsTheStartUp) {
    const QByteArray before = SettingsFile({{"Type", "EAN13"}});
    putSettings(before);
    makeReadOnly();
    start();
    const QString message =
        QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(settingsPath());
    EXPECT_EQ(boxes.texts(), QStringList{message});
    EXPECT_TRUE(checked(form(), "EAN8button")) << "controls keep their built-in state";
    EXPECT_EQ(main<QComboBox>("PointSize")->currentText(), QStringLiteral("40"));
    EXPECT_TRUE(modalsClosed.isEmpty()) << "no tip and no reminder";
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(SettingsTest, AReadOnlyFileAtTheFirstRunWritesNothing) {
    putSettings(kInstalledTips);
    makeReadOnly();
    start();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unable to write to ") +
                                         QDir::toNativeSeparators(settingsPath())});
    EXPECT_EQ(settingsBytes(), QByteArray(kInstalledTips));
}

TEST_F(SettingsTest, AReadOnlyFileAtCloseIsReportedAndTheWindowCloses) {
    putSettings(SettingsFile());
    start();
    const QByteArray afterStart = settingsBytes();
    makeReadOnly();
    control<QRadioButton>(form(), "EAN13button")->click();
    closeWindow();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unable to write to ") +
                                         QDir::toNativeSeparators(settingsPath())});
    EXPECT_EQ(settingsBytes(), afterStart);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(SettingsTest, ALineBreakTypedIntoDataKeepsTheFileWhole) {
    putSettings(SettingsFile());
    start();
    auto* input = main<QLineEdit>("BarTextInput");
    input->clear();
    QApplication::clipboard()->setText(QStringLiteral("12\n[Tips]\n0=forged"));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    const QString typed = input->text();
    ASSERT_TRUE(typed.contains(u'\n')) << "the box keeps the pasted line break";
    closeWindow();

    const QList<QByteArray> lines = settingsBytes().split('\n');
    EXPECT_EQ(lines.count(), 56) << "8 lines of tips, a blank, 46 of settings, and the final break";
    EXPECT_EQ(ProfileFile(settingsPath()).readString(u"Tips", u"0", {}),
              QStringLiteral("First tip"));
    EXPECT_EQ(stored("InstDt"), QStringLiteral("1506")) << "the keys after Data are intact";

    restart();
    EXPECT_EQ(main<QLineEdit>("BarTextInput")->text(), typed);
}

}  // namespace
}  // namespace quorvel
