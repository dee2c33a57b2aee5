/*
 * Runs the reminder as a modal question. ask() records the caller and a default answer, then
 * blocks in exec(). Showing the dialog builds the form through the base class, and the Yes and
 * stop slots overwrite the answer before closing it.
 */
#include "ui/UpdateReminder.h"

#include <QPushButton>

#include "core/Maker.h"
#include "platform/Shell.h"
#include "ui/BarCodeSource.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_UpdateReminder.h"

namespace quorvel {

UpdateReminder::UpdateReminder(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::UpdateReminder>()) {}

void UpdateReminder::buildForm() {
    ui->setupUi(this);
    // This freezes the current size, so setupUi must already have applied the designed one.
    fixSize();
    ui->Image1->setPixmap(DialogPicture(QStringLiteral("updatebox")));
    connect(ui->CheckUpdate, &QPushButton::clicked, this, &UpdateReminder::visitUpdatePage);
    connect(ui->NoUpdate, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->StopUpdateCheck, &QPushButton::clicked, this, &UpdateReminder::stopShowing);
}

UpdateReminder::~UpdateReminder() = default;

UpdateReminder::Answer UpdateReminder::ask(BarCodeSource& source) {
    source_ = &source;
    // The No button and the close box only reject, so without this reset they would return an
    // earlier call's answer.
    answer_ = Answer::No;
    exec();
    return answer_;
}

void UpdateReminder::visitUpdatePage() {
    answer_ = Answer::Yes;
    platform::ShellOpen({QString::fromStdString(maker::UpdatePage()), QStringLiteral("open")});
    // Still null if this public slot runs before the first ask().
    if (source_ != nullptr) {
        source_->focusBarTextInput();
    }
    accept();
}

void UpdateReminder::stopShowing() {
    answer_ = Answer::StopShowing;
    accept();
}

void UpdateReminder::showEvent(QShowEvent* event) {
    // No button is the default; the focused one answers Enter, so Enter means Yes.
    ui->CheckUpdate->setFocus();
    PlacedDialog::showEvent(event);
}

}  // namespace quorvel
