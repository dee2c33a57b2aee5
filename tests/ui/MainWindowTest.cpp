// The main window driven as the user drives it, offscreen: the controls of its design, Make
// for each symbol kind, the switches and the preview's restyling.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "tests/support/QtPrinters.h"

#include "tests/support/CaptionRoom.h"
#include "tests/support/PlatformFakes.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class MainWindowTest : public ::testing::Test {
protected:
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    TipDialog tip{form.get()};
    AboutBox about{form.get()};

    void SetUp() override { form->setDialogs({nullptr, &tip, &about, nullptr, nullptr}); }

    // Shows and activates the window, as the program does.
    void start() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <class T>
    T* get(const char* name) {
        auto* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* input() { return get<QLineEdit>("BarTextInput"); }
    QLineEdit* output() { return get<QLineEdit>("BarTextOut"); }
    QTextEdit* preview() { return get<QTextEdit>("BarCodeOut"); }
    QComboBox* pointSize() { return get<QComboBox>("PointSize"); }

    void make(const QString& text) {
        input()->setText(text);
        QTest::mouseClick(get<QAbstractButton>("MakeButtonClick"), Qt::LeftButton);
    }

    // The typeface and size carried by the preview's first character.
    QTextCharFormat previewFormat() {
        QTextCursor cursor(preview()->document());
        cursor.setPosition(1);
        return cursor.charFormat();
    }
    QString previewFamily() { return previewFormat().fontFamilies().toStringList().value(0); }
    double previewPoints() { return previewFormat().fontPointSize(); }

    bool focusInPointSize() {
        QWidget* f = QApplication::focusWidget();
        return f == pointSize() || f == pointSize()->lineEdit();
    }

    // Types into PointSize as the user does: select all, then key by key.
    void typePointSize(const QString& text) {
        pointSize()->setFocus();
        pointSize()->lineEdit()->selectAll();
        QTest::keyClicks(pointSize()->lineEdit(), text);
    }
};

// Runs `answer` on the next modal window as soon as it is open.
void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}

// --- The window's design -------------------------------------------------------------------

struct ControlRow {
    const char* name;
    const char* kind;  // Qt class the control must be (or inherit)
    const char* parent;
    QRect geometry;
    const char* caption;  // text, title or current text; nullptr: not checked
    const char* hint;
};

