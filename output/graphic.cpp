/*
 * Runs the export dialog, from the main window's data to a finished picture file.
 * BuildGraphicClick remembers the source and shows the dialog modally; a click on MakeGraphic then
 * reads the source afresh, builds the picture, asks for a file name and writes it. The chosen file
 * type is kept in filterIndex_ and offered again next time.
 */
#include "graphic.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include "BarCodeSource.h"
#include "ImageWriters.h"
#include "MessageBoxes.h"
#include "Picture.h"
#include "PointSize.h"
#include "SaveFileDialog.h"
#include "ui_graphic.h"

namespace {

constexpr auto kNotMadeMessage = "Click the \"Make\" button before trying to export a graphic";
// The order is tied to PictureTypeForFilterIndex: 1 is BMP, 2 GIF, 3 JPEG and 4 PNG.
constexpr auto kFileTypes =
    "Windows BMP file|*.bmp|Windows GIF file|*.gif|Windows JPG file|*.jpg|Windows PNG file|*.png";

}  // namespace

// Stands outside any namespace because Q_INIT_RESOURCE does not work inside one.
static void initOutputResources() {
    Q_INIT_RESOURCE(output);
}

TConvert::TConvert(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TConvert>()) {
    initOutputResources();
    ui->setupUi(this);
    fixSize();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->MakeGraphic, &QPushButton::clicked, this, &TConvert::MakeGraphicClick);
}

TConvert::~TConvert() = default;

QRadioButton* TConvert::rb300() const {
    return ui->RB300;
}
QRadioButton* TConvert::rb600() const {
    return ui->RB600;
}
QRadioButton* TConvert::rb900() const {
    return ui->RB900;
}
QRadioButton* TConvert::rb1200() const {
    return ui->RB1200;
}

std::array<QRadioButton*, 4> TConvert::resolutionButtons() const {
    return {ui->RB300, ui->RB600, ui->RB900, ui->RB1200};
}

void TConvert::BuildGraphicClick(quorvel::BarCodeSource& source) {
    source.focusBarTextInput();
    if (!source.madeFlag()) {
        source.showMessageInPreview(QString::fromLatin1(kNotMadeMessage));
        return;
    }
    // The pointer stays set after exec() returns, so the source must outlive any later use of it
    // here.
    source_ = &source;
    exec();
    source.focusBarTextInput();
}

const quorvel::ResolutionRow& TConvert::checkedResolution() const {
    const auto& rows = quorvel::kResolutionRows;
    if (ui->RB1200->isChecked())
        return rows[3];
    if (ui->RB900->isChecked())
        return rows[2];
    if (ui->RB600->isChecked())
        return rows[1];
    return rows[0];
}

void TConvert::MakeGraphicClick() {
    if (source_ == nullptr)
        return;
    const auto pointSize = quorvel::ReadPointSize(source_->pointSizeText(), this);
    if (!pointSize)
        return;
    // Built before the file dialog opens, so that a failure is reported without first asking for a
    // name.
    const QImage picture =
        quorvel::BuildPicture({source_->barTextOutText(), source_->barFontName(), *pointSize,
                               checkedResolution(), source_->sizeAChecked()});
    if (picture.isNull()) {
        quorvel::platform::showError(
            this, QStringLiteral("Cannot make a picture at point size %1.").arg(*pointSize));
        return;
    }

    const quorvel::SaveFileRequest request{
        quorvel::FiltersFromPairs(QString::fromLatin1(kFileTypes)), filterIndex_,
        QCoreApplication::applicationDirPath()};
    const auto answer = quorvel::SaveFileDialog::current().run(this, request);
    if (!answer)
        return;
    // Kept even if the write below fails; a cancelled file dialog leaves the earlier choice alone.
    filterIndex_ = answer->filterIndex;
    const quorvel::PictureType type = quorvel::PictureTypeForFilterIndex(filterIndex_);
    // The chosen type wins over a typed extension: "x.bmp" with GIF chosen is saved as "x.gif".
    const QString fileName = quorvel::WithPictureExtension(answer->fileName, type);
    if (const auto error = quorvel::WritePicture(picture, type, fileName))
        quorvel::platform::showError(this, *error);
}
