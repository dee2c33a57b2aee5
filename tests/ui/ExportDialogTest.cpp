// The export dialog as the user drives it: Export, Save As with the save-file dialog and the
// message boxes answered by fakes, files checked on disk and scanned.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "platform/SaveFileDialog.h"
#include "settings/StoredChoices.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/Scan.h"
#include "ui/BarCodeSource.h"
#include "ui/ExportDialog.h"

namespace quorvel {
namespace {

using platform::FiltersFromPairs;
using platform::SaveFileAnswer;
using platform::SaveFileDialog;
using platform::SaveFileRequest;
using platform::testing::FakeMessageBoxes;
using platform::testing::FakeSaveFileDialog;
using platform::testing::Installed;

// The encoding must have succeeded, because the result is dereferenced unchecked. The encoders get
// the digits without the check digit: 590123412345 has the weighted sum 83, so 7 is added and the
// scans below read 5901234123457.
QString BarString(const Encoding& r) {
    return QString::fromStdString(r->barString);
}

// Stands in for the main window. The fields are public so that a test can change them even while
// the dialog is open; currentChoice() builds its answer from them on each call, so a later save
// sees the new values. Messages and focus requests are recorded for the test to look at.
class FakeSource final : public BarCodeSource {
public:
    bool made = true;
    QString barText = BarString(EncodeEan13("590123412345"));
    // Kept as text, as a user would type it, so that ReadPointSize also gets input that is no
    // number, such as "4x".
    QString pointSize = QStringLiteral("24");
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    QStringList previewMessages;
    int focusRequests = 0;
    QWidget window;

    bool madeFlag() const override { return made; }
    BarCodeChoice currentChoice() const override {
        return {barText, height, humanReadable, ReadPointSize(pointSize)};
    }
    void showMessageInPreview(const QString& message) override { previewMessages << message; }
    void focusBarTextInput() override { ++focusRequests; }
    void copyPreview() override {}
    QWidget& mainWindow() override { return window; }
};

// Runs the dialog against a fake source, a fake save-file dialog and fake message boxes, with a
// temporary folder for the files. A test queues answers, presses buttons inside exportWith, and
// then looks at the recorded requests and messages and at the folder.
class ExportDialogTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden entries are listed too, so a temporary file left behind by a save would show up in
    // the comparisons. QDir sorts by name, which lets tests compare with a fixed list.
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Call this before the click that opens the save dialog. The filter index counts from 1, so 1
    // is BMP and 4 is PNG. With no answer queued the save dialog acts as cancelled.
    void answer(const QString& name, int filterIndex) {
        saveDialog.answers.push_back(SaveFileAnswer{path(name), filterIndex});
    }
    QPushButton* button(const char* name) { return convert.findChild<QPushButton*>(name); }
    QRadioButton* radio(const char* name) { return convert.findChild<QRadioButton*>(name); }

    // Presses Export and runs `whileOpen` inside the modal dialog (if it opens); reports
    // whether it opened. Exit is pressed afterwards when the test left it open.
    bool exportWith(const std::function<void()>& whileOpen) {
        bool opened = false;
        // A local timer rather than QTimer::singleShot: when the dialog does not open, no event
        // loop runs, and the timer dies with this call. A pending singleShot would fire later and
        // use references to locals that are gone.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            // The callback runs inside the dialog's own event loop. If another modal window were
            // active, the test's steps would not run and the result would be false.
            opened = QApplication::activeModalWidget() == &convert;
            if (opened) {
                whileOpen();
            }
            // exportFrom returns only after the dialog has closed, so a test that leaves it open
            // needs this press or it would wait for ever.
            if (convert.isVisible()) {
                button("BitBtn1")->click();
            }
        });
        // Must be started before exportFrom, which blocks while the dialog is open.
        inside.start(0);
        convert.exportFrom(source);
        return opened;
    }

    QTemporaryDir dir;
    FakeSource source;
    Installed<FakeSaveFileDialog> saveDialog;
    Installed<FakeMessageBoxes> boxes;
    // Declared last so that it is destroyed first. Its parent is the source's window, and a
    // QWidget deletes the children it still has; this one is a member and must not be deleted that
    // way.
    ExportDialog convert{&source.window};
};

