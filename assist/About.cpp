#include "About.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui_About.h"

static void initAssistResources() {
    Q_INIT_RESOURCE(assist);
}

TForm2::TForm2(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TForm2>()) {
    initAssistResources();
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

TForm2::~TForm2() = default;

void TForm2::setVersionText(const QString& text) {
    ui->CurVersion->setText(text);
}

QString TForm2::versionText() const {
    return ui->CurVersion->text();
}

void TForm2::showEvent(QShowEvent* event) {
    ui->StaticText8->setText(kCopyrightLine);
    ui->StaticText8->adjustSize();  // the line is longer than its design-time text
    PlacedDialog::showEvent(event);
}
