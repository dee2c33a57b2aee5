// The five dialogs' forms: every control where it belongs, with its caption, hint and start
// state; captions, sizes and keyboard order of the windows; placement beside the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Maker.h"
#include "settings/StoredChoices.h"
#include "ui/AboutBox.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {
namespace {

enum class Form { Convert, Labels, Tip, About, Update };

struct Forms {
    QWidget main;
    ExportDialog convert{&main};
    LabelDialog labels{&main};
    TipDialog tip{&main};
    AboutBox about{&main};
    UpdateReminder update{&main};

    // The forms are made when first needed; here their controls are looked at before.
    Forms() {
        for (Form form : {Form::Convert, Form::Labels, Form::Tip, Form::About, Form::Update}) {
            static_cast<PlacedDialog&>(get(form)).ensureForm();
        }
    }

    QDialog& get(Form form) {
        switch (form) {
            case Form::Convert:
                return convert;
            case Form::Labels:
                return labels;
            case Form::Tip:
                return tip;
            case Form::About:
                return about;
            case Form::Update:
                return update;
        }
        return convert;
    }
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { forms = std::make_unique<Forms>(); }
    void TearDown() override { forms.reset(); }

    template <typename T = QWidget>
    T* child(Form form, const char* name) {
        return forms->get(form).findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<Forms> forms;
};

// The visible text of a control, whatever its kind.
QString CaptionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        return b->text();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        return l->text();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        return g->title();
    }
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) {
        return e->toPlainText();
    }
    return {};
}

enum class Start { Any, On, Off };

struct ControlRow {
    Form form;
    const char* name;
    const char* kind;  // Qt class
    const char* caption;
    const char* hint;  // "" when the control has none
    QRect geometry;    // relative to the parent (group box children to their box)
    Start start = Start::Any;
};

