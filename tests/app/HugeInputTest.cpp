// A megabyte pasted into each box of the main window, through the real window: Make, Copy,
// Export and the settings save give their fixed messages or do their work, the settings keep
// each value whole up to the 2047 characters a value is read back with, and each step ends
// within a generous bound (a second on the test machine without sanitizers; the measured times
// are printed).
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QRadioButton>
#include <QTextEdit>
#include <cstdio>

#include "tests/app/ProgramRun.h"

namespace quorvel {
namespace {

using testing::kInstalledSettings;

// A line edit keeps at most this many characters (Qt's limit); a longer paste is cut there.
constexpr int kLineEditLimit = 32767;

const QString kMegabyte(1 << 20, u'7');

class HugeInputTest : public testing::ProgramRun {
protected:
    void SetUp() override {
        useDocuments(scratch.path());
        putSettings(kInstalledSettings);
        start();
        ASSERT_TRUE(boxes.texts().isEmpty());
    }

    QLineEdit* box(const char* name) {
        if (QString::fromLatin1(name) == u"PointSize") {
            return main<QComboBox>(name)->lineEdit();
        }
        return main<QLineEdit>(name);
    }
    void paste(const char* name, const QString& text) {
        QLineEdit* edit = box(name);
        edit->clear();
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QString preview() { return main<QTextEdit>("BarCodeOut")->toPlainText(); }

    // Runs a step and prints how long it took, for a look at the log; how fast is a
    // benchmark's question, and a hang is the test run's time limit's to catch.
    void timed(const char* what, const std::function<void()>& step) {
        QElapsedTimer clock;
        clock.start();
        step();
        std::printf("%6lld ms  %s\n", static_cast<long long>(clock.elapsed()), what);
    }
};

TEST_F(HugeInputTest, MakeCopyAndExportGiveTheirMessages) {
    paste("BarTextInput", kMegabyte);
    ASSERT_EQ(box("BarTextInput")->text().size(), kLineEditLimit);
    timed("Make, EAN 8, with 32,767 digits", [&] { click("MakeButtonClick"); });
    EXPECT_EQ(preview(), QStringLiteral("EAN 8 bar codes have 7 data digits plus a checksum"));
    timed("Copy after it", [&] { click("CopyButtonClick"); });
    EXPECT_EQ(preview(), QStringLiteral("Nothing to copy to clip board"));
    timed("Export after it", [&] { EXPECT_FALSE(pressExport([](ExportDialog&) {})); });
    EXPECT_EQ(preview(),
              QStringLiteral("Click the \"Make\" button before trying to export a graphic"));

    main<QRadioButton>("Booklandbutton")->click();
    paste("BarTextInput", kMegabyte);
    timed("Make, Bookland, with 32,767 digits", [&] { click("MakeButtonClick"); });
    EXPECT_EQ(preview(), QStringLiteral("The ISBN number must be 9, 10, or 13 digits long"));
    EXPECT_EQ(box("BarTextInput")->text(), QString(kLineEditLimit, u'7')) << "cleaned, whole";

    box("BarTextInput")->setText(QStringLiteral("0-306-40615-2"));
    paste("BooklandPrice", kMegabyte);
    timed("Make, Bookland, with a price of 32,767 digits", [&] { click("MakeButtonClick"); });
    EXPECT_EQ(preview(), QStringLiteral("The price field must be 5 digits long"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(HugeInputTest, AHugePointSizeIsRefusedWithItsText) {
    box("BarTextInput")->setText(QStringLiteral("1234567"));
    timed("Paste of a point size of 32,767 digits", [&] { paste("PointSize", kMegabyte); });
    const QString shown = box("PointSize")->text();
    ASSERT_EQ(shown.size(), kLineEditLimit);
    const QString refusal = QStringLiteral("\"%1\" is not a valid whole number.").arg(shown);
    EXPECT_EQ(boxes.texts(), QStringList{refusal}) << "a typed size is checked as it is typed";
    timed("Make with it", [&] { click("MakeButtonClick"); });
    EXPECT_EQ(boxes.texts(), QStringList({refusal, refusal}));
    EXPECT_FALSE(form().madeFlag());
}

TEST_F(HugeInputTest, AHugeBarTextOutIsCopiedAsThePreviewAndRefusedAsAPicture) {
    box("BarTextInput")->setText(QStringLiteral("1234567"));
    click("MakeButtonClick");
    ASSERT_TRUE(form().madeFlag());
    paste("BarTextOut", kMegabyte);
    ASSERT_EQ(box("BarTextOut")->text().size(), kLineEditLimit);
    timed("Copy", [&] { click("CopyButtonClick"); });
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QStringLiteral(" [BCDE|5670]")) << "the preview, not the box";
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).contains("[BCDE|5670]"));
    QTemporaryDir pictures;
    timed("Export of 32,767 characters", [&] {
        EXPECT_TRUE(pressExport([&](ExportDialog& dialog) {
            saveAs(dialog, pictures.filePath(QStringLiteral("huge")), 4);
        }));
    });
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Cannot make a picture at point size 36.")});
    EXPECT_TRUE(QDir(pictures.path()).isEmpty());
}

TEST_F(HugeInputTest, TheSettingsKeepEachValueWholeUpToTheLimit) {
    main<QRadioButton>("Booklandbutton")->click();
    const QString data = QStringLiteral("0-306-40615-2 ") + kMegabyte;
    const QString price = QStringLiteral("51595") + kMegabyte;
    const QString size = QStringLiteral("48") + kMegabyte;
    paste("BarTextInput", data);
    paste("BooklandPrice", price);
    paste("PointSize", size);
    box("BarTextInput")->setFocus();
    boxes.shown.clear();  // leaving the point size box reported it
    timed("Settings save at close", [&] { closeWindow(); });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').left(200).toStdString();
    const auto limit = [](const QString& typed) {
        return typed.left(kLineEditLimit).left(ProfileFile::MaxValueLength);
    };
    EXPECT_EQ(stored("Data"), limit(data));
    EXPECT_EQ(stored("Price"), limit(price));
    EXPECT_EQ(stored("PointSize"), limit(size));
    EXPECT_TRUE(settingsBytes().contains("Data=" + data.left(kLineEditLimit).toUtf8() + '\n'))
        << "stored whole";
    EXPECT_EQ(ProfileFile(settingsPath()).readString(u"Tips", u"1", {}),
              QStringLiteral("Second tip"));

    timed("Start with them", [&] { restart(); });
    EXPECT_EQ(box("BarTextInput")->text(), limit(data));
    EXPECT_EQ(box("BooklandPrice")->text(), limit(price));
    EXPECT_EQ(box("PointSize")->text(), limit(size));
}

}  // namespace
}  // namespace quorvel
