#include "ui/ExportDialog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include "picture/Drawing.h"
#include "picture/PictureWriter.h"
#include "platform/MessageBoxes.h"
#include "platform/SaveFileDialog.h"
#include "settings/StoredChoices.h"
#include "ui/BarCodeSource.h"
#include "ui/PointSize.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_ExportDialog.h"

namespace quorvel {

namespace {

constexpr auto kNotMadeMessage = "Click the \"Make\" button before trying to export a graphic";

}  // namespace

ExportDialog::ExportDialog(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::ExportDialog>()) {}

void ExportDialog::buildForm() {
    ui->setupUi(this);
    fixSize();
    ui->BitBtn1->setIcon(ButtonPicture(QStringLiteral("cross")));
    ui->MakeGraphic->setIcon(ButtonPicture(QStringLiteral("disk")));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->MakeGraphic, &QPushButton::clicked, this, &ExportDialog::saveAs);
}

ExportDialog::~ExportDialog() = default;

std::array<QRadioButton*, kResolutionRows.size()> ExportDialog::resolutionButtons() const {
    ensureForm();
    return {ui->RB300, ui->RB600, ui->RB900, ui->RB1200};
}

void ExportDialog::exportFrom(BarCodeSource& source) {
    source.focusBarTextInput();
    if (!source.madeFlag()) {
        source.showMessageInPreview(QString::fromLatin1(kNotMadeMessage));
        return;
    }
    source_ = &source;
    exec();
    source.focusBarTextInput();
}

const ResolutionRow& ExportDialog::checkedResolution() const {
    const auto buttons = resolutionButtons();
    for (std::size_t i = buttons.size() - 1; i > 0; --i) {
        if (buttons[i]->isChecked()) {
            return kResolutionRows[i];
        }
    }
    return kResolutionRows[0];
}

void ExportDialog::applyChoices(const StoredChoices& choices) {
    ensureForm();
    const auto buttons = resolutionButtons();
    std::size_t chosen = 0;
    for (std::size_t i = buttons.size() - 1; i > 0; --i) {
        if (choices.resolution == QString::number(kResolutionRows[i].dpi)) {
            chosen = i;
        }
    }
    buttons[chosen]->setChecked(true);
    pictureType_ = PictureTypeNamed(choices.format);
}

void ExportDialog::collectChoices(StoredChoices& choices) const {
    ensureForm();
    choices.resolution = QString::number(checkedResolution().dpi);
    choices.format = PictureTypeName(pictureType_);
}

void ExportDialog::saveAs() {
    if (source_ == nullptr) {
        return;
    }
    const auto pointSize = ReadPointSize(source_->pointSizeText(), this);
    if (!pointSize) {
        return;
    }
    PictureMaker maker;
    const auto drawing = maker.draw({source_->barTextOutText(), source_->barFontName(), *pointSize,
                                     checkedResolution(), source_->sizeAChecked()});
    if (!drawing) {
        platform::ShowError(
            this, QStringLiteral("Cannot make a picture at point size %1.").arg(*pointSize));
        return;
    }

    const platform::SaveFileRequest request{platform::FiltersFromPairs(PictureTypeList()),
                                            ListPositionOf(pictureType_),
                                            QCoreApplication::applicationDirPath()};
    const auto answer = platform::SaveFileDialog::current().run(this, request);
    if (!answer) {
        return;
    }
    pictureType_ = PictureTypeAt(answer->filterIndex);
    const QString fileName = WithPictureExtension(answer->fileName, pictureType_);
    if (const auto error = WritePicture(*drawing, pictureType_, fileName)) {
        platform::ShowError(this, *error);
    }
}

}  // namespace quorvel
