// The program writing on a full disk and into a read-only folder: the settings at start and at
// close, and the export. Each refused write gives its message, the program goes on, the old
// file stays as it was and nothing partial or temporary is left beside it. The disk is a small
// tmpfs mounted by the test (as root; skipped otherwise).
#include <unistd.h>

#include <QClipboard>
#include <QRadioButton>
#include <cerrno>
#include <cstring>

#include "tests/app/ProgramRun.h"
#include "tests/support/ScratchMount.h"

namespace quorvel {
namespace {

using testing::kInstalledSettings;
using testing::ScratchMount;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class RefusedWritesTest : public testing::ProgramRun {
protected:
    // Large enough for the settings and a small picture, far too small for a 1200 dpi BMP.
    ScratchMount disk{1 << 20};

    void SetUp() override {
        if (!disk.whyNot().empty()) {
            GTEST_SKIP() << disk.whyNot();
        }
        useDocuments(disk.path());
    }

    // Pastes text into a box, as the user does.
    void paste(const char* box, const QString& text) {
        auto* edit = main<QLineEdit>(box);
        edit->clear();
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    QString exportError(const QString& fileName, int error) {
        return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QDir::toNativeSeparators(fileName), SystemReason(error));
    }
};

TEST_F(RefusedWritesTest, ADiskTooFullForTheFirstWriteStopsTheStartAndKeepsTheFile) {
    putSettings(kInstalledSettings);
    ASSERT_TRUE(disk.fillLeaving(0));
    start();
    EXPECT_EQ(boxes.texts(), QStringList{unableToWrite()});
    EXPECT_TRUE(main<QRadioButton>("EAN8button")->isChecked()) << "built-in state";
    EXPECT_EQ(main<QComboBox>("PointSize")->currentText(), QStringLiteral("40"));
    closeWindow();
    EXPECT_EQ(boxes.texts(), QStringList({unableToWrite(), unableToWrite()}));
    EXPECT_FALSE(form().isVisible()) << "the window closes all the same";
    EXPECT_EQ(settingsBytes(), QByteArray(kInstalledSettings));
    EXPECT_EQ(strayFiles(), QStringList());
}

TEST_F(RefusedWritesTest, ADiskThatFillsUpAtCloseKeepsTheKeysBeforeTheRefusedOne) {
    putSettings(kInstalledSettings);
    ASSERT_TRUE(disk.fillLeaving(32 << 10));
    start();
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("Count"), QStringLiteral("5"));
    main<QRadioButton>("EAN13button")->click();
    // A long paste: the line edit keeps its 32,767 characters, more than the disk takes.
    paste("BarTextInput", QString(1 << 20, u'7'));
    closeWindow();
    EXPECT_EQ(boxes.texts(), QStringList{unableToWrite()});
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(stored("Type"), QStringLiteral("EAN13")) << "written before the disk was full";
    EXPECT_EQ(stored("Data"), QStringLiteral("123456")) << "the refused key keeps its value";
    EXPECT_EQ(stored("Price"), QStringLiteral("90000"));
    EXPECT_EQ(ProfileFile(settingsPath()).readString(u"Tips", u"1", {}),
              QStringLiteral("Second tip"));
    EXPECT_EQ(strayFiles(), QStringList());
}

TEST_F(RefusedWritesTest, AReadOnlyFolderStopsTheStartAndKeepsTheFile) {
    putSettings(kInstalledSettings);
    ASSERT_TRUE(disk.makeReadOnly());
    start();
    EXPECT_EQ(boxes.texts(), QStringList{unableToWrite()});
    closeWindow();
    EXPECT_EQ(boxes.texts(), QStringList({unableToWrite(), unableToWrite()}));
    EXPECT_EQ(settingsBytes(), QByteArray(kInstalledSettings));
    EXPECT_EQ(strayFiles(), QStringList());
}

// The export dialog on the small disk: a picture that does not fit, then one into a read-only
// folder. Each time the message, the old picture intact, nothing else in the folder, and the
// dialog still open and able to save elsewhere.
TEST_F(RefusedWritesTest, TheExportReportsAFullDiskAndAReadOnlyFolderAndGoesOn) {
    QTemporaryDir roomy;
    const QString pictures = QDir(disk.path()).filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString old = QDir(pictures).filePath(QStringLiteral("code.bmp"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old picture");
    }
    main<QLineEdit>("BarTextInput")->setText(QStringLiteral("1234567"));
    click("MakeButtonClick");
    ASSERT_TRUE(form().madeFlag());

    const auto attempt = [&](const QString& expected) {
        EXPECT_TRUE(pressExport([&](ExportDialog& dialog) {
            control<QRadioButton>(dialog, "RB1200")->click();
            saveAs(dialog, old, 1);
            EXPECT_EQ(boxes.texts(), QStringList{expected});
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            saveAs(dialog, roomy.filePath(QStringLiteral("elsewhere")), 4);
            EXPECT_EQ(boxes.texts().size(), 1) << "and saves elsewhere";
        }));
        EXPECT_EQ(Read(old), QByteArray("the old picture"));
        EXPECT_EQ(QDir(pictures).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("code.bmp")});
        EXPECT_TRUE(QFile::exists(roomy.filePath(QStringLiteral("elsewhere.png"))));
        boxes.shown.clear();
    };
    ASSERT_TRUE(disk.fillLeaving(256 << 10));
    attempt(exportError(old, ENOSPC));
    ASSERT_TRUE(disk.makeReadOnly());
    attempt(exportError(old, EROFS));
}

}  // namespace
}  // namespace quorvel
