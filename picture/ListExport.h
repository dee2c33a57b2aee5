#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ListRows.h"
#include "core/Outcome.h"
#include "picture/PicturePath.h"

// The pictures of a list: one file for each ok row, named from a pattern, each read back and
// decoded, written off the caller's thread.
namespace quorvel {

struct ListPictureChoices {
    // The type and every export choice (height, human-readable, point size, resolution, exact);
    // barText, fileName and expected are filled for each row.
    PictureJob job;
    QString folder;
    // {data} for the row's number, {n} for its line; the type's extension is added unless the
    // name ends in it. Names may not leave the folder.
    std::string pattern = "{data}";
    // The rows' kind, for what {data} stands for: as on the command line, the cleaned number of
    // a kind that cleans its input, else the input as typed.
    SymbolKind kind = SymbolKind::Ean13;
    bool check = true;  // each file read back and decoded as its number
};

// One row's file.
struct ListPictureFile {
    long line = 0;
    std::string barString;
    QString fileName;
};

// The file of each ok row, or, before anything is written, the refusal that names the rows:
// names that clash (letter case ignored, as some file systems do) or leave the folder.
Outcome<std::vector<ListPictureFile>> PlanListPictures(const ListPictureChoices& choices,
                                                       std::span<const ListRow> rows);

struct ListExportReport {
    long written = 0;  // whole files written and, asked to, decoded as their numbers
    // Rows whose file failed its check, each "row N: why"; their files are removed.
    std::vector<std::string> refused;
    bool cancelled = false;
    // Why the run stopped early: the row, the system's reason and how many files were written;
    // empty when it did not.
    std::string stopped;
};

// done counts files finished (written or refused); called from the workers' threads, two of
// them possibly at once.
using ListProgress = std::function<void(long done, long total)>;

// Writes the planned files on a few threads and waits for them. Each file is written whole
// (through a temporary file) or not at all; after `cancel` or a write the system refuses (a
// full disk, an unwritable folder) no new file is started.
ListExportReport WriteListPictures(const ListPictureChoices& choices,
                                   std::span<const ListPictureFile> files,
                                   const std::atomic<bool>& cancel,
                                   const ListProgress& progress = {});

// WriteListPictures on a thread of its own, for a window that keeps its own thread free.
class ListPictureRun {
public:
    // `finished` is called once, from the run's thread, with the report.
    ListPictureRun(ListPictureChoices choices, std::vector<ListPictureFile> files,
                   ListProgress progress, std::function<void(const ListExportReport&)> finished);
    // Cancels and waits.
    ~ListPictureRun();
    ListPictureRun(const ListPictureRun&) = delete;
    ListPictureRun& operator=(const ListPictureRun&) = delete;

    // From any thread: no new file is started; the ones under way finish whole.
    void cancel();
    // Waits for the run and hands back its report.
    ListExportReport wait();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quorvel
