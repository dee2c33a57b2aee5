#include "ui/TipDialog.h"

#include <QTimer>
#include <QToolButton>

#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "settings/ProfileFile.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_TipDialog.h"

namespace quorvel {

namespace {

constexpr auto kNotFound =
    "The Tip-of-the-Day file could not be found! Please re-install this product.";
constexpr auto kBad = "The Tip-of-the-Day file is bad! Please re-install this product.";

// One step on the file; a refused write is reported and the step goes no further.
template <class Step>
std::optional<TipStep> Run(Step step, QWidget* parent) {
    std::optional<TipStep> shown;
    const Done done =
        WithSettingsFile(platform::DataFolder(), [&](ProfileFile& file) { shown = step(file); });
    if (!done.ok()) {
        platform::ShowError(parent, QString::fromStdString(done.message()));
    }
    return shown;
}

}  // namespace

TipDialog::TipDialog(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TipDialog>()) {}

void TipDialog::buildForm() {
    ui->setupUi(this);
    fixSize();
    ui->Image1->setPixmap(DialogPicture(QStringLiteral("tipbox")));
    ui->SpeedButton1->setIcon(ButtonPicture(QStringLiteral("previous")));
    ui->NextTip->setIcon(ButtonPicture(QStringLiteral("next")));
    ui->ExitTips->setIcon(ButtonPicture(QStringLiteral("cross")));
    connect(ui->ExitTips, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->NextTip, &QToolButton::clicked, this, &TipDialog::showNextTip);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TipDialog::showPreviousTip);
}

TipDialog::~TipDialog() = default;

void TipDialog::showEvent(QShowEvent* event) {
    PlacedDialog::showEvent(event);
    QTimer::singleShot(0, this, &TipDialog::showNextTip);
}

void TipDialog::showNextTip() {
    if (const auto step = Run(ShowNextTip, this)) {
        display(*step);
    }
}

void TipDialog::showPreviousTip() {
    if (const auto step = Run(ShowPreviousTip, this)) {
        display(*step);
    }
}

void TipDialog::display(const TipStep& step) {
    ensureForm();
    if (const auto* tip = std::get_if<TipShown>(&step)) {
        ui->TipLabel->setText(tip->counter);
        ui->TipLabel->adjustSize();
        ui->Memo1->setPlainText(tip->text);
    } else if (std::get<TipProblem>(step) == TipProblem::Bad) {
        ui->Memo1->clear();
        tell(QString::fromLatin1(kBad));
    } else {
        tell(QString::fromLatin1(kNotFound));
    }
}

// The messages stand where every warning does, by the main window; they belong to the dialog,
// which stays open behind them and above the main window.
void TipDialog::tell(const QString& message) {
    const QWidget* anchor = mainWindow() != nullptr ? mainWindow() : this;
    platform::ShowWarningOver(*this, *anchor, message);
}

}  // namespace quorvel
