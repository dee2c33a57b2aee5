// Every text the windows show can be read whole at the windows' own typeface: no label's text is
// wider than the label, and a wrapping label is high enough for its lines. Checked in the states
// that give the longest texts: the size line with both verdicts, the export readout at the ends
// of the magnifications, the label dialog's refusal of a custom sheet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "picture/PictureType.h"
#include "settings/StoredChoices.h"
#include "tests/support/CaptionRoom.h"
#include "tests/support/PlatformFakes.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardWarning.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class TextsFitTest : public ::testing::Test {
protected:
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    MainWindow main;
    ClipboardWarning warning{&main};
    TipDialog tip{&main};
    AboutBox about{&main};
    ExportDialog exportDialog{&main};
    LabelDialog labels{&main};
    UpdateReminder update{&main};

    void SetUp() override {
        main.setDialogs({&warning, &tip, &about, &exportDialog, &labels});
        for (PlacedDialog* d :
             std::initializer_list<PlacedDialog*>{&tip, &about, &exportDialog, &labels, &update}) {
            d->ensureForm();
        }
        main.show();
    }

    template <class T>
    T* get(QWidget& window, const char* name) {
        auto* w = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void make(const char* digits, const char* points) {
        get<QLineEdit>(main, "BarTextInput")->setText(QString::fromLatin1(digits));
        get<QAbstractButton>(main, "MakeButtonClick")->click();
        auto* pointSize = get<QComboBox>(main, "PointSize");
        pointSize->lineEdit()->selectAll();
        QTest::keyClicks(pointSize->lineEdit(), QString::fromLatin1(points));
    }
    // Opens a dialog modally, runs `inside` in it, then closes it.
    void inside(QDialog& dialog, const std::function<void()>& open,
                const std::function<void()>& whileOpen) {
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            whileOpen();
            dialog.reject();
        });
        open();
    }
};

// Every label of a window, with what keeps it from being read whole.
void ExpectWhole(QWidget& window, const char* state) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_EQ(CutOff(*label), QString()) << state << ": " << label->objectName().toStdString()
                                             << " shows \"" << label->text().toStdString() << "\"";
    }
}

TEST_F(TextsFitTest, EveryWindowAsItOpens) {
    for (QWidget* w : std::initializer_list<QWidget*>{&main, &warning, &tip, &about, &exportDialog,
                                                      &labels, &update}) {
        ExpectWhole(*w, w->objectName().toUtf8().constData());
    }
}

// 75 pt of letter D is 200.44 % in a document, 24 pt of letter A 64 % in a picture: the size
// line says both verdicts.
TEST_F(TextsFitTest, TheSizeLineWithItsVerdicts) {
    struct Row {
        const char* height;
        const char* points;
        const char* line;
    };
    for (const Row& r :
         {Row{"SizeD", "75",
              "75 pt: X 0.661 mm (200.4 %, too large) in a document, 0.847 mm (257 %, too "
              "large) in an exported picture"},
          Row{"SizeA", "24",
              "24 pt: X 0.423 mm (128 %) in a document, 0.271 mm (82 %) in an "
              "exported picture"},
          Row{"SizeB", "18",
              "18 pt: X 0.159 mm (48 %, too small) in a document, 0.203 mm (62 "
              "%, too small) in an exported picture"}}) {
        get<QAbstractButton>(main, r.height)->click();
        make("1234567", r.points);
        EXPECT_EQ(get<QLabel>(main, "SizeLine")->text(), r.line);
        ExpectWhole(main, r.points);
    }
}

TEST_F(TextsFitTest, TheExportReadoutAtTheEndsOfTheMagnifications) {
    get<QAbstractButton>(main, "EAN13button")->click();
    make("590123412345", "40");
    ASSERT_TRUE(main.madeFlag());
    StoredChoices choices;
    choices.exactPicture = true;
    choices.format = QStringLiteral("jpg");  // the longest readout says JPEG is lossy
    for (const int percent : {80, 200}) {
        choices.magnification = percent;
        exportDialog.applyChoices(choices);
        inside(
            exportDialog, [&] { main.exportPicture(); },
            [&] {
                EXPECT_TRUE(get<QLabel>(exportDialog, "ExactReadout")->text().contains("dots"));
                ExpectWhole(exportDialog, percent == 80 ? "80 %" : "200 %");
            });
    }
}

TEST_F(TextsFitTest, TheLabelDialogRefusingACustomSheet) {
    make("1234567", "40");
    inside(
        labels, [&] { main.printLabels(); },
        [&] {
            auto* stock = get<QComboBox>(labels, "SheetStock");
            stock->setCurrentIndex(stock->findData(QStringLiteral("custom")));
            for (const char* custom : {"3,7", "3,7,70,38.1,7.25,15.15,70,38.1,a4"}) {
                get<QLineEdit>(labels, "SheetCustom")->setText(QString::fromLatin1(custom));
                EXPECT_FALSE(get<QLabel>(labels, "SheetNote")->text().isEmpty()) << custom;
                ExpectWhole(labels, custom);
            }
        });
}

}  // namespace
}  // namespace quorvel
