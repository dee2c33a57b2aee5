#include "picture/ListExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "core/Kinds.h"
#include "core/ListRows.h"
#include "tests/support/Scan.h"
#include "tests/support/ScratchMount.h"

namespace quorvel {
namespace {

std::vector<ListRow> Rows(const std::vector<std::string>& inputs) {
    std::vector<ListEntry> entries;
    for (const std::string& input : inputs) {
        entries.push_back({static_cast<long>(entries.size()) + 1, input});
    }
    return CheckList(SymbolKind::Ean13, entries, {});
}

// Numbers of a sequence, all different.
std::vector<std::string> Numbers(long count) {
    SequenceChoices choices;
    choices.first = "590123412345";
    choices.prefixDigits = 7;
    choices.count = count;
    const Outcome<Sequence> sequence = MakeSequence(choices);
    std::vector<std::string> inputs;
    for (const ListEntry& entry : sequence->entries) {
        inputs.push_back(entry.input);
    }
    return inputs;
}

ListPictureChoices Choices(const QString& folder) {
    ListPictureChoices choices;
    choices.folder = folder;
    choices.job.type = PictureType::Png;
    choices.job.dpi = 300;
    choices.job.exact = ExactChoices{};
    return choices;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each file in the folder is a whole picture that scans as the number it is named after.
void ExpectEachFileScansAsItsName(const QString& folder) {
    for (const QString& name : FilesIn(folder)) {
        const QImage picture(QDir(folder).filePath(name));
        ASSERT_FALSE(picture.isNull()) << name.toStdString() << " is no whole picture";
        EXPECT_EQ(testing::Scan(picture).text, QFileInfo(name).baseName().toStdString());
    }
}

TEST(ListExportTest, TheOkRowsAreWrittenEachFileScanningAsItsNumber) {
    QTemporaryDir folder;
    const std::vector<ListRow> rows =
        Rows({"5901234123457", "590123412346", "1234", "4006381333931"});
    const auto files = PlanListPictures(Choices(folder.path()), rows);
    ASSERT_TRUE(files.ok()) << files.message();
    ASSERT_EQ(files->size(), 3U) << "the row with an error makes no file";
    const std::atomic<bool> cancel = false;
    const ListExportReport report =
        WriteListPictures(Choices(folder.path()), files.value(), cancel);
    EXPECT_EQ(report.written, 3);
    EXPECT_TRUE(report.stopped.empty()) << report.stopped;
    // {data} is the number as typed, as on the command line: 12 data digits name the file
    // without the check digit the bar code holds.
    EXPECT_EQ(FilesIn(folder.path()),
              QStringList({"4006381333931.png", "5901234123457.png", "590123412346.png"}));
    for (const auto& [file, number] : {std::pair{"4006381333931.png", "4006381333931"},
                                       std::pair{"5901234123457.png", "5901234123457"},
                                       std::pair{"590123412346.png", "5901234123464"}}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(testing::Scan(QImage(QDir(folder.path()).filePath(file))).text, number);
    }
}

TEST(ListExportTest, NamesThatClashOrLeaveTheFolderAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* why;
        std::string pattern;
        std::vector<std::string> inputs;
        std::string message;
    };
    const Case cases[] = {
        {"a duplicate has the same {data}; typed with 12 digits, a file of its own",
         "{data}",
         {"5901234123457", "4006381333931", "5901234123457", "590123412345"},
         "Nothing was written:\nRows 1 and 3 would both be written to 5901234123457.png\nPut {n} "
         "in the name pattern to tell the rows apart"},
        {"letter case alone does not tell files apart everywhere",
         "{n}x",
         {"5901234123457", "4006381333931"},
         ""},
        {"no placeholder: every row the same file",
         "code",
         {"5901234123457", "4006381333931", "5901234123464", "4006381333948", "5901234123471",
          "5901234123488"},
         "Nothing was written:\nRows 1, 2, 3, 4, 5 and 1 more would all be written to code.png\n"
         "Put {n} in the name pattern to tell the rows apart"},
        {"a name may not leave the folder",
         "../{data}",
         {"5901234123457"},
         "Nothing was written:\nRow 1: The picture name \"../5901234123457\" leaves the folder "
         "\"FOLDER\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        ListPictureChoices choices = Choices(folder.path());
        choices.pattern = c.pattern;
        const auto files = PlanListPictures(choices, Rows(c.inputs));
        std::string message = c.message;
        if (const std::size_t at = message.find("FOLDER"); at != std::string::npos) {
            message.replace(at, 6, folder.path().toStdString());
        }
        EXPECT_EQ(files.message(), message);
        EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
    }
    // {n}x and {n}X name the same file where letter case is ignored.
    QTemporaryDir folder;
    ListPictureChoices choices = Choices(folder.path());
    choices.pattern = "a";
    std::vector<ListRow> rows = Rows({"5901234123457", "4006381333931"});
    EXPECT_FALSE(PlanListPictures(choices, rows).ok());
    choices.pattern = "{n}{data}";
    EXPECT_TRUE(PlanListPictures(choices, rows).ok());
}

TEST(ListExportTest, ACancelledRunLeavesOnlyWholeFiles) {
    QTemporaryDir folder;
    const std::vector<ListRow> rows = Rows(Numbers(60));
    const auto files = PlanListPictures(Choices(folder.path()), rows);
    ASSERT_TRUE(files.ok());
    std::atomic<bool> cancel = false;
    const ListExportReport report = WriteListPictures(Choices(folder.path()), files.value(), cancel,
                                                      [&](long done, long /*total*/) {
                                                          if (done >= 5) {
                                                              cancel = true;
                                                          }
                                                      });
    EXPECT_TRUE(report.cancelled);
    EXPECT_GE(report.written, 5);
    EXPECT_LT(report.written, 60);
    EXPECT_EQ(FilesIn(folder.path()).size(), report.written) << "no temporary file is left";
    ExpectEachFileScansAsItsName(folder.path());

    // The run on a thread of its own cancels the same way.
    QTemporaryDir other;
    std::promise<ListExportReport> finished;
    ListPictureRun run(
        Choices(other.path()), PlanListPictures(Choices(other.path()), rows).value(),
        [](long, long) {}, [&](const ListExportReport& r) { finished.set_value(r); });
    run.cancel();
    const ListExportReport cancelled = run.wait();
    EXPECT_EQ(finished.get_future().get().written, cancelled.written);
    EXPECT_EQ(FilesIn(other.path()).size(), cancelled.written);
}

TEST(ListExportTest, AFolderThatRefusesWritesStopsTheRunWithTheReasonAndTheCount) {
    QTemporaryDir folder;
    QFile plain(QDir(folder.path()).filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString under = QDir(folder.path()).filePath("plain/pictures");
    const std::vector<ListRow> rows = Rows(Numbers(4));
    const std::atomic<bool> cancel = false;
    const ListExportReport report =
        WriteListPictures(Choices(under), PlanListPictures(Choices(under), rows).value(), cancel);
    EXPECT_EQ(report.written, 0);
    EXPECT_NE(report.stopped.find("Not a directory"), std::string::npos) << report.stopped;
    EXPECT_TRUE(report.stopped.starts_with("Row ")) << report.stopped;
    EXPECT_TRUE(report.stopped.ends_with(". The run stopped; 0 files were written"))
        << report.stopped;
}

TEST(ListExportTest, AFullDiskStopsTheRunAndKeepsTheWholeFilesWritten) {
    const testing::ScratchMount disk(192 << 10);
    if (!disk.whyNot().empty()) {
        GTEST_SKIP() << disk.whyNot();
    }
    ListPictureChoices choices = Choices(disk.path());
    choices.job.type = PictureType::Bmp;  // large files, so that the disk fills after a few
    const std::vector<ListRow> rows = Rows(Numbers(40));
    const std::atomic<bool> cancel = false;
    const ListExportReport report =
        WriteListPictures(choices, PlanListPictures(choices, rows).value(), cancel);
    EXPECT_GT(report.written, 0);
    EXPECT_LT(report.written, 40);
    EXPECT_NE(report.stopped.find("No space left on device"), std::string::npos) << report.stopped;
    EXPECT_NE(report.stopped.find("; " + std::to_string(report.written) + " file"),
              std::string::npos)
        << report.stopped;
    EXPECT_EQ(FilesIn(disk.path()).size(), report.written);
    ExpectEachFileScansAsItsName(disk.path());
}

}  // namespace
}  // namespace quorvel