// The controls of the main window in their design state, before the start-up sequence.
const std::array<ControlRow, 38> kControls{{
    {"StaticText5", "QLabel", "ClientArea", {0, 102, 149, 17}, "Enter your bar code data:", ""},
    {"BarTextInput",
     "QLineEdit",
     "ClientArea",
     {0, 119, 222, 24},
     "",
     "Type in your EAN or ISBN bar code number here"},
    {"StaticText8", "QLabel", "ClientArea", {234, 102, 69, 17}, "Price code:", ""},
    {"BooklandPrice",
     "QLineEdit",
     "ClientArea",
     {234, 119, 53, 24},
     "90000",
     "Enter a currency and price here"},
    {"PriceCode",
     "QCheckBox",
     "ClientArea",
     {300, 122, 120, 17},
     "Price code enabled?",
     "Add a supplemental price code to this bar code"},
    {"MakeButtonClick",
     "QPushButton",
     "ClientArea",
     {0, 148, 68, 33},
     "&Make",
     "Create a bar code from the data you entered above"},
    {"CopyButtonClick",
     "QPushButton",
     "ClientArea",
     {89, 148, 68, 33},
     "&Copy",
     "Copy this bar code to Windows clip board to paste into other programs"},
    {"PrintLabels", "QPushButton", "ClientArea", {177, 148, 72, 33}, "&Labels", ""},
    {"PrintButtonClick",
     "QPushButton",
     "ClientArea",
     {268, 148, 76, 33},
     "&Sample",
     "Print a sample page showing this bar code at several different sizes"},
    {"BuildGraphic",
     "QPushButton",
     "ClientArea",
     {364, 148, 70, 33},
     "&Export",
     "Export your bar code in bmp, gif, or jpg formats"},
    {"StaticText6",
     "QLabel",
     "ClientArea",
     {0, 195, 305, 17},
     "This is the string to use with Veltrin's EAN typefaces:",
     ""},
    {"BarTextOut",
     "QLineEdit",
     "ClientArea",
     {0, 209, 435, 24},
     "",
     "Use this exact string with our bar code fonts to print an EAN bar code"},
    {"StaticText7", "QLabel", "ClientArea", {0, 240, 107, 17}, "Sample bar code: ", ""},
    {"BarCodeOut",
     "QTextEdit",
     "ClientArea",
     {0, 254, 435, 91},
     "",
     "This is what your bar code will look like"},
    {"StaticText3",
     "QLabel",
     "ClientArea",
     {172, 356, 124, 17},
     nullptr,
     "Click here to visit our web site"},
    {"Panel1", "QFrame", "ClientArea", {0, 0, 435, 97}, nullptr, ""},
    {"Label1",
     "QLabel",
     "Panel1",
     {64, 4, 294, 13},
     "Control the type, height, and width of your bar code",
     ""},
    {"GroupBox1",
     "QGroupBox",
     "Panel1",
     {8, 20, 82, 61},
     " Bar code type ",
     "What type of bar code do you want?"},
    {"EAN8button", "QRadioButton", "GroupBox1", {10, 13, 59, 14}, "EAN 8", "8 digit EAN"},
    {"EAN13button", "QRadioButton", "GroupBox1", {10, 28, 59, 14}, "EAN 13", "13 digit EAN"},
    {"Booklandbutton",
     "QRadioButton",
     "GroupBox1",
     {10, 43, 66, 14},
     "Bookland",
     "Convert ISBN numbers to Bookland (EAN 13 + 5 digit supplemental)"},
    {"GroupBox2",
     "QGroupBox",
     "Panel1",
     {94, 20, 89, 61},
     " Height ",
     "Select the size of the font you will use"},
    {"SizeA",
     "QRadioButton",
     "GroupBox2",
     {8, 13, 41, 14},
     "A",
     "Widest bars compared to bar height"},
    {"SizeB",
     "QRadioButton",
     "GroupBox2",
     {8, 28, 33, 14},
     "B",
     "Very small height compared to bar width"},
    {"SizeC",
     "QRadioButton",
     "GroupBox2",
     {8, 43, 25, 14},
     "C",
     "Small height compared to bar width"},
    {"SizeD", "QRadioButton", "GroupBox2", {48, 13, 35, 14}, "D", "Standard size"},
    {"SizeE",
     "QRadioButton",
     "GroupBox2",
     {48, 28, 33, 14},
     "E",
     "Tallest bars compared to bar width"},
    {"GroupBox3",
     "QGroupBox",
     "Panel1",
     {187, 20, 64, 44},
     " Width ",
     "Point size of the font copied to the clipboard"},
    {"PointSize", "QComboBox", "GroupBox3", {8, 16, 49, 21}, "40", ""},
    {"TipoftheDay",
     "QAbstractButton",
     "Panel1",
     {258, 24, 64, 30},
     "&Tips",
     "Display next tip of the day"},
    {"SpeedButton1", "QToolButton", "Panel1", {326, 24, 30, 30}, "", "About this program"},
    {"HelpButtonClick", "QPushButton", "Panel1", {360, 24, 66, 30}, "&Help", "Show help manual"},
    {"SpeedButton3",
     "QToolButton",
     "Panel1",
     {403, 66, 28, 28},
     "",
     "Display a complete list of program controls and their functions"},
    {"HumanReadable", "QCheckBox", "Panel1", {188, 73, 113, 17}, "Human readable?", ""},
    {"TipCheckBox",
     "QCheckBox",
     "Panel1",
     {307, 73, 97, 17},
     "Tip of the day?",
     "Display tip of the day on start up?"},
    {"ClientArea", "QWidget", "TForm1", {8, 8, 435, 380}, nullptr, ""},
    // Below the size line, in the room the window grew by for it.
    {"ListButton",
     "QPushButton",
     "TForm1",
     {8, 424, 72, 27},
     "L&ist...",
     "Bar codes from a list: paste a column, open a CSV file or make a sequence"},
    // The window grows below its client area by the size line, two lines high, and the List
    // button under it.
    {"TForm1", "QWidget", nullptr, {0, 0, 451, 459}, "Make an EAN bar code", ""},
}};