TEST_F(ExportDialogTest, BeforeAMakeOnlyThePreviewMessageAndNoDialog) {
    source.made = false;
    // False means that exportFrom came back without a modal dialog, so the refusal happens before
    // anything is shown.
    EXPECT_FALSE(exportWith([] {}));
    EXPECT_EQ(source.previewMessages,
              QStringList{"Click the \"Make\" button before trying to export a graphic"});
    EXPECT_GE(source.focusRequests, 1);
    EXPECT_TRUE(saveDialog.requests.empty());
}

TEST_F(ExportDialogTest, OpensBesideTheMainWindowAndExitClosesIt) {
    source.window.move(150, 120);
    source.window.show();
    QPoint where;
    // The position is taken while the dialog is open, since the helper closes it before returning.
    EXPECT_TRUE(exportWith([&] { where = convert.pos(); }));
    EXPECT_EQ(where, source.window.frameGeometry().topLeft() + QPoint(68, 101));
    EXPECT_FALSE(convert.isVisible());
    EXPECT_TRUE(source.previewMessages.isEmpty());
    EXPECT_GE(source.focusRequests, 1);
}

struct SaveCase {
    const char* typed;     // the name as the user gave it
    int filterIndex;       // the type left selected
    const char* written;   // the file that must appear
    QByteArray signature;  // its first bytes
    const char* why;
};

// The rows run in order within one visit to the dialog, and the type left by one row is the type
// the next one must find preselected. The last row's index 9 matches no type and falls back to
// PNG, and its code.png lands beside the code.gif of the first row.
const SaveCase kSaveCases[] = {
    {"code.png", 2, "code.gif", "GIF8", "a typed extension is replaced by the selected type's"},
    {"code", 3, "code.jpg", "\xff\xd8\xff", "no extension: the type's is appended"},
    {"code.tar.png", 1, "code.tar.bmp", "BM", "only the last extension is replaced"},
    {"my.folder/code", 4, "my.folder/code.png", "\x89PNG", "a dot in a folder is no extension"},
    {"code.gif", 9, "code.png", "\x89PNG", "an unknown filter index writes PNG"},
};

TEST_F(ExportDialogTest, SaveAsWritesTheSelectedTypeUnderTheForcedExtension) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.folder"));
    EXPECT_TRUE(exportWith([&] {
        for (const SaveCase& c : kSaveCases) {
            SCOPED_TRACE(c.why);
            // Read before the click, because a completed save changes the dialog's type to the one
            // selected.
            const int before = ListPositionOf(convert.pictureType());
            answer(c.typed, c.filterIndex);
            button("MakeGraphic")->click();

            const SaveFileRequest& asked = saveDialog.requests.back();
            EXPECT_EQ(asked.filterIndex, before) << "the stored type is preselected";
            EXPECT_EQ(convert.pictureType(), PictureTypeAt(c.filterIndex))
                << "the selected type is kept";

            QFile written(path(c.written));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written;
            // The first bytes show that the content is of the chosen type and not just the name;
            // the scan below shows that the picture holds the right bar code.
            EXPECT_TRUE(written.read(c.signature.size()) == c.signature) << c.written;
            EXPECT_EQ(testing::Scan(QImage(path(c.written))).text, "5901234123457") << c.written;
        }
    }));
    // Nothing under the names as typed.
    QStringList all = files() + QDir(path("my.folder")).entryList(QDir::Files);
    // Two sorted lists were joined, so the whole needs sorting again. code.png appears twice: once
    // from the top folder and once from my.folder.
    all.sort();
    EXPECT_EQ(all, (QStringList{"code.gif", "code.jpg", "code.png", "code.png", "code.tar.bmp",
                                "my.folder"}));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(ExportDialogTest, TheSaveDialogShowsTheTypesStartsInTheDocumentsThenTheLastFolder) {
    Installed<platform::testing::FakeDocuments> documents{path("Documents")};
    ASSERT_TRUE(QDir(dir.path()).mkpath("pictures"));
    exportWith([&] {
        button("MakeGraphic")->click();  // cancelled: no folder was used
        answer("pictures/code", 2);
        button("MakeGraphic")->click();
        button("MakeGraphic")->click();  // cancelled
    });
    // Three clicks with one answer queued between the first and the second. A cancelled dialog
    // still counts as a request, but it does not change the starting folder; only the save into
    // pictures does.
    ASSERT_EQ(saveDialog.requests.size(), 3u);
    EXPECT_EQ(saveDialog.requests[0].folder, path("Documents"));
    EXPECT_EQ(saveDialog.requests[1].folder, path("Documents"));
    EXPECT_EQ(saveDialog.requests[2].folder, path("pictures"));
    EXPECT_TRUE(QFile::exists(path("pictures/code.gif")));
    const SaveFileRequest& asked = saveDialog.requests.front();
    EXPECT_EQ(asked.filters, (QStringList{"Windows BMP file (*.bmp)", "Windows GIF file (*.gif)",
                                          "Windows JPG file (*.jpg)", "Windows PNG file (*.png)",
                                          "SVG vector file (*.svg)", "PDF vector file (*.pdf)",
                                          "EPS vector file (*.eps)"}));
    // No stored choices were applied, so this is the type a fresh dialog starts with: the second
    // filter, GIF.
    EXPECT_EQ(asked.filterIndex, 2);
}