const ControlRow kControls[] = {
    // Export dialog. A wrong radio default would export at the wrong resolution.
    {Form::Convert,
     "GroupBox1",
     "QGroupBox",
     " Bitmap Resolution ",
     "Set the resolution of the graphic you are about to make",
     {8, 8, 273, 41}},
    {Form::Convert,
     "RB300",
     "QRadioButton",
     "300 dpi",
     "Set to 300 dpi",
     {8, 16, 60, 17},
     Start::Off},
    {Form::Convert,
     "RB600",
     "QRadioButton",
     "600 dpi",
     "Set to 600 dpi",
     {72, 16, 60, 17},
     Start::On},
    {Form::Convert, "RB900", "QRadioButton", "900 dpi", "", {136, 16, 60, 17}, Start::Off},
    {Form::Convert, "RB1200", "QRadioButton", "1200 dpi", "", {200, 16, 113, 17}, Start::Off},
    {Form::Convert,
     "BitBtn1",
     "QPushButton",
     "E&xit",
     "Return back to Quorvel",
     {24, 55, 75, 30}},
    {Form::Convert,
     "MakeGraphic",
     "QPushButton",
     "&Save As",
     "Save your bar code as a bmp, gif, or jpg file with the file name of your choice.",
     {161, 55, 99, 30}},

    // Label dialog: the frame, nine sizes (L9 sits one pixel higher than the pattern), the
    // two columns that are only shown, the explanation switch and the two buttons.
    {Form::Labels,
     "Label1",
     "QLabel",
     "What size label do you want to print?",
     "",
     {40, 8, 212, 13}},
    {Form::Labels, "Label", "QGroupBox", "Label Size ", "", {8, 32, 97, 228}},
    {Form::Labels, "L1", "QRadioButton", "1.75 x 0.50", "", {16, 48, 73, 17}, Start::Off},
    {Form::Labels, "L2", "QRadioButton", "1.75 x 1.25", "", {16, 72, 81, 17}, Start::Off},
    {Form::Labels, "L3", "QRadioButton", "2.625 x 1.00", "", {16, 96, 81, 17}, Start::Off},
    {Form::Labels, "L4", "QRadioButton", "4.00 x 1.00", "", {16, 120, 81, 17}, Start::On},
    {Form::Labels, "L5", "QRadioButton", "4.00 x 1.33", "", {16, 144, 73, 17}, Start::Off},
    {Form::Labels, "L6", "QRadioButton", "4.00 x 1.50", "", {16, 168, 73, 17}, Start::Off},
    {Form::Labels, "L7", "QRadioButton", "4.00 x 2.00", "", {16, 192, 73, 17}, Start::Off},
    {Form::Labels, "L8", "QRadioButton", "4.00 x 3.33", "", {16, 216, 73, 17}, Start::Off},
    {Form::Labels, "L9", "QRadioButton", "Custom", "", {16, 239, 82, 17}, Start::Off},
    {Form::Labels, "GroupBox1", "QGroupBox", "Labels / Sheet ", "", {104, 32, 89, 228}},
    {Form::Labels, "GroupBox2", "QGroupBox", "Label Number ", "", {192, 32, 89, 228}},
    {Form::Labels,
     "ExplainPaste",
     "QCheckBox",
     "Explain how to paste a bar code on to a label",
     "Pop up a window explaining how to paste your bar code into your word processor",
     {30, 271, 241, 17},
     Start::On},
    {Form::Labels,
     "ExitLabels",
     "QPushButton",
     "&Return",
     "Don't open the label template- return back to the utility",
     {24, 295, 96, 30}},
    {Form::Labels,
     "PrintLabels",
     "QPushButton",
     "&Print Labels",
     "Open the selected label template in your word processor",
     {168, 295, 96, 30}},

    // Tip of the day. The counter starts empty; the memo holds the design-time text.
    {Form::Tip, "Image1", "QLabel", "", "", {0, 0, 300, 180}},
    {Form::Tip, "Memo1", "QPlainTextEdit", "A helpfull hint goes here.", "", {8, 44, 280, 89}},
    {Form::Tip, "TipLabel", "QLabel", "", "", {8, 152, 60, 13}},
    {Form::Tip, "SpeedButton1", "QToolButton", "&Previous", "", {70, 145, 87, 30}},
    {Form::Tip, "NextTip", "QToolButton", "&Next", "Show the next tip", {164, 145, 68, 30}},
    {Form::Tip,
     "ExitTips",
     "QToolButton",
     "E&xit",
     "Return back to the program",
     {242, 145, 54, 30}},

    // About box.
    {Form::About, "Image1", "QLabel", "", "", {0, 0, 184, 183}},
    {Form::About, "StaticText7", "QLabel", "Quorvel", "", {44, 8, 121, 17}},
    {Form::About, "StaticText1", "QLabel", "Veltrin Fonts, Inc.", "", {8, 37, 86, 17}},
    {Form::About,
     "CurVersion",
     "QLabel",
     "V2.1b",
     "Click to check the internet for an update",
     {128, 37, 32, 17}},
    {Form::About, "StaticText2", "QLabel", "2170 Orchard Row", "", {8, 53, 106, 17}},
    {Form::About, "StaticText3", "QLabel", "Brannock, OR 97999", "", {8, 69, 103, 17}},
    {Form::About, "StaticText4", "QLabel", "Phone: 541-555-0142", "", {8, 93, 116, 17}},
    {Form::About, "StaticText8", "QLabel", "StaticText8", "", {8, 132, 58, 17}},
    {Form::About,
     "BitBtn2",
     "QPushButton",
     "Manual",
     "Display the product manual",
     {8, 152, 86, 29}},
    {Form::About, "BitBtn1", "QPushButton", "", "Return to the program", {120, 150, 49, 30}},

    // Update reminder: five lines read as one message, three buttons.
    {Form::Update, "Image1", "QLabel", "", "", {0, 0, 300, 150}},
    {Form::Update,
     "StaticText4",
     "QLabel",
     "Updates are available at a 50% discount",
     "",
     {100, 73, 199, 17}},
    {Form::Update,
     "StaticText1",
     "QLabel",
     "and include one year of maintenance.",
     "",
     {100, 88, 185, 17}},
    {Form::Update,
     "StaticText2",
     "QLabel",
     "Would you like to visit our web site for",
     "",
     {100, 103, 187, 17}},
    {Form::Update,
     "StaticText3",
     "QLabel",
     "more information on purchasing this",
     "",
     {100, 118, 175, 17}},
    {Form::Update, "StaticText5", "QLabel", "update?", "", {100, 132, 43, 17}},
    {Form::Update,
     "StopUpdateCheck",
     "QPushButton",
     "&Stop Showing This Message",
     "",
     {10, 158, 153, 25}},
    {Form::Update, "CheckUpdate", "QPushButton", "&Yes", "", {215, 158, 41, 25}},
    {Form::Update, "NoUpdate", "QPushButton", "&No", "", {262, 158, 32, 25}},
};

TEST_F(FormsTest, EveryControlHasItsKindCaptionHintPlaceAndStartState) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* w = child(row.form, row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), row.kind);
        EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(row.hint));
        if (!w->toolTip().isEmpty()) {
            EXPECT_EQ(w->toolTipDuration(), 6000);
        }
        EXPECT_EQ(w->geometry(), row.geometry);
        if (row.start != Start::Any) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isChecked(), row.start == Start::On);
        }
    }
}