QString CaptionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        return b->text();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        return g->title();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        return c->currentText();
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) {
        return t->toPlainText();
    }
    return w->windowTitle();
}

TEST_F(MainWindowTest, EveryControlWithItsPlaceCaptionAndHint) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* w = row.parent == nullptr ? form.get() : get<QWidget>(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(row.kind)) << w->metaObject()->className();
        if (row.parent != nullptr) {
            EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent));
            EXPECT_EQ(w->geometry(), row.geometry);
        } else {
            EXPECT_EQ(w->size(), row.geometry.size());
        }
        if (row.caption != nullptr) {
            EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(row.hint));
        // A caption's ampersand is its accelerator: Alt and the letter press the button.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && row.caption) {
            EXPECT_EQ(button->shortcut(), QKeySequence::mnemonic(button->text()));
        }
    }
}

// Every caption must fit its control in the typefaces the program asks for.
TEST_F(MainWindowTest, NoCaptionIsClipped) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const CaptionRoom room = CaptionRoomOf(w);
        EXPECT_LE(room.needed, room.available) << w->objectName().toStdString();
        if (qobject_cast<QLabel*>(w)) {
            EXPECT_LE(w->fontMetrics().height(), w->height()) << w->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, DesignState) {
    EXPECT_TRUE(get<QRadioButton>("EAN8button")->isChecked());
    EXPECT_TRUE(get<QRadioButton>("SizeD")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("HumanReadable")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("TipCheckBox")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("PriceCode")->isChecked());
    for (const char* hidden : {"PriceCode", "StaticText8", "BooklandPrice"}) {
        EXPECT_TRUE(get<QWidget>(hidden)->isHidden()) << hidden;
    }
    QStringList sizes;
    for (int i = 0; i < pointSize()->count(); ++i) {
        sizes << pointSize()->itemText(i);
    }
    EXPECT_EQ(sizes.join(','), "24,26,28,30,32,34,36,40,48,50,54,60");
    EXPECT_TRUE(pointSize()->isEditable());
    EXPECT_EQ(form->font().pixelSize(), 10) << "the window's own text is 10 pixels high";
    EXPECT_EQ(preview()->font().family(), "Arial");
    EXPECT_EQ(preview()->font().pixelSize(), 37);
    EXPECT_FALSE(form->madeFlag());
    EXPECT_TRUE(form->clipboardWarningDone());
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window is not resizable";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, KeyboardOrder) {
    start();
    const QStringList expected{
        "BarTextOut",      "BooklandPrice",   "BarTextInput",  "BarCodeOut",  "PrintButtonClick",
        "CopyButtonClick", "MakeButtonClick", "EAN8button",    "EAN13button", "Booklandbutton",
        "SizeA",           "SizeB",           "SizeC",         "SizeD",       "SizeE",
        "PointSize",       "HelpButtonClick", "HumanReadable", "TipCheckBox", "PriceCode",
        "BuildGraphic",    "PrintLabels",     "ListButton"};
    QStringList order;
    QWidget* w = get<QWidget>("BarTextOut");
    do {
        if (expected.contains(w->objectName()) && !order.contains(w->objectName())) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != get<QWidget>("BarTextOut"));
    EXPECT_EQ(order, expected);
    // Tab leaves the preview instead of typing a tab into it.
    preview()->setFocus();
    QTest::keyClick(preview(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get<QWidget>("PrintButtonClick"));
    EXPECT_EQ(preview()->toPlainText(), "");
    for (const char* picture : {"TipoftheDay", "SpeedButton1", "SpeedButton3"}) {
        EXPECT_EQ(get<QWidget>(picture)->focusPolicy(), Qt::NoFocus) << picture;
    }
}

// --- Make ----------------------------------------------------------------------------------

struct MakeCase {
    const char* kindButton;
    const char* input;
    bool priceOn;
    const char* price;
    bool ok;
    const char* shown;  // the BarString, or the message in the preview
    const char* inputAfter;
    const char* why;
};

// Rows of one kind go success first, so a failure also shows that Make cleared MadeFlag.
const std::array<MakeCase, 8> kMakeCases{{
    {"EAN8button", "1234567", true, "90000", true, "[BCDE|5670]", "1234567", "EAN 8 success"},
    {"EAN8button", "12345671", true, "90000", false, "The checksum you entered is not correct",
     "12345671", "a wrong check digit leaves MadeFlag false"},
    {"EAN13button", "590123412345", true, "90000", true, "&JQRCDU|123457]", "590123412345",
     "EAN 13 success"},
    {"EAN13button", "59012341234", true, "90000", false,
     "EAN 13 bar codes have 12 data digits plus a checksum", "59012341234", "EAN 13 too short"},
    {"Booklandbutton", "0-306-40615-2", true, "90000", true, "*HYQDQG|406157] /j.q.a.q.a",
     "0306406152", "Bookland writes the cleaned digits back on success"},
    {"Booklandbutton", "ISBN 0-306-40615-2", true, "9000", false,
     "The price field must be 5 digits long", "0306406152",
     "Bookland writes the cleaned digits back on failure too"},
    {"Booklandbutton", "9780306406157", false, "anything", true, "*HYQDQG|406157]", "9780306406157",
     "no price supplement"},
    {"Booklandbutton", "97803064061", false, "90000", false,
     "The ISBN number must be 9, 10, or 13 digits long", "97803064061", "ISBN length"},
}};

TEST_F(MainWindowTest, MakeForEachSymbolKind) {
    start();
    for (const MakeCase& c : kMakeCases) {
        SCOPED_TRACE(c.why);
        get<QAbstractButton>(c.kindButton)->click();
        get<QCheckBox>("PriceCode")->setChecked(c.priceOn);
        get<QLineEdit>("BooklandPrice")->setText(QString::fromLatin1(c.price));
        const int beepsBefore = beeper.beeps;

        make(QString::fromLatin1(c.input));

        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(input()->text(), QString::fromLatin1(c.inputAfter));
        EXPECT_EQ(form->madeFlag(), c.ok);
        EXPECT_EQ(QApplication::focusWidget(), input());
        if (c.ok) {
            EXPECT_EQ(preview()->toPlainText(), " " + shown) << "a space leads the preview";
            EXPECT_EQ(output()->text(), shown);
            EXPECT_EQ(previewFamily(), "Sample EAN d");
            EXPECT_EQ(previewPoints(), 40);
            EXPECT_EQ(beeper.beeps, beepsBefore);
            EXPECT_EQ(form->encoding().barString(), shown);
        } else {
            EXPECT_EQ(preview()->toPlainText(), shown);
            EXPECT_EQ(output()->text(), "");
            EXPECT_EQ(previewFamily(), "Arial");
            EXPECT_EQ(previewPoints(), 12);
            EXPECT_EQ(beeper.beeps, beepsBefore + 1);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowTest, PreviewCarriesItsTypefaceIntoACopy) {
    start();
    make("1234567");
    // What a copy of the preview puts on the clipboard as rich text.
    const QString html = preview()->document()->toHtml();
    EXPECT_TRUE(html.contains("font-family:'Sample EAN d'")) << html.toStdString();
    EXPECT_TRUE(html.contains("font-size:40pt")) << html.toStdString();
}

TEST_F(MainWindowTest, AltMMakes) {
    start();
    input()->setText("1234567");
    QTest::keyClick(form->windowHandle(), Qt::Key_M, Qt::AltModifier);
    // A mnemonic presses the button visibly, so the click comes a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !output()->text().isEmpty(); }));
    EXPECT_EQ(output()->text(), "[BCDE|5670]");
}

TEST_F(MainWindowTest, DataDigitsOfTheLastSuccess) {
    start();
    get<QAbstractButton>("Booklandbutton")->click();
    make("0-306-40615-2");
    EXPECT_EQ(form->encoding().dataDigits(), "978030640615 90000");
}

// --- Height, human readable, point size ----------------------------------------------------

TEST_F(MainWindowTest, RestylingBeforeAnyMakeOnlyMovesTheFocus) {
    start();
    get<QAbstractButton>("SizeA")->click();
    get<QAbstractButton>("HumanReadable")->click();
    typePointSize("36");
    EXPECT_EQ(preview()->toPlainText(), "");
    EXPECT_EQ(preview()->font().pixelSize(), 37);
    EXPECT_EQ(QApplication::focusWidget(), input());
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(MainWindowTest, HeightAndHumanReadableRestyleAfterMake) {
    start();
    make("1234567");
    get<QAbstractButton>("SizeA")->click();
    EXPECT_EQ(previewFamily(), "Sample EAN a");
    EXPECT_EQ(preview()->toPlainText(), " [BCDE|5670]");
    EXPECT_EQ(output()->text(), "[BCDE|5670]");
    EXPECT_TRUE(form->madeFlag());
    EXPECT_EQ(form->encoding().barFontName(), "Sample EAN a");

    get<QAbstractButton>("HumanReadable")->click();
    EXPECT_EQ(previewFamily(), "Sample EAN a plain");
    get<QAbstractButton>("SizeE")->click();
    EXPECT_EQ(previewFamily(), "Sample EAN e plain");
    EXPECT_EQ(previewPoints(), 40);
    EXPECT_EQ(QApplication::focusWidget(), input());
}

// The size line: the module in a document and in an exported picture (600 dpi here, the export
// dialog's first choice), in plain words outside GS1's 80 to 200 %.
TEST(SizeLine, SaysTheModuleAndWhetherScannersReadIt) {
    struct Case {
        int points;
        double documentMm, pictureMm;
        const char* line;
    };
    for (const Case& c :
         {Case{40, 0.35278, 0.45191,
               "40 pt: X 0.353 mm (107 %) in a document, 0.452 mm (137 %) in an exported picture"},
          Case{24, 0.21167, 0.27093,
               "24 pt: X 0.212 mm (64 %, too small) in a document, 0.271 mm (82 %) in an "
               "exported picture"},
          Case{40, 0.70556, 0.45085,
               "40 pt: X 0.706 mm (214 %, too large) in a document, 0.451 mm (137 %) in an "
               "exported picture"},
          // Rounding to 200 % or 80 % would hide the verdict.
          Case{75, 0.66146, 0.26268,
               "75 pt: X 0.661 mm (200.4 %, too large) in a document, 0.263 mm (79.6 %, too "
               "small) in an exported picture"}}) {
        EXPECT_EQ(SizeLineText(c.points, c.documentMm, c.pictureMm), c.line);
    }
}

TEST_F(MainWindowTest, TheSizeLineFollowsTheBarCodeItsTypefaceAndItsSize) {
    start();
    const QLabel* line = get<QLabel>("SizeLine");
    EXPECT_EQ(line->text(), "") << "no bar code yet";
    make("1234567");
    EXPECT_EQ(line->text(),
              "40 pt: X 0.353 mm (107 %) in a document, 0.452 mm (137 %) in an exported picture");
    get<QAbstractButton>("SizeA")->click();  // twice the module in a document
    EXPECT_TRUE(line->text().startsWith("40 pt: X 0.706 mm (214 %, too large) in a document"));
    typePointSize("24");
    EXPECT_TRUE(line->text().startsWith("24 pt: X 0.423 mm (128 %) in a document"));
    get<QAbstractButton>("EAN13button")->click();
    EXPECT_EQ(line->text(), "") << "the bar code is gone";
}

TEST_F(MainWindowTest, TypedPointSizes) {
    start();
    make("1234567");

    typePointSize("3");
    EXPECT_TRUE(focusInPointSize()) << "one character waits";
    EXPECT_EQ(previewPoints(), 40);
    QTest::keyClicks(pointSize()->lineEdit(), "6");
    EXPECT_EQ(previewPoints(), 36);
    EXPECT_EQ(QApplication::focusWidget(), input());

    typePointSize("12");
    EXPECT_EQ(previewPoints(), 36) << "12 is below 18";
    EXPECT_TRUE(focusInPointSize());

    typePointSize("100");
    EXPECT_EQ(previewPoints(), 100) << "applied at the third digit";
    EXPECT_EQ(preview()->toPlainText(), " [BCDE|5670]");

    // Leaving the box applies any whole number.
    typePointSize("4");
    EXPECT_EQ(previewPoints(), 100);
    get<QWidget>("HumanReadable")->setFocus();
    EXPECT_EQ(previewPoints(), 4);
    EXPECT_EQ(QApplication::focusWidget(), input());
}

TEST_F(MainWindowTest, PointSizeThatIsNotAWholeNumberChangesNothing) {
    start();
    make("1234567");
    const int beeps = beeper.beeps;
    const QString notWhole = "\"4x\" is not a valid whole number.";

    typePointSize("4x");
    EXPECT_EQ(boxes.texts(), QStringList{notWhole});
    EXPECT_EQ(previewPoints(), 40);
    EXPECT_TRUE(focusInPointSize()) << "the focus stays for the correction";

    // Leaving the box restyles, and tells again.
    input()->setFocus();
    EXPECT_EQ(boxes.texts(), (QStringList{notWhole, notWhole}));

    // Make with a bad size keeps the last bar code and its state.
    input()->setText("96385074");
    QTest::mouseClick(get<QAbstractButton>("MakeButtonClick"), Qt::LeftButton);
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_TRUE(form->madeFlag());
    EXPECT_EQ(output()->text(), "[BCDE|5670]");
    EXPECT_EQ(preview()->toPlainText(), " [BCDE|5670]");
    EXPECT_EQ(previewPoints(), 40);

    // Restyling with an empty size keeps the preview as it was.
    pointSize()->setEditText("");
    get<QAbstractButton>("SizeB")->click();
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[3].text, "\"\" is not a valid whole number.");
    EXPECT_EQ(preview()->toPlainText(), " [BCDE|5670]");
    EXPECT_EQ(previewFamily(), "Sample EAN d");
    EXPECT_EQ(beeper.beeps, beeps) << "a message box, not a preview message";
}

TEST_F(MainWindowTest, EnterInPointSizeKeepsTheListOfTwelve) {
    start();
    make("1234567");
    typePointSize("33");
    QTest::keyClick(pointSize()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pointSize()->count(), 12) << "a typed size is applied, not added to the list";
    EXPECT_EQ(pointSize()->findText("33"), -1);
    EXPECT_EQ(pointSize()->currentText(), "33");
    EXPECT_EQ(previewPoints(), 33);
}

// Qt ignores a point size of 0 or less; the user is told, as for a size that is no number.
TEST_F(MainWindowTest, APointSizeOfZeroOrLessChangesNothing) {
    start();
    make("1234567");
    for (const char* size : {"0", "-5"}) {
        SCOPED_TRACE(size);
        boxes.shown.clear();
        typePointSize(size);
        EXPECT_TRUE(boxes.shown.empty()) << "typing waits for the box to be left";
        get<QWidget>("HumanReadable")->setFocus();
        EXPECT_EQ(boxes.texts(),
                  QStringList{QString("\"%1\" is not a valid point size.").arg(size)});
        EXPECT_EQ(previewPoints(), 40);

        input()->setFocus();
        boxes.shown.clear();
        QTest::mouseClick(get<QAbstractButton>("MakeButtonClick"), Qt::LeftButton);
        EXPECT_EQ(boxes.shown.size(), 1u) << "Make is refused too";
        EXPECT_TRUE(form->madeFlag());
        EXPECT_EQ(preview()->toPlainText(), " [BCDE|5670]");
        EXPECT_EQ(previewPoints(), 40);
    }
}

// --- Switches ------------------------------------------------------------------------------

struct SwitchCase {
    const char* button;
    const char* prompt;
    const char* hint;
    bool priceCodeShown;
};

const std::array<SwitchCase, 3> kSwitches{{
    {"EAN13button", "Enter your EAN 13 data here:",
     "Enter the 12 digit number to bar code, or 13 digits with checksum", false},
    {"Booklandbutton", "Enter your ISBN number:",
     "Enter the 10 digit (old) ISBN number or the (new) 13 digit ISBN number", true},
    {"EAN8button", "Enter your EAN 8 data here:",
     "Enter the 7 digit number to bar code, or 8 digits with checksum", false},
}};

TEST_F(MainWindowTest, SymbolKindSwitchesClearTheBarCode) {
    start();
    make("1234567");
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(form->madeFlag() || c.button != std::string_view("EAN13button"));
        get<QAbstractButton>(c.button)->click();
        EXPECT_FALSE(form->madeFlag());
        EXPECT_EQ(output()->text(), "");
        EXPECT_EQ(preview()->toPlainText(), "");
        EXPECT_EQ(input()->text(), "1234567") << "the input is left alone";
        EXPECT_EQ(get<QLabel>("StaticText5")->text(), c.prompt);
        const CaptionRoom prompt = CaptionRoomOf(get<QLabel>("StaticText5"));
        EXPECT_LE(prompt.needed, prompt.available) << "the prompt is not cut off";
        EXPECT_EQ(input()->toolTip(), c.hint);
        for (const char* price : {"PriceCode", "StaticText8", "BooklandPrice"}) {
            EXPECT_EQ(get<QWidget>(price)->isVisible(), c.priceCodeShown) << price;
        }
        EXPECT_EQ(QApplication::focusWidget(), input());
    }
}

TEST_F(MainWindowTest, PriceCodeSwitch) {
    start();
    get<QAbstractButton>("Booklandbutton")->click();
    make("0306406152");
    ASSERT_TRUE(form->madeFlag());

    get<QAbstractButton>("PriceCode")->click();
    EXPECT_FALSE(form->madeFlag());
    EXPECT_EQ(output()->text(), "");
    EXPECT_EQ(preview()->toPlainText(), "");
    EXPECT_TRUE(get<QWidget>("PriceCode")->isVisible());
    EXPECT_FALSE(get<QWidget>("StaticText8")->isVisible());
    EXPECT_FALSE(get<QWidget>("BooklandPrice")->isVisible());

    get<QAbstractButton>("PriceCode")->click();
    EXPECT_TRUE(get<QWidget>("StaticText8")->isVisible());
    EXPECT_TRUE(get<QWidget>("BooklandPrice")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), input());
}

TEST_F(MainWindowTest, ProgramMadeChangesRunTheReactionsOnlyOnChange) {
    start();
    make("1234567");
    auto* priceCode = get<QCheckBox>("PriceCode");

    priceCode->setChecked(true);  // already checked: nothing runs
    EXPECT_TRUE(form->madeFlag());

    priceCode->setChecked(false);  // runs the price code switch, all stays hidden for EAN 8
    EXPECT_FALSE(form->madeFlag());
    for (const char* price : {"PriceCode", "StaticText8", "BooklandPrice"}) {
        EXPECT_FALSE(get<QWidget>(price)->isVisible()) << price;
    }
    priceCode->setChecked(true);
    for (const char* price : {"PriceCode", "StaticText8", "BooklandPrice"}) {
        EXPECT_FALSE(get<QWidget>(price)->isVisible()) << price;
    }

    make("1234567");
    get<QRadioButton>("SizeB")->setChecked(true);
    EXPECT_EQ(previewFamily(), "Sample EAN b");
    get<QRadioButton>("Booklandbutton")->setChecked(true);
    EXPECT_FALSE(form->madeFlag());
    EXPECT_EQ(get<QLabel>("StaticText5")->text(), "Enter your ISBN number:");
}

// --- Dialogs ------------------------------------------------------------------------------

TEST_F(MainWindowTest, TipsAndAboutOpenModallyThenFocusTheInput) {
    start();
    struct Case {
        const char* button;
        QDialog* dialog;
    };
    for (const Case& c : {Case{"TipoftheDay", &tip}, Case{"SpeedButton1", &about}}) {
        SCOPED_TRACE(c.button);
        QWidget* opened = nullptr;
        AnswerNextModal([&opened](QWidget* dialog) {
            opened = dialog;
            if (dialog != nullptr) {
                dialog->close();
            }
        });
        get<QAbstractButton>(c.button)->click();
        EXPECT_EQ(opened, c.dialog);
        EXPECT_EQ(form->focusWidget(), input());
    }
}

TEST_F(MainWindowTest, TipCheckBoxOnlyMovesTheFocus) {
    start();
    make("1234567");
    get<QAbstractButton>("TipCheckBox")->click();
    EXPECT_TRUE(form->madeFlag());
    EXPECT_FALSE(get<QCheckBox>("TipCheckBox")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), input());
}

}  // namespace
}  // namespace quorvel