// Magnification and From the point size are one choice, whatever the way it is made, and
// leave the resolution alone.
TEST_F(ExportDialogTest, TheTwoSizingsAreOneExclusiveChoice) {
    enum class Way { Click, Keys };
    struct Step {
        Way way;
        const char* button;  // clicked, or its Alt letter typed
        bool magnification, pointSize;
        const char* why;
    };
    // The steps run in order on one dialog, and repeats are deliberate: choosing the sizing that
    // is already on must not switch it off.
    exportWith([&] {
        convert.findChild<QCheckBox*>("ExactPicture")->setChecked(true);
        for (const Step& s : {
                 Step{Way::Click, "SizeByMagnification", true, false, "the one that is on stays"},
                 Step{Way::Click, "SizeByPointSize", false, true, "the other takes over"},
                 Step{Way::Click, "SizeByPointSize", false, true, "and stays when clicked again"},
                 Step{Way::Keys, "M", true, false, "Alt+M"},
                 Step{Way::Keys, "M", true, false, "Alt+M twice"},
                 Step{Way::Keys, "P", false, true, "Alt+P"},
                 Step{Way::Keys, "P", false, true, "Alt+P twice"},
             }) {
            if (s.way == Way::Click) {
                QTest::mouseClick(radio(s.button), Qt::LeftButton);
            } else {
                // The Alt letter clicks its button, as the window's shortcut map does.
                const QKeySequence keys(Qt::ALT | (Qt::Key_A + (s.button[0] - 'A')));
                QAbstractButton* target =
                    radio(s.button[0] == 'M' ? "SizeByMagnification" : "SizeByPointSize");
                // The expected key is computed from the letter: 'P' is 15 after 'A', and Key_A +
                // 15 is Key_P. A changed mnemonic in the caption fails here before the click is
                // tried.
                ASSERT_EQ(target->shortcut(), keys);
                target->click();
            }
            EXPECT_EQ(radio("SizeByMagnification")->isChecked(), s.magnification) << s.why;
            EXPECT_EQ(radio("SizeByPointSize")->isChecked(), s.pointSize) << s.why;
            // The buttons and the choice used for a save are checked separately, so that a button
            // that shows on without taking effect is noticed.
            EXPECT_EQ(convert.exactChoices()->size.by,
                      s.pointSize ? ExactSize::By::PointSize : ExactSize::By::Magnification)
                << s.why;
            // Radio buttons with one parent exclude each other by default. If the sizing buttons
            // fell into the resolution buttons' group, choosing one would uncheck RB600.
            EXPECT_TRUE(radio("RB600")->isChecked()) << s.why;
        }
    });
}

