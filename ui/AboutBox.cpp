#include "ui/AboutBox.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui_AboutBox.h"

namespace quorvel {

AboutBox::AboutBox(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::AboutBox>()) {
    ui->setupUi(this);
    fixSize();

    // The texts stand on white over the picture; only the copyright line keeps the form colour.
    for (QLabel* label : {ui->StaticText7, ui->StaticText1, ui->CurVersion, ui->StaticText2,
                          ui->StaticText3, ui->StaticText4}) {
        QPalette white = label->palette();
        white.setColor(QPalette::Window, Qt::white);
        label->setPalette(white);
        label->setAutoFillBackground(true);
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

AboutBox::~AboutBox() = default;

void AboutBox::setVersionText(const QString& text) {
    ui->CurVersion->setText(text);
}

QString AboutBox::versionText() const {
    return ui->CurVersion->text();
}

void AboutBox::showEvent(QShowEvent* event) {
    ui->StaticText8->setText(kCopyrightLine);
    ui->StaticText8->adjustSize();  // the line is longer than its design-time text
    PlacedDialog::showEvent(event);
}

}  // namespace quorvel
