#include "ui/ClipboardWarning.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/WindowPlace.h"
#include "ui_ClipboardWarning.h"

namespace quorvel {

namespace {

constexpr int kNotePixels = 16;    // "Note!"
constexpr int kTextPixels = 13;    // the explanation lines
constexpr int kDialogPixels = 11;  // the check box and the button

QFont LabelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

ClipboardWarning::ClipboardWarning(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ClipboardWarning>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setFont(LabelFont(kDialogPixels, false));
    ui->Label1->setFont(LabelFont(kNotePixels, true));
    for (QLabel* line :
         {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8}) {
        line->setFont(LabelFont(kTextPixels, false));
    }
    connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // OK comes first in the keyboard order, so it has the focus when the box opens.
    ui->OKBtn->setFocus();
}

ClipboardWarning::~ClipboardWarning() = default;

bool ClipboardWarning::dontShowAgain() const {
    return ui->NoWarningBox->isChecked();
}

// Centred on the screen, not over the main window; the frame counts at the first opening too.
void ClipboardWarning::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (QScreen* s = screen()) {
            platform::CentreFrame(*this, s->availableGeometry(), QApplication::activeWindow());
        }
    }
    QDialog::setVisible(visible);
}

}  // namespace quorvel
