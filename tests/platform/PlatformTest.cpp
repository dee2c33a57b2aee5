// The platform layer: MonthStamp, the data folder and the real warning box's place.
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <array>

#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "platform/PrintDialog.h"
#include "platform/Shell.h"
#include "tests/support/PlatformFakes.h"

namespace {

using namespace quorvel::platform;
namespace fakes = quorvel::platform::testing;

struct MonthCase {
    int year;
    int month;
    int stamp;
    const char* why;
};

constexpr std::array<MonthCase, 5> kMonths{{
    {2015, 6, 1506, "the worked example"},
    {2009, 5, 905, "a leading zero year gives three digits"},
    {2000, 1, 1, "the century's first month"},
    {1999, 12, 9912, "the last month before the century wraps"},
    {2026, 12, 2612, "December"},
}};

TEST(PlatformTest, MonthStampFromTheClock) {
    fakes::Installed<fakes::FakeClock> clock;
    for (const MonthCase& c : kMonths) {
        clock.date = QDate(c.year, c.month, 28);
        EXPECT_EQ(CurrentMonthStamp(), c.stamp) << c.why;
    }
}

TEST(PlatformTest, DataFolderEndsWithTheSeparator) {
    const QString sep = QDir::separator();
    for (const QString& docs : {QStringLiteral("/tmp/docs"), QStringLiteral("/tmp/docs/")}) {
        const fakes::Installed<fakes::FakeDocuments> documents(docs);
        EXPECT_EQ(DataFolder(), "/tmp/docs" + sep + "Quorvel" + sep) << docs.toStdString();
    }
}

// Documents named relatively are looked for in the current folder at the moment of the request,
// or in the working folder given; addresses go to the browser as they are.
TEST(PlatformTest, WhatTheShellOpens) {
    QTemporaryDir first, second;
    const QString start = QDir::currentPath();
    QDir::setCurrent(first.path());
    EXPECT_EQ(ShellTarget({"EANs.pdf"}), QUrl::fromLocalFile(first.filePath("EANs.pdf")));
    QDir::setCurrent(second.path());
    EXPECT_EQ(ShellTarget({"tolmhlp/tolm.htm", "open"}),
              QUrl::fromLocalFile(second.filePath("tolmhlp/tolm.htm")));
    QDir::setCurrent(start);
    EXPECT_EQ(ShellTarget({"vf161.rtf", "open", first.path()}),
              QUrl::fromLocalFile(first.filePath("vf161.rtf")));
    EXPECT_EQ(ShellTarget({"/opt/quorvel/help/index.html", "open"}),
              QUrl::fromLocalFile("/opt/quorvel/help/index.html"));
    EXPECT_EQ(ShellTarget({"https://www.veltrin.example/quorvel.htm"}),
              QUrl("https://www.veltrin.example/quorvel.htm"));
    // A file whose name looks like an address stays a file.
    EXPECT_EQ(ShellTarget({"c:notes.rtf", "", first.path()}),
              QUrl::fromLocalFile(first.filePath("c:notes.rtf")));
}

// The real print dialog proposes a file in the documents folder, then in the folder of the last
// print to a file; never in the folder the program was started from.
TEST(PlatformTest, RealPrintDialogProposesAFileInTheDocumentsThenTheLastFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Documents"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("labels"));
    fakes::Installed<fakes::FakeDocuments> documents{dir.filePath("Documents")};
    std::vector<QString> proposed;
    const auto printToFile = [&](const QString& answer) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // After the dialog's own set-up, which runs in the same turn of the event loop.
            QTimer::singleShot(0, [&, dialog] {
                auto* name = dialog->findChild<QLineEdit*>("filename");
                ASSERT_NE(name, nullptr);
                proposed.push_back(QFileInfo(name->text()).absolutePath());
                auto* printers = dialog->findChild<QComboBox*>("printers");
                printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
                name->setText(answer);
                dialog->accept();
            });
        });
        QPrinter printer;
        return PrintDialog::current().run(nullptr, printer) ? printer.outputFileName() : QString();
    };
    EXPECT_EQ(printToFile(dir.filePath("labels/sheet.pdf")), dir.filePath("labels/sheet.pdf"));
    EXPECT_EQ(printToFile(dir.filePath("labels/again.pdf")), dir.filePath("labels/again.pdf"));
    EXPECT_EQ(proposed, (std::vector<QString>{dir.filePath("Documents"), dir.filePath("labels")}));
}

TEST(PlatformTest, RealWarningBoxStandsAtMainWindowPlus100) {
    QWidget main;
    main.setGeometry(200, 150, 300, 200);
    main.show();
    QPoint shownAt;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownAt = box->frameGeometry().topLeft();
        caption = box->windowTitle();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    ShowWarning(main, QStringLiteral("text"));
    EXPECT_EQ(shownAt, main.frameGeometry().topLeft() + QPoint(100, 100));
    EXPECT_EQ(caption, QStringLiteral("Warning"));
}

}  // namespace