// A printer resolution of its own for exact pictures: it starts at the chosen button's, is
// used only while Exact is on, and is kept.
TEST_F(ExportDialogTest, ExactPicturesAtThePrinterResolutionOfTheField) {
    // The controls are looked up before the dialog has been opened, so the form has to be built
    // first. Tests that look them up inside exportWith do without this.
    convert.ensureForm();
    auto* field = convert.findChild<QSpinBox*>("ExactDpi");
    auto* exact = convert.findChild<QCheckBox*>("ExactPicture");
    exportWith([&] {
        EXPECT_EQ(field->value(), 600) << "the checked button's";
        EXPECT_FALSE(field->isEnabled()) << "only with Exact on";
        // While Exact is off the field follows the resolution buttons, here from 600 to 300.
        radio("RB300")->setChecked(true);
        EXPECT_EQ(field->value(), 300);
        exact->setChecked(true);
        EXPECT_EQ(field->minimum(), 100);
        EXPECT_EQ(field->maximum(), 4800);
        // At 203 dpi a dot is 0.125 mm, so 3 dots make a module of 0.375 mm, which is 114 % of the
        // nominal 0.33 mm.
        field->setValue(203);  // a thermal label printer
        EXPECT_TRUE(convert.findChild<QLabel*>("ExactReadout")
                        ->text()
                        .startsWith("X 0.375 mm (114 %, 3 dots)"));
        answer("thermal", 4);
        button("MakeGraphic")->click();
        // The field still holds 203, but with Exact off the next save must take the button's 300
        // dpi.
        exact->setChecked(false);
        answer("typeface", 4);
        button("MakeGraphic")->click();
    });
    const QImage thermal(path("thermal.png"));
    // An EAN-13 is 95 modules wide and has quiet zones of 11 and 7, together 113. PNG stores the
    // resolution in dots per metre: 203 / 0.0254 gives 7992, and 300 / 0.0254 gives 11811.
    EXPECT_EQ(thermal.width(), 113 * 3) << "113 modules of 3 dots";
    EXPECT_EQ(thermal.dotsPerMeterX(), 7992) << "203 dpi";
    EXPECT_EQ(QImage(path("typeface.png")).dotsPerMeterX(), 11811) << "300 dpi, the button's";
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join('\n').toStdString();

    StoredChoices stored;
    convert.collectChoices(stored);
    // The field's value is collected although Exact is off by now, and it stays apart from the
    // button's resolution.
    EXPECT_EQ(stored.exactDpi, 203);
    EXPECT_EQ(stored.resolution, "300");
    struct Row {
        int stored;
        const char* resolution;
        int shown;
    };
    // The limits 100 and 4800 are themselves accepted. A stored 0, 99 or 4801 lies outside them,
    // and the field then starts at the resolution of the stored button.
    for (const Row r : {Row{2400, "600", 2400}, Row{100, "600", 100}, Row{4800, "300", 4800},
                        Row{0, "1200", 1200}, Row{99, "900", 900}, Row{4801, "600", 600}}) {
        stored.exactDpi = r.stored;
        stored.resolution = r.resolution;
        convert.applyChoices(stored);
        EXPECT_EQ(field->value(), r.shown) << r.stored;
    }
}

// An exact JPEG cannot keep every dot: the readout and the hint say so, and which types do.
TEST_F(ExportDialogTest, TheReadoutAndTheHintSayJpegIsLossy) {
    constexpr auto kLossy = "JPEG is lossy: PNG, GIF or BMP keep every dot";
    convert.ensureForm();
    EXPECT_TRUE(convert.findChild<QCheckBox*>("ExactPicture")->toolTip().contains(kLossy));
    StoredChoices choices;
    choices.exactPicture = true;
    for (const char* format : {"jpg", "png", "gif", "bmp", "svg"}) {
        choices.format = QString::fromLatin1(format);
        convert.applyChoices(choices);
        QString readout;
        exportWith([&] { readout = convert.findChild<QLabel*>("ExactReadout")->text(); });
        // Comparing the two conditions checks both directions: the note must end the readout for
        // jpg and must not end it for the other four types.
        EXPECT_EQ(readout.endsWith(QLatin1String(". ") + kLossy), std::string_view(format) == "jpg")
            << format << ": " << readout.toStdString();
    }
}

TEST_F(ExportDialogTest, CancelWritesNothingAndKeepsTheType) {
    // Starts from JPEG, which is not the type a fresh dialog has, so a cancel that reset the type
    // would be noticed.
    StoredChoices jpeg;
    jpeg.format = "jpg";
    convert.applyChoices(jpeg);
    saveDialog.answers.push_back(std::nullopt);
    exportWith([&] { button("MakeGraphic")->click(); });
    EXPECT_EQ(saveDialog.requests.size(), 1u);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(convert.pictureType(), PictureType::Jpeg);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ExportDialogTest, TwoSavesInOneVisitUseTheChoicesOfTheirMoment) {
    bool openAfterFirst = false, openAfterSecond = false;
    EXPECT_TRUE(exportWith([&] {
        radio("RB300")->setChecked(true);
        answer("first", 4);
        button("MakeGraphic")->click();
        openAfterFirst = convert.isVisible();

        radio("RB600")->setChecked(true);
        // Changed while the dialog is open. The second save must ask the source again and not
        // reuse what it read when the dialog opened.
        source.barText = BarString(EncodeEan8("1234567"));  // typed into the main window
        answer("second", 1);
        button("MakeGraphic")->click();
        openAfterSecond = convert.isVisible();
    }));
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(openAfterSecond);
    EXPECT_EQ(files(), (QStringList{"first.png", "second.bmp"}));
    const QImage first(path("first.png")), second(path("second.bmp"));
    EXPECT_EQ(testing::Scan(first).text, "5901234123457");
    EXPECT_EQ(testing::Scan(second).text, "12345670");
    // 600 dpi doubles the scale and the margins: an EAN-8 at 600 dpi is still taller.
    EXPECT_GT(second.height(), first.height());
}