TEST_F(FormsTest, RadioButtonsAndLabelColumnsSitInTheirFrames) {
    // Group-box children are placed relative to their box; a control in the wrong parent
    // would land elsewhere on screen even with the right numbers.
    for (const char* name : {"RB300", "RB600", "RB900", "RB1200"}) {
        EXPECT_EQ(child(Form::Convert, name)->parentWidget(), child(Form::Convert, "GroupBox1"));
    }
    for (int n = 1; n <= 9; ++n) {
        // One group of nine: checking one clears the others only when they share a parent.
        const std::string name = "L" + std::to_string(n);
        EXPECT_EQ(child(Form::Labels, name.c_str())->parentWidget(), &forms->labels);
    }
    auto* sheets = child<QGroupBox>(Form::Labels, "GroupBox1");
    auto* numbers = child<QGroupBox>(Form::Labels, "GroupBox2");
    const auto texts = [](QGroupBox* box) {
        std::vector<std::pair<QString, QPoint>> out;
        for (QLabel* l : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            out.emplace_back(l->text(), l->pos());
        }
        return out;
    };
    const std::vector<std::pair<QString, QPoint>> perSheet = {
        {"80", {32, 16}},  {"32", {32, 40}},  {"30", {32, 64}},
        {"20", {32, 88}},  {"14", {32, 112}}, {"12", {32, 136}},
        {"10", {32, 160}}, {"6", {38, 184}},  {"User defined", {13, 208}}};
    const std::vector<std::pair<QString, QPoint>> labelNumbers = {
        {"5167", {24, 16}},  {"6570", {24, 40}},  {"5160", {24, 64}},
        {"5161", {24, 88}},  {"5162", {24, 112}}, {"5197", {24, 136}},
        {"5163", {24, 160}}, {"5164", {24, 184}}, {"---", {30, 208}}};
    EXPECT_EQ(texts(sheets), perSheet);
    EXPECT_EQ(texts(numbers), labelNumbers);
}

TEST_F(FormsTest, LabelSizesFormOneExclusiveGroup) {
    child<QRadioButton>(Form::Labels, "L9")->setChecked(true);
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "L" + std::to_string(n);
        EXPECT_FALSE(child<QRadioButton>(Form::Labels, name.c_str())->isChecked()) << name;
    }
    EXPECT_EQ(forms->labels.labelSize(), 9);
    child<QRadioButton>(Form::Convert, "RB1200")->setChecked(true);
    EXPECT_FALSE(child<QRadioButton>(Form::Convert, "RB600")->isChecked());
    EXPECT_EQ(forms->convert.checkedResolution().dpi, 1200);
}

TEST_F(FormsTest, StoredChoicesGoToTheirControlsAndComeBack) {
    struct Row {
        int stored;
        const char* checked;
        int collected;
    };
    for (const Row& row :
         {Row{1, "L1", 1}, Row{8, "L8", 8}, Row{0, "L9", 9}, Row{10, "L9", 9}, Row{-4, "L9", 9}}) {
        SCOPED_TRACE(row.stored);
        StoredChoices choices;
        choices.labelSize = row.stored;
        choices.labelExplain = false;
        forms->labels.applyChoices(choices);
        EXPECT_TRUE(child<QRadioButton>(Form::Labels, row.checked)->isChecked());
        EXPECT_FALSE(child<QCheckBox>(Form::Labels, "ExplainPaste")->isChecked());
        StoredChoices back;
        forms->labels.collectChoices(back);
        EXPECT_EQ(back.labelSize, row.collected);
        EXPECT_FALSE(back.labelExplain);
    }
}

TEST_F(FormsTest, SaveTypeStartsAtGif) {
    EXPECT_EQ(forms->convert.pictureType(), PictureType::Gif);
}

struct WindowRow {
    Form form;
    const char* caption;
    QSize client;
    QPoint offset;  // from the main window's frame corner
};

const WindowRow kWindows[] = {
    // Grown downward by the exact pictures' area; its first 108 rows are the form as designed.
    {Form::Convert, "Convert to bmp, gif, jpg, or png", {299, 488}, {68, 101}},
    // Grown downward by the label-sheet area; its first 341 rows are the form as designed.
    {Form::Labels, "Label Printing", {293, 591}, {83, 25}},
    {Form::Tip, "Tip of the Day", {300, 180}, {81, 100}},
    {Form::About, "About", {184, 183}, {139, 109}},
    {Form::Update, "Update", {300, 190}, {80, 65}},
};

