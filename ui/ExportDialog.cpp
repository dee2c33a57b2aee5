#include "ui/ExportDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cctype>

#include "core/DigitalLink.h"
#include "core/Gs1Size.h"
#include "core/Symbol.h"
#include "picture/PicturePath.h"
#include "picture/RenderedChecks.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "platform/SaveFileDialog.h"
#include "settings/StoredChoices.h"
#include "ui/BarCodeSource.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_ExportDialog.h"

namespace quorvel {

namespace {

constexpr auto kNotMadeMessage = "Click the \"Make\" button before trying to export a graphic";
constexpr auto kSizeByPointSize = "pointsize";
constexpr auto kLossyJpeg = "JPEG is lossy: PNG, GIF or BMP keep every dot";

// The symbol's modules with its quiet zones, 0 when the text draws no symbol.
int WidthInModules(const QString& barText) {
    const auto layout = LayOutSymbol(TrimLeadingControls(barText).toStdString());
    return layout ? layout->width : 0;
}

QString WidthText(double moduleMm, int modules) {
    if (modules == 0) {
        return {};
    }
    return QStringLiteral(", %1 mm wide with its quiet zones")
        .arg(SizeForModule(moduleMm, modules).widthMm, 0, 'f', 1);
}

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
    // The exact choices only count, and are only reachable, while "Exact for printing" is on.
    const auto enableExact = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui->SizeByMagnification, ui->Magnification, ui->SizeByPointSize,
                 ui->BarReductionLabel, ui->BarReduction, ui->ExactDpiLabel, ui->ExactDpi}) {
            w->setEnabled(on);
        }
    };
    // The QR code is drawn only in an exact picture; its fields count only while it is on.
    const auto enableDigitalLink = [this] {
        const bool exact = ui->ExactPicture->isChecked();
        ui->DigitalLink->setEnabled(exact);
        const bool on = exact && ui->DigitalLink->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui->DigitalLinkBatchLabel, ui->DigitalLinkBatch, ui->DigitalLinkSerialLabel,
                 ui->DigitalLinkSerial, ui->DigitalLinkExpiryLabel, ui->DigitalLinkExpiry}) {
            w->setEnabled(on);
        }
    };
    enableExact(false);
    enableDigitalLink();
    connect(ui->ExactPicture, &QCheckBox::toggled, this, enableExact);
    connect(ui->ExactPicture, &QCheckBox::toggled, this, enableDigitalLink);
    connect(ui->DigitalLink, &QCheckBox::toggled, this, enableDigitalLink);
    connect(ui->DigitalLink, &QCheckBox::toggled, this, &ExportDialog::showReadout);
    for (QLineEdit* field : {ui->DigitalLinkBatch, ui->DigitalLinkSerial, ui->DigitalLinkExpiry}) {
        connect(field, &QLineEdit::textChanged, this, &ExportDialog::showReadout);
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             ui->ExactPicture, ui->SizeByMagnification, ui->SizeByPointSize, ui->RB300, ui->RB600,
             ui->RB900, ui->RB1200}) {
        connect(button, &QAbstractButton::toggled, this, &ExportDialog::showReadout);
    }
    connect(ui->Magnification, &QSpinBox::valueChanged, this, &ExportDialog::showReadout);
    connect(ui->ExactDpi, &QSpinBox::valueChanged, this, &ExportDialog::showReadout);
    // The printer resolution starts at the chosen row's and is then the user's to change.
    const auto buttons = resolutionButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        connect(buttons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                ui->ExactDpi->setValue(kResolutionRows[i].dpi);
            }
        });
    }
    if (pendingChoices_) {
        applyToForm(*pendingChoices_);
        pendingChoices_.reset();
    }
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
    ensureForm();
    ui->CheckResult->clear();
    showReadout();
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

std::optional<ExactChoices> ExportDialog::exactChoices() const {
    ensureForm();
    if (!ui->ExactPicture->isChecked()) {
        return std::nullopt;
    }
    ExactChoices choices;
    if (ui->SizeByPointSize->isChecked()) {
        choices.size.by = ExactSize::By::PointSize;
    } else {
        choices.size = {ExactSize::By::Magnification, ui->Magnification->value() / 100.0};
    }
    choices.reduction = {double(ui->BarReduction->value()), false};
    if (ui->DigitalLink->isChecked()) {
        const Outcome<std::string> uri = digitalLinkUri();
        choices.qr = QrChoices{uri.ok() ? uri.value() : std::string()};
    }
    return choices;
}

Outcome<std::string> ExportDialog::digitalLinkUri() const {
    if (source_ == nullptr) {
        return std::string();
    }
    return digitalLinkUriOf(source_->currentChoice().barText);
}