TEST_F(ExportDialogTest, AFileThatCannotBeCreatedIsReportedAndTheDialogStaysOpen) {
    {
        // The inner scope closes the file, leaving an empty regular file where the save expects a
        // folder. Creating blocker/code.png then fails with the system's "Not a directory", which
        // ends the expected message.
        QFile blocker(path("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    bool stillOpen = false;
    EXPECT_TRUE(exportWith([&] {
        answer("blocker/code.png", 4);
        button("MakeGraphic")->click();
        stillOpen = convert.isVisible();
    }));
    EXPECT_TRUE(stillOpen);
    const QString full = QDir::toNativeSeparators(path("blocker/code.png"));
    EXPECT_EQ(boxes.texts(), QStringList{"Cannot create file \"" + full + "\". Not a directory"});
    EXPECT_EQ(files(), QStringList{"blocker"});
}

// A pipe chosen in the save dialog is not replaced by the picture: the writers' rule for
// anything but a regular file.
TEST_F(ExportDialogTest, APipeAtTheChosenNameIsReportedAndStaysAPipe) {
    // A pipe has no content to compare, so the test checks the kind of the entry afterwards.
    // Opening a pipe for writing normally waits for a reader, and none exists here.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
    EXPECT_TRUE(exportWith([&] {
        answer("pipe.png", 4);
        button("MakeGraphic")->click();
    }));
    const QString full = QDir::toNativeSeparators(path("pipe.png"));
    EXPECT_EQ(boxes.texts(),
              QStringList{"Cannot create file \"" + full +
                          "\". It is not a regular file (a folder, a device or a pipe); only a "
                          "regular file is replaced."});
    struct stat info {};
    // lstat looks at the entry itself and does not follow a link, so a link put in the pipe's
    // place would not pass.
    ASSERT_EQ(lstat(QFile::encodeName(path("pipe.png")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ExportDialogTest, APointSizeThatIsNotAWholeNumberStopsBeforeTheSaveDialog) {
    source.pointSize = QStringLiteral("4x");
    bool stillOpen = false;
    EXPECT_TRUE(exportWith([&] {
        button("MakeGraphic")->click();
        stillOpen = convert.isVisible();
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.texts(), QStringList{"\"4x\" is not a valid whole number."});
    // No request was recorded, so the point size is checked before the user is asked for a name.
    EXPECT_TRUE(saveDialog.requests.empty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportDialogTest, APointSizeWithNoSensiblePictureIsRefusedWithAMessage) {
    // The two sizes are refused with different messages: 0 is no valid point size at all, while
    // 1001 is a number for which no picture can be made. Each has its own visit, and the messages
    // add up in order.
    for (const char* size : {"0", "1001"}) {
        source.pointSize = QString::fromLatin1(size);
        exportWith([&] { button("MakeGraphic")->click(); });
    }
    EXPECT_EQ(boxes.texts(), (QStringList{"\"0\" is not a valid point size.",
                                          "Cannot make a picture at point size 1001."}));
    EXPECT_TRUE(saveDialog.requests.empty());
}

// Exact for printing: the readout names the module before the save, the saved file is checked
// and the result shown, and the choices are what close stores.
TEST_F(ExportDialogTest, AnExactPictureIsSavedCheckedAndItsChoicesKept) {
    QString readout, result;
    EXPECT_TRUE(exportWith([&] {
        radio("RB300")->setChecked(true);
        convert.findChild<QCheckBox*>("ExactPicture")->setChecked(true);
        convert.findChild<QSpinBox*>("Magnification")->setValue(80);
        // Read before the save, since the readout has to tell the user the real module in advance.
        readout = convert.findChild<QLabel*>("ExactReadout")->text();
        answer("exact", 4);
        button("MakeGraphic")->click();
        result = convert.findChild<QLabel*>("CheckResult")->text();
    }));
    // 80 % of 0.33 mm is 0.264 mm, or 3.1 dots at 300 dpi. Three dots give 0.254 mm, which is
    // below the size asked for, so four are taken: 0.339 mm, and 113 modules of that are 38.3 mm.
    EXPECT_EQ(readout,
              "X 0.339 mm (103 %, 4 dots), 38.3 mm wide with its quiet zones. 80 % is not "
              "reachable at 300 dpi: 3 dots are 0.254 mm (77 %)");
    EXPECT_EQ(result, "Checked: reads 5901234123457");
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join('\n').toStdString();
    const QImage saved(path("exact.png"));
    EXPECT_EQ(saved.width(), 113 * 4) << "113 modules of 4 dots";
    EXPECT_EQ(saved.dotsPerMeterX(), 11811) << "300 dpi";

    StoredChoices stored;
    convert.collectChoices(stored);
    EXPECT_TRUE(stored.exactPicture);
    // The magnification asked for is kept, not the 103 % that was reached, so another resolution
    // can start again from 80.
    EXPECT_EQ(stored.magnification, 80);
    EXPECT_EQ(stored.exactSizeBy, "magnification");
    EXPECT_TRUE(stored.checkAfterSave);
    EXPECT_EQ(stored.resolution, "300");
}

// SVG, PDF and EPS are checked as written, rendered by the checks' module that the dialog loads
// on its first such save; a check on the drawing instead would say "(the drawing at ...)".
TEST_F(ExportDialogTest, VectorFilesAreCheckedRenderedFromTheFile) {
    QStringList results;
    EXPECT_TRUE(exportWith([&] {
        for (const auto& [name, filterIndex] :
             {std::pair{"code.svg", 5}, std::pair{"code.pdf", 6}, std::pair{"code.eps", 7}}) {
            answer(QString::fromLatin1(name), filterIndex);
            button("MakeGraphic")->click();
            // Collected after each save, because the same label shows the next result.
            results << convert.findChild<QLabel*>("CheckResult")->text();
        }
    }));
    EXPECT_EQ(results, QStringList(3, QStringLiteral("Checked: reads 5901234123457")));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join('\n').toStdString();
}

// The QR code with the bar code's GS1 Digital Link: only with Exact on, its fields only while it
// is ticked, its size in the readout, both codes checked, a bad field said before the save.
TEST_F(ExportDialogTest, ADigitalLinkQrCodeBesideTheExactPicture) {
    convert.ensureForm();
    auto* link = convert.findChild<QCheckBox*>("DigitalLink");
    auto* batch = convert.findChild<QLineEdit*>("DigitalLinkBatch");
    auto* expiry = convert.findChild<QLineEdit*>("DigitalLinkExpiry");
    QString readout, result, badReadout;
    // 01 is the GTIN, padded to 14 digits with a leading 0; 10 is the batch and 17 the expiry date
    // as year, month and day.
    const std::string uri = "https://id.gs1.org/01/05901234123457/10/ABC123?17=271231";
    EXPECT_TRUE(exportWith([&] {
        EXPECT_EQ(link->text(), "Add a GS1 Digital &Link QR code");
        EXPECT_FALSE(link->isEnabled()) << "only with Exact on";
        radio("RB300")->setChecked(true);
        convert.findChild<QCheckBox*>("ExactPicture")->setChecked(true);
        EXPECT_TRUE(link->isEnabled());
        EXPECT_FALSE(batch->isEnabled()) << "only while the QR code is ticked";
        link->setChecked(true);
        EXPECT_TRUE(batch->isEnabled());
        batch->setText("ABC123");
        expiry->setText("271231");
        readout = convert.findChild<QLabel*>("DigitalLinkReadout")->text();
        answer("dl", 4);
        button("MakeGraphic")->click();
        result = convert.findChild<QLabel*>("CheckResult")->text();
        expiry->setText("270230");
        badReadout = convert.findChild<QLabel*>("DigitalLinkReadout")->text();
        // An answer is queued all the same, so the missing file at the end must come from the
        // refusal and cannot be the effect of a cancelled dialog.
        answer("bad", 4);
        button("MakeGraphic")->click();
    }));
    // 6 dots at 300 dpi are 0.508 mm. The quiet zone adds 4 modules on each side, so 41 modules
    // make 20.8 mm.
    EXPECT_EQ(readout,
              "QR X 0.508 mm (6 dots), 33 x 33 modules, 20.8 mm square with its quiet zone");
    EXPECT_EQ(result.toStdString(), "Checked: reads 5901234123457 and the QR code \"" + uri + "\"");
    const QImage saved(path("dl.png"));
    // 452 dots of bar code and 246 of QR code, 698 in all. The QR part already includes its quiet
    // zone.
    EXPECT_EQ(saved.width(), 113 * 4 + 41 * 6) << "the bar code, then 33 + 8 modules of 6 dots";
    const QString why =
        "The expiry date \"270230\" has no day 30: month 02 has days 00 (the month itself) to 28.";
    EXPECT_EQ(badReadout, why);
    // The box repeats the readout's text, and it appears once: the first save, with a valid date,
    // raised none.
    EXPECT_EQ(boxes.texts(), QStringList{why});
    EXPECT_FALSE(QFile::exists(path("bad.png")));

    StoredChoices stored;
    convert.collectChoices(stored);
    EXPECT_TRUE(stored.digitalLink);
    EXPECT_EQ(stored.digitalLinkBatch, "ABC123");
    // The date is kept as typed even though it was refused.
    EXPECT_EQ(stored.digitalLinkExpiry, "270230");
}

TEST_F(ExportDialogTest, ResolutionButtonsAreTestedFromTheHighest) {
    struct Row {
        const char* checked;
        int dpi;
    };
    convert.ensureForm();
    for (const Row r :
         {Row{"RB300", 300}, Row{"RB600", 600}, Row{"RB900", 900}, Row{"RB1200", 1200}}) {
        radio(r.checked)->setChecked(true);
        EXPECT_EQ(convert.checkedResolution().dpi, r.dpi) << r.checked;
    }
    // None of the four checked (possible only by program): 300 dpi.
    const QList<QRadioButton*> buttons = convert.findChildren<QRadioButton*>();
    for (QRadioButton* b : buttons) {
        // An auto-exclusive group does not let its checked button be unchecked, so the exclusion
        // is lifted from all the buttons before any is cleared.
        b->setAutoExclusive(false);
    }
    for (QRadioButton* b : buttons) {
        b->setChecked(false);
    }
    EXPECT_EQ(convert.checkedResolution().dpi, 300);
}

// The real save-file dialog, answered as a user would.
TEST(QtSaveFileDialog, StartsWithTheRequestAndReturnsTheUsersChoice) {
    QTemporaryDir dir;
    const QStringList filters =
        FiltersFromPairs("Windows BMP file|*.bmp|Windows GIF file|*.gif|Windows JPG file|*.jpg");
    QString folder, preselected;
    QStringList shownFilters;
    // Starts at the value the test rejects, so the check below also fails if the callback never
    // ran.
    bool asksBeforeOverwriting = true;
    QTimer user;
    user.setSingleShot(true);
    QObject::connect(&user, &QTimer::timeout, [&] {
        // This runs inside the dialog's event loop and needs Qt's own file dialog, since a native
        // one would not be the active modal widget.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        shownFilters = dialog->nameFilters();
        preselected = dialog->selectedNameFilter();
        asksBeforeOverwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectNameFilter(filters[2]);
        dialog->selectFile(dir.filePath("code.png"));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    user.start(0);
    const auto answer = SaveFileDialog::current().run(nullptr, {filters, 2, dir.path()});

    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(shownFilters, filters);
    EXPECT_EQ(preselected, "Windows GIF file (*.gif)");
    EXPECT_FALSE(asksBeforeOverwriting);
    ASSERT_TRUE(answer.has_value());
    // The name comes back as chosen, with .png although the JPG filter is selected; forcing the
    // extension is left to the export dialog.
    EXPECT_EQ(answer->fileName, dir.filePath("code.png"));
    // filters[2] is the third entry, and the index counts from 1, as in the request, where 2
    // preselected GIF.
    EXPECT_EQ(answer->filterIndex, 3);
}

TEST(QtSaveFileDialog, CancelGivesNoAnswer) {
    QTimer user;
    user.setSingleShot(true);
    // Closing the dialog counts as a rejection, which must give an empty answer and not an empty
    // file name.
    QObject::connect(&user, &QTimer::timeout, [] { QApplication::activeModalWidget()->close(); });
    user.start(0);
    EXPECT_EQ(SaveFileDialog::current().run(nullptr, {{"Windows PNG file (*.png)"}, 1, "."}),
              std::nullopt);
}

}  // namespace
}  // namespace quorvel
