// Copy from the real main window: refused before a Make, the warning box when the run calls
// for it, and the flavours a word processor takes from the clipboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "ui/ClipboardWarning.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class CopyTest : public ::testing::Test {
protected:
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    MainWindow form;
    ClipboardWarning warning;
    LabelDialog labels{&form};
    int warningsShown = 0;

    void SetUp() override {
        form.setDialogs({&warning, nullptr, nullptr, nullptr, &labels});
        form.show();
        QApplication::clipboard()->setText(QStringLiteral("what was there"));
    }

    template <class T>
    T* get(const char* name) {
        return form.findChild<T*>(QLatin1String(name));
    }
    void make(const QString& digits) {
        get<QLineEdit>("BarTextInput")->setText(digits);
        get<QAbstractButton>("MakeButtonClick")->click();
    }
    // Presses Copy; a warning box that opens is counted and closed with OK.
    void copy() {
        QTimer::singleShot(0, [this] {
            if (QApplication::activeModalWidget() == &warning) {
                ++warningsShown;
                warning.findChild<QAbstractButton*>("OKBtn")->click();
            }
        });
        get<QAbstractButton>("CopyButtonClick")->click();
        QApplication::processEvents();
    }
    const QMimeData* clipboard() { return QApplication::clipboard()->mimeData(); }
    // Print Labels in the label dialog, which copies the preview as Copy does.
    void printLabels() {
        QTimer::singleShot(0, [this] {
            if (QApplication::activeModalWidget() == &labels) {
                labels.findChild<QAbstractButton*>("PrintLabels")->click();
            }
        });
        get<QAbstractButton>("PrintLabels")->click();
        QApplication::processEvents();
    }
    // Pixels of the preview as the screen shows it in a selection's colour, focused or not.
    int highlightedPixels() {
        auto* preview = get<QTextEdit>("BarCodeOut");
        const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPalette colours = QApplication::palette(preview);
        const QRgb active = colours.color(QPalette::Active, QPalette::Highlight).rgb();
        const QRgb inactive = colours.color(QPalette::Inactive, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                count += static_cast<int>(pixel == active || pixel == inactive);
            }
        }
        return count;
    }
};

TEST_F(CopyTest, BeforeAMakeThePreviewSaysSoAndTheClipboardKeepsItsContent) {
    copy();
    EXPECT_EQ(get<QTextEdit>("BarCodeOut")->toPlainText(), "Nothing to copy to clip board");
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "what was there");
    EXPECT_EQ(warningsShown, 0);
    EXPECT_EQ(QApplication::focusWidget(), get<QWidget>("BarTextInput"));
}

TEST_F(CopyTest, TheWholePreviewGoesAsPlainTextHtmlAndRtfInItsTypefaceAndSize) {
    make("1234567");
    copy();
    const QMimeData* data = clipboard();
    // What the clipboard offers other programs, not only what it holds.
    for (const char* offered : {"text/plain", "text/html", "text/rtf", "text/richtext"}) {
        EXPECT_TRUE(data->formats().contains(offered)) << offered;
    }
    EXPECT_EQ(data->text(), " [BCDE|5670]") << "the leading space is part of the copy";
    EXPECT_TRUE(data->html().contains("font-family:'Sample EAN d'")) << data->html().toStdString();
    EXPECT_TRUE(data->html().contains("font-size:40pt"));
    for (const char* flavour : {"text/rtf", "text/richtext"}) {
        const QByteArray rtf = data->data(QString::fromLatin1(flavour));
        EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << flavour;
        EXPECT_TRUE(rtf.contains("{\\f0\\fnil Sample EAN d;}")) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("\\fs80  [BCDE|5670]")) << rtf.toStdString();
    }
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(QApplication::focusWidget(), get<QWidget>("BarTextInput"));
}

// The copy selects the whole preview to take it; the selection must not stay on show, or the bar
// code stands inverted in the selection colour until the user clicks.
TEST_F(CopyTest, NothingStaysHighlightedAfterTheCopyAndTheCopyIsWhole) {
    struct Row {
        const char* action;
        std::function<void()> press;
    };
    for (const Row& row :
         {Row{"Copy", [this] { copy(); }}, Row{"Print Labels", [this] { printLabels(); }}}) {
        SCOPED_TRACE(row.action);
        make("1234567");
        QApplication::clipboard()->setText(QStringLiteral("what was there"));
        row.press();
        EXPECT_EQ(highlightedPixels(), 0);
        EXPECT_FALSE(get<QTextEdit>("BarCodeOut")->textCursor().hasSelection());
        EXPECT_EQ(clipboard()->text(), " [BCDE|5670]");
        EXPECT_TRUE(clipboard()->html().contains("font-family:'Sample EAN d'"));
        EXPECT_TRUE(clipboard()->data("text/rtf").contains("\\fs80  [BCDE|5670]"));
    }
}

// A selection the user makes in the preview shows while the preview has the focus, and goes
// out of sight when the focus moves on.
TEST_F(CopyTest, ASelectionShowsOnlyWhileThePreviewHasTheFocus) {
    make("1234567");
    auto* preview = get<QTextEdit>("BarCodeOut");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    preview->setFocus();
    preview->selectAll();
    EXPECT_GT(highlightedPixels(), 0) << "the focused box shows what is selected";
    get<QWidget>("BarTextInput")->setFocus();
    EXPECT_EQ(highlightedPixels(), 0);
}

TEST_F(CopyTest, AnEditedPreviewIsCopiedAsItStands) {
    make("1234567");
    QTextCursor end(get<QTextEdit>("BarCodeOut")->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("{x}"));
    copy();
    EXPECT_EQ(clipboard()->text(), " [BCDE|5670]{x}");
    EXPECT_TRUE(clipboard()->data("text/rtf").contains("[BCDE|5670]\\{x\\}"));
}

TEST_F(CopyTest, TheWarningComesOnceBeforeTheFirstCopyOfARunThatCallsForIt) {
    make("1234567");
    copy();
    EXPECT_EQ(warningsShown, 0) << "not due in this run";

    form.setClipboardWarningDone(false);
    copy();
    EXPECT_EQ(warningsShown, 1);
    EXPECT_EQ(clipboard()->text(), " [BCDE|5670]") << "the copy follows the box";
    EXPECT_TRUE(form.clipboardWarningDone());
    copy();
    EXPECT_EQ(warningsShown, 1) << "a further Copy copies at once";
}

TEST_F(CopyTest, ARefusedCopyLeavesTheWarningDue) {
    form.setClipboardWarningDone(false);
    copy();
    EXPECT_EQ(warningsShown, 0);
    EXPECT_FALSE(form.clipboardWarningDone());
}

}  // namespace
}  // namespace quorvel