Outcome<std::string> ExportDialog::digitalLinkUriOf(const QString& barText) const {
    ensureForm();
    if (!ui->ExactPicture->isChecked() || !ui->DigitalLink->isChecked()) {
        return std::string();
    }
    // The GTIN is the one the bar code's digits stand for, so the two codes agree.
    const std::string scanned = ScannedText(TrimLeadingControls(barText).toStdString());
    const std::string digits = scanned.substr(0, scanned.find(' '));
    if (digits.size() != 8 && digits.size() != 13) {
        return Failure("A GS1 Digital Link needs an EAN-8 or EAN-13 bar code.");
    }
    Encoded encoded;
    encoded.dataDigits = digits.substr(0, digits.size() - 1);
    encoded.checkDigit = digits.back() - '0';
    DigitalLinkData data;
    data.batch = ui->DigitalLinkBatch->text().toStdString();
    data.serial = ui->DigitalLinkSerial->text().toStdString();
    data.expiry = ui->DigitalLinkExpiry->text().toStdString();
    const Outcome<std::string> uri = BuildDigitalLink(encoded, data);
    if (!uri.ok()) {
        // "the batch ... is 21 characters long" as a sentence of its own.
        std::string message = uri.message();
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        return Failure(message + ".");
    }
    return uri;
}

void ExportDialog::showDigitalLinkReadout(const std::optional<ExactChoices>& exact, int dpi) {
    if (!exact || !exact->qr) {
        ui->DigitalLinkReadout->clear();
        return;
    }
    const Outcome<std::string> uri = digitalLinkUri();
    if (!uri.ok()) {
        ui->DigitalLinkReadout->setText(QString::fromStdString(uri.message()));
        return;
    }
    const Outcome<QrPlan> plan = PlanQr(*exact->qr, dpi);
    ui->DigitalLinkReadout->setText(QString::fromStdString(
        plan.ok() ? QrSizeText(plan->module, plan->symbol.size) : plan.message()));
}

int ExportDialog::pictureDpi() const {
    ensureForm();
    return ui->ExactPicture->isChecked() ? ui->ExactDpi->value() : checkedResolution().dpi;
}

double ExportDialog::pictureModuleMm(HeightLetter letter, int points) const {
    const int dpi = pictureDpi();
    auto exact = exactChoices();
    if (!exact) {
        return PictureModuleMm(letter, points, checkedResolution());
    }
    if (exact->size.by == ExactSize::By::PointSize) {
        exact->size.value = points;
    }
    return ChooseModule(WantedModuleMm(exact->size, letter), dpi).mm;
}

void ExportDialog::showReadout() {
    if (source_ == nullptr) {
        return;
    }
    const BarCodeChoice choice = source_->currentChoice();
    const int points = choice.pointSize.ok() ? choice.pointSize.value() : 0;
    const int modules = WidthInModules(choice.barText);
    const int dpi = pictureDpi();
    auto exact = exactChoices();
    showDigitalLinkReadout(exact, dpi);
    if (!exact) {
        const double mm =
            points > 0 ? PictureModuleMm(choice.height, points, checkedResolution()) : 0;
        ui->ExactReadout->setText(
            points > 0 ? QStringLiteral("Drawn in the typeface: X %1 mm (%2 %)%3")
                             .arg(mm, 0, 'f', 3)
                             .arg(QString::fromStdString(PercentText(mm / kNominalModuleMm)))
                             .arg(WidthText(mm, modules))
                       : QString());
        return;
    }
    if (exact->size.by == ExactSize::By::PointSize) {
        exact->size.value = points;
    }
    const ExactModule module = ChooseModule(WantedModuleMm(exact->size, choice.height), dpi);
    ui->BarReduction->setMaximum(module.dots - 1);
    QString text = ModuleText(module) + WidthText(module.mm, modules);
    if (const QString unreachable = UnreachableText(module, dpi); !unreachable.isEmpty()) {
        text += QStringLiteral(". ") + unreachable;
    }
    if (pictureType_ == PictureType::Jpeg) {
        text += QStringLiteral(". ") + QString::fromLatin1(kLossyJpeg);
    }
    ui->ExactReadout->setText(text);
}

void ExportDialog::showCheck(const QString& summary, bool passed) {
    ui->CheckResult->setText(summary);
    QPalette colours = ui->CheckResult->palette();
    colours.setColor(QPalette::WindowText, passed ? QColor(0, 0x66, 0) : QColor(0xaa, 0, 0));
    ui->CheckResult->setPalette(colours);
}

// Start-up applies the stored choices before the tip of the day; the form is made when first
// needed, not on the way to the tip.
void ExportDialog::applyChoices(const StoredChoices& choices) {
    pictureType_ = PictureTypeNamed(choices.format);  // not a control: kept at once
    if (!formBuilt()) {
        pendingChoices_ = choices;
        return;
    }
    applyToForm(choices);
}

