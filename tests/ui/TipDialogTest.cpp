// The tip of the day as the user works it: each opening shows the next tip, Next and Previous
// step through the tips of the settings file, and the two messages when it is missing or bad.
#include "ui/TipDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/Documents.h"
#include "settings/ProfileFile.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class TipDialogTest : public ::testing::Test {
protected:
    QTemporaryDir documentsDir;
    fakes::Installed<fakes::FakeDocuments> documents{documentsDir.path()};
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    QWidget main;
    TipDialog tip{&main};

    void SetUp() override {
        ASSERT_TRUE(QDir(documentsDir.path()).mkdir("Quorvel"));
        main.setGeometry(100, 80, 451, 396);
        main.show();
    }
    QString path() const { return SettingsFilePath(platform::DataFolder()); }
    void install(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString position() const {
        return ProfileFile(path()).readString(u"TipoftheDay", u"Position", "<none>");
    }
    QString text() { return tip.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }
    QString counter() { return tip.findChild<QLabel*>("TipLabel")->text(); }
    void press(const char* button) { tip.findChild<QToolButton*>(button)->click(); }

    // Opens the dialog modally, runs `inside` once its first tip is shown, then closes it.
    void open(const std::function<void()>& inside = {}) {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                if (inside) {
                    inside();
                }
                press("ExitTips");
            });
        });
        tip.exec();
    }
};

constexpr char kThreeTips[] =
    "[TipoftheDay]\nPosition=0\nMaximum=2\nEnabled=1\n\n[Tips]\n0=zero\n1=one\n2=two\n";

TEST_F(TipDialogTest, EachOpeningShowsTheNextTipAndNextAndPreviousStep) {
    install(kThreeTips);
    open([&] {
        EXPECT_EQ(text(), "zero");
        EXPECT_EQ(counter(), "Tip 1 of 3");
        EXPECT_EQ(position(), "1");
        press("NextTip");
        EXPECT_EQ(text(), "one");
        EXPECT_EQ(counter(), "Tip 2 of 3");
        press("SpeedButton1");
        EXPECT_EQ(text(), "zero");
        press("SpeedButton1");
        EXPECT_EQ(text(), "two") << "Previous on the first tip shows the last";
        EXPECT_EQ(position(), "3");
    });
    open([&] { EXPECT_EQ(text(), "zero") << "closing and opening again is one step on"; });
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_GE(counter().size(), 10) << "the counter sized to its text";
    EXPECT_GE(tip.findChild<QLabel*>("TipLabel")->width(),
              tip.findChild<QLabel*>("TipLabel")->sizeHint().width());
}

TEST_F(TipDialogTest, TheLettersPressTheButtons) {
    install(kThreeTips);
    open([&] {
        QTest::keyClick(&tip, Qt::Key_N, Qt::AltModifier);
        QTest::qWait(300);  // a mnemonic presses the button visibly, then clicks
        EXPECT_EQ(text(), "one");
        QTest::keyClick(&tip, Qt::Key_P, Qt::AltModifier);
        QTest::qWait(300);
        EXPECT_EQ(text(), "zero");
    });
}

TEST_F(TipDialogTest, GettingTheFocusBackIsNoNewOpening) {
    install(kThreeTips);
    open([&] {
        QWidget other;
        other.show();
        other.activateWindow();
        QTest::qWait(20);
        tip.activateWindow();
        QTest::qWait(20);
        EXPECT_EQ(position(), "1");
        EXPECT_EQ(text(), "zero");
    });
}

TEST_F(TipDialogTest, WithoutTheTipsTheDialogOpensWithWhatItShowedAndSaysSo) {
    install("[Tips]\n0=zero\n");
    open([&] {
        EXPECT_EQ(text(), "A helpfull hint goes here.");
        EXPECT_EQ(counter(), "");
    });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "The Tip-of-the-Day file could not be found! Please re-install this product.");
    EXPECT_EQ(boxes.shown[0].topLeft, main.frameGeometry().topLeft() + QPoint(100, 100));
    // Owned by the main window, the box would bring the main window up over the dialog.
    EXPECT_EQ(boxes.shown[0].owner, &tip);
    EXPECT_EQ(position(), "<none>") << "nothing is written";
}

TEST_F(TipDialogTest, ABadFileEmptiesTheTextKeepsTheCounterAndSaysSo) {
    install(kThreeTips);
    open();
    QFile::remove(path());
    install("[TipoftheDay]\nPosition=1\nMaximum=2\n\n[Tips]\n0=XXXX\n");
    open([&] {
        EXPECT_EQ(text(), "");
        EXPECT_EQ(counter(), "Tip 1 of 3");
    });
    EXPECT_EQ(boxes.texts(),
              QStringList{"The Tip-of-the-Day file is bad! Please re-install this product."});
    EXPECT_EQ(boxes.shown.at(0).owner, &tip);
    EXPECT_EQ(position(), "0");
}

TEST_F(TipDialogTest, ARefusedWriteIsReportedAndTheStepGoesNoFurther) {
    install(kThreeTips);
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    open([&] { EXPECT_EQ(text(), "A helpfull hint goes here."); });
    EXPECT_EQ(boxes.texts(), QStringList{"Unable to write to " + QDir::toNativeSeparators(path())});
}

}  // namespace
}  // namespace quorvel