TEST_F(FormsTest, WindowsHaveTheirCaptionFixedClientSizeAndNoDefaultButton) {
    for (const WindowRow& row : kWindows) {
        QDialog& d = forms->get(row.form);
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(d.size(), row.client);
        EXPECT_EQ(d.minimumSize(), row.client);
        EXPECT_EQ(d.maximumSize(), row.client);
        EXPECT_TRUE(d.isModal());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
        }
    }
}

TEST_F(FormsTest, DialogsOpenAtTheirOffsetFromTheMainWindowEveryTime) {
    forms->main.resize(435, 380);
    forms->main.move(200, 150);
    forms->main.show();
    for (const QPoint mainAt : {QPoint(200, 150), QPoint(40, 330)}) {
        forms->main.move(mainAt);
        for (const WindowRow& row : kWindows) {
            SCOPED_TRACE(row.caption);
            QDialog& d = forms->get(row.form);
            d.show();
            EXPECT_EQ(d.frameGeometry().topLeft(),
                      forms->main.frameGeometry().topLeft() + row.offset);
            d.hide();
        }
    }
}

TEST_F(FormsTest, DialogsWithoutAMainWindowKeepTheirOwnPlace) {
    ExportDialog lone;
    lone.move(10, 20);
    lone.show();
    EXPECT_EQ(lone.pos(), QPoint(10, 20));
    lone.setMainWindow(&forms->main);
    forms->main.move(300, 300);
    lone.hide();
    lone.show();
    EXPECT_EQ(lone.pos(), forms->main.frameGeometry().topLeft() + ExportDialog::kOffsetFromMain);
}

TEST_F(FormsTest, KeyboardOrderFollowsTheForm) {
    const auto tabOrder = [](QDialog& d) {
        std::vector<std::string> names;
        QWidget* w = &d;
        while ((w = w->nextInFocusChain()) != &d) {
            // A spin box's own edit box is part of it.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                !w->objectName().startsWith(QLatin1String("qt_"))) {
                names.push_back(w->objectName().toStdString());
            }
        }
        return names;
    };
    // The exact pictures' choices follow, reachable while "Exact for printing" is on.
    EXPECT_EQ(tabOrder(forms->convert),
              (std::vector<std::string>{"RB300", "RB600", "RB900", "RB1200", "BitBtn1",
                                        "MakeGraphic", "ExactPicture", "CheckAfterSave"}));
    forms->convert.findChild<QCheckBox*>("ExactPicture")->setChecked(true);
    EXPECT_EQ(tabOrder(forms->convert),
              (std::vector<std::string>{"RB300", "RB600", "RB900", "RB1200", "BitBtn1",
                                        "MakeGraphic", "ExactPicture", "SizeByMagnification",
                                        "Magnification", "SizeByPointSize", "BarReduction",
                                        "ExactDpi", "CheckAfterSave", "DigitalLink"}));
    // The label sheet's choices follow; the custom numbers only for Custom, the number of
    // labels only when the sheet is not filled.
    EXPECT_EQ(tabOrder(forms->labels), (std::vector<std::string>{"L1",
                                                                 "L2",
                                                                 "L3",
                                                                 "L4",
                                                                 "L5",
                                                                 "L6",
                                                                 "L7",
                                                                 "L8",
                                                                 "L9",
                                                                 "ExplainPaste",
                                                                 "ExitLabels",
                                                                 "PrintLabels",
                                                                 "SheetStock",
                                                                 "SheetStartRow",
                                                                 "SheetStartColumn",
                                                                 "SheetFill",
                                                                 "SheetOutline",
                                                                 "SheetOffsetX",
                                                                 "SheetOffsetY",
                                                                 "PrintSheet"}));
    EXPECT_EQ(tabOrder(forms->update),
              (std::vector<std::string>{"CheckUpdate", "NoUpdate", "StopUpdateCheck"}));
    EXPECT_EQ(tabOrder(forms->about), (std::vector<std::string>{"BitBtn2", "BitBtn1"}));
    // The tip's buttons are pressed by their letters only; its text box is reached by clicking.
    EXPECT_TRUE(tabOrder(forms->tip).empty());
}