void ExportDialog::applyToForm(const StoredChoices& choices) {
    const auto buttons = resolutionButtons();
    std::size_t chosen = 0;
    for (std::size_t i = buttons.size() - 1; i > 0; --i) {
        if (choices.resolution == QString::number(kResolutionRows[i].dpi)) {
            chosen = i;
        }
    }
    buttons[chosen]->setChecked(true);
    const bool dpiStored =
        choices.exactDpi >= ui->ExactDpi->minimum() && choices.exactDpi <= ui->ExactDpi->maximum();
    ui->ExactDpi->setValue(dpiStored ? choices.exactDpi : kResolutionRows[chosen].dpi);
    ui->ExactPicture->setChecked(choices.exactPicture);
    (choices.exactSizeBy == QLatin1String(kSizeByPointSize) ? ui->SizeByPointSize
                                                            : ui->SizeByMagnification)
        ->setChecked(true);
    ui->Magnification->setValue(choices.magnification);
    // The module is not known yet; opening the dialog bounds the reduction by it.
    ui->BarReduction->setMaximum(std::max(choices.barReduction, 0));
    ui->BarReduction->setValue(choices.barReduction);
    ui->CheckAfterSave->setChecked(choices.checkAfterSave);
    ui->DigitalLink->setChecked(choices.digitalLink);
    ui->DigitalLinkBatch->setText(choices.digitalLinkBatch);
    ui->DigitalLinkSerial->setText(choices.digitalLinkSerial);
    ui->DigitalLinkExpiry->setText(choices.digitalLinkExpiry);
}

void ExportDialog::collectChoices(StoredChoices& choices) const {
    ensureForm();
    choices.resolution = QString::number(checkedResolution().dpi);
    choices.format = PictureTypeName(pictureType_);
    choices.exactPicture = ui->ExactPicture->isChecked();
    choices.exactSizeBy = ui->SizeByPointSize->isChecked() ? QString::fromLatin1(kSizeByPointSize)
                                                           : QStringLiteral("magnification");
    choices.magnification = ui->Magnification->value();
    choices.barReduction = ui->BarReduction->value();
    choices.checkAfterSave = ui->CheckAfterSave->isChecked();
    choices.exactDpi = ui->ExactDpi->value();
    choices.digitalLink = ui->DigitalLink->isChecked();
    choices.digitalLinkBatch = ui->DigitalLinkBatch->text();
    choices.digitalLinkSerial = ui->DigitalLinkSerial->text();
    choices.digitalLinkExpiry = ui->DigitalLinkExpiry->text();
}

void ExportDialog::saveAs() {
    if (source_ == nullptr) {
        return;
    }
    const BarCodeChoice choice = source_->currentChoice();
    if (!choice.pointSize.ok()) {
        platform::ShowError(this, QString::fromStdString(choice.pointSize.message()));
        return;
    }
    PictureJob job;
    job.barText = choice.barText;
    job.height = choice.height;
    job.humanReadable = choice.humanReadable;
    job.pointSize = choice.pointSize.value();
    job.dpi = pictureDpi();
    job.exact = exactChoices();
    job.type = pictureType_;
    if (const Outcome<std::string> uri = digitalLinkUri(); !uri.ok()) {
        platform::ShowError(this, QString::fromStdString(uri.message()));
        return;
    }
    // Anything that keeps the picture from being drawn is said before the file is asked for.
    PictureMaker maker;
    if (const auto drawn = DrawPicture(job, maker); !drawn.ok()) {
        platform::ShowError(this, QString::fromStdString(drawn.message()));
        return;
    }

    const platform::SaveFileRequest request{
        platform::FiltersFromPairs(PictureTypeList()), ListPositionOf(pictureType_),
        lastFolder_.isEmpty() ? platform::Documents::current().folder() : lastFolder_};
    const auto answer = platform::SaveFileDialog::current().run(this, request);
    if (!answer) {
        return;
    }
    pictureType_ = PictureTypeAt(answer->filterIndex);
    job.type = pictureType_;
    job.fileName = WithPictureExtension(answer->fileName, pictureType_);
    lastFolder_ = QFileInfo(job.fileName).absolutePath();
    showReadout();  // the type may have changed
    // The picture must read as the digits its characters stand for.
    if (ui->CheckAfterSave->isChecked()) {
        job.expected = ScannedText(TrimLeadingControls(choice.barText).toStdString());
    }
    ui->CheckResult->clear();
    const Outcome<MadePicture> outcome = MakeCheckedPicture(job, maker);
    if (!outcome.ok()) {
        platform::ShowError(this, QString::fromStdString(outcome.message()));
        return;
    }
    const std::optional<ScanCheck>& check = outcome->check;
    if (!check) {
        return;
    }
    showCheck(check->summary(job.dpi), check->passed());
    const bool qrFault = !check->expectedQr.empty() &&
                         (check->readQr != check->expectedQr || !check->gtinFault.isEmpty());
    if (qrFault && check->read == check->expected) {
        platform::ShowWarningOver(
            *this, source_->mainWindow(),
            QStringLiteral("The picture was saved, but its QR code does not hold the bar code's "
                           "GS1 Digital Link. %1")
                .arg(check->summary(job.dpi)));
    } else if (!check->passed()) {
        platform::ShowWarningOver(
            *this, source_->mainWindow(),
            QStringLiteral("The picture was saved, but it does not read as your bar code: a "
                           "scanner reads %1, and should read %2.")
                .arg(check->read ? QString::fromStdString(*check->read) : QStringLiteral("nothing"),
                     QString::fromStdString(check->expected)));
    }
}

}  // namespace quorvel