TEST_F(FormsTest, UpdateReminderOpensWithEnterMeaningYes) {
    QDialog& d = forms->update;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The focused button answers Enter; no button is the default otherwise.
    EXPECT_EQ(QApplication::focusWidget(), child(Form::Update, "CheckUpdate"));
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->autoDefault());
        EXPECT_EQ(b->isDefault(), b->objectName() == "CheckUpdate");
    }
    // A dialog keeps its focus between openings; each opening must start on Yes again.
    child(Form::Update, "StopUpdateCheck")->setFocus();
    d.hide();
    d.show();
    EXPECT_EQ(d.focusWidget(), child(Form::Update, "CheckUpdate"));
}

TEST_F(FormsTest, TipButtonsAreWorkedByTheirLettersAndNeverTakeFocus) {
    for (const auto& [name, key] :
         {std::pair{"SpeedButton1", Qt::Key_P}, std::pair{"NextTip", Qt::Key_N},
          std::pair{"ExitTips", Qt::Key_X}}) {
        SCOPED_TRACE(name);
        auto* b = child<QToolButton>(Form::Tip, name);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | key));
    }
    auto* memo = child<QPlainTextEdit>(Form::Tip, "Memo1");
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
}

TEST_F(FormsTest, CloseButtonsEndTheModalRunWithCancel) {
    struct Row {
        Form form;
        const char* button;
    };
    for (const Row& row :
         {Row{Form::Convert, "BitBtn1"}, Row{Form::Labels, "ExitLabels"},
          Row{Form::Tip, "ExitTips"}, Row{Form::About, "BitBtn1"}, Row{Form::Update, "NoUpdate"}}) {
        SCOPED_TRACE(row.button);
        QDialog& d = forms->get(row.form);
        d.show();
        d.setResult(-1);
        child<QAbstractButton>(row.form, row.button)->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}

TEST_F(FormsTest, PicturesAreDrawn) {
    // A picture resource or image reader that fails leaves an empty label or a bare button.
    struct Row {
        Form form;
        QSize size;
    };
    for (const Row& row : {Row{Form::Tip, {300, 180}}, Row{Form::About, {244, 271}},
                           Row{Form::Update, {300, 150}}}) {
        forms->get(row.form).show();  // drawn when first shown
        const QPixmap picture = child<QLabel>(row.form, "Image1")->pixmap();
        EXPECT_EQ(picture.size(), row.size);
        // Not a blank sheet: something besides white is drawn.
        const QImage img = picture.toImage();
        bool inked = false;
        for (int y = 0; y < img.height() && !inked; y += 2) {
            for (int x = 0; x < img.width() && !inked; x += 2) {
                inked = img.pixelColor(x, y) != QColor(Qt::white);
            }
        }
        EXPECT_TRUE(inked);
    }
    for (Form form : {Form::Convert, Form::Labels, Form::Tip, Form::About}) {
        for (QAbstractButton* b : forms->get(form).findChildren<QAbstractButton*>()) {
            if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) {
                continue;
            }
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->iconSize(), QSize(24, 24));
            EXPECT_FALSE(b->icon().pixmap(24, 24).isNull());
        }
    }
}

TEST_F(FormsTest, AboutBoxShowsTheVersionAndTheCopyrightWhenOpened) {
    forms->about.setVersionText("V2.1b");
    forms->about.show();
    EXPECT_EQ(forms->about.versionText(), "V7.0");
    auto* copyright = child<QLabel>(Form::About, "StaticText8");
    EXPECT_EQ(copyright->text(), QString::fromUtf8(maker::kCopyright.data()));
    // The line is not cut off and stays left of the close button's column.
    EXPECT_GE(copyright->width(), copyright->sizeHint().width());
    EXPECT_LE(copyright->geometry().right(), forms->about.width());
    EXPECT_TRUE(child<QLabel>(Form::About, "CurVersion")->font().underline());
    EXPECT_TRUE(child<QLabel>(Form::About, "StaticText7")->font().bold());
}

TEST_F(FormsTest, CaptionsFitTheirControls) {
    // The geometry is fixed, so the typeface must be small enough for every caption.
    for (const ControlRow& row : kControls) {
        QWidget* w = child(row.form, row.name);
        const QFontMetrics fm(w->font());
        const QString text = CaptionOf(w).remove('&');
        // The copyright line replaces its design-time text and sizes itself when opened.
        if (text.isEmpty() || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QGroupBox*>(w) ||
            std::string_view(row.name) == "StaticText8") {
            continue;
        }
        int needed = fm.horizontalAdvance(text);
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            needed += 16;  // the indicator and its gap
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            needed += b->iconSize().width() * !b->icon().isNull() + 8;
        }
        EXPECT_LE(needed, w->width()) << row.name;
    }
}

}  // namespace
}  // namespace quorvel
