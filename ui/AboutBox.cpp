/*
 * Fills and runs a modal dialog whose widgets come into being when the form is built, not in the
 * constructor. Until then the version text waits in a string, which building the form copies into
 * its label. A left-button release on that label is caught by an event filter and becomes an
 * update check, which first hands the focus back through the source given at opening.
 */
#include "ui/AboutBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "core/Maker.h"
#include "core/Version.h"
#include "platform/Shell.h"
#include "ui/BarCodeSource.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_AboutBox.h"

namespace quorvel {

AboutBox::AboutBox(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::AboutBox>()) {}

void AboutBox::buildForm() {
    ui->setupUi(this);
    fixSize();
    ui->Image1->setPixmap(DialogPicture(QStringLiteral("aboutbox")));
    // With no text stored yet, the label keeps what the form design gave it.
    if (!versionText_.isEmpty()) {
        ui->CurVersion->setText(versionText_);
    }
    ui->BitBtn2->setIcon(ButtonPicture(QStringLiteral("pdf")));
    ui->BitBtn1->setIcon(ButtonPicture(QStringLiteral("cross")));
    ui->StaticText1->setText(QString::fromUtf8(maker::kCompany));
    ui->StaticText2->setText(QString::fromUtf8(maker::kStreet));
    ui->StaticText3->setText(QString::fromStdString(maker::TownLine()));
    ui->StaticText4->setText(QStringLiteral("Phone: ") + QString::fromUtf8(maker::kPhone));

    // The texts stand on white over the picture; only the copyright line keeps the form colour.
    for (QLabel* label : {ui->StaticText7, ui->StaticText1, ui->CurVersion, ui->StaticText2,
                          ui->StaticText3, ui->StaticText4}) {
        QPalette white = label->palette();
        white.setColor(QPalette::Window, Qt::white);
        label->setPalette(white);
        // A label does not fill its own background by default, so without this the white would not
        // show.
        label->setAutoFillBackground(true);
    }
    ui->CurVersion->setCursor(Qt::PointingHandCursor);
    // A plain label has no clicked signal, so its mouse events are watched through eventFilter().
    ui->CurVersion->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &AboutBox::openManual);
}

AboutBox::~AboutBox() = default;

void AboutBox::openFor(BarCodeSource& source) {
    // Borrowed, and kept after exec() returns, so the source must outlive any later
    // checkForUpdate().
    source_ = &source;
    exec();
}

// Start-up sets the text; the form need not be made for it before the box first opens.
void AboutBox::setVersionText(const QString& text) {
    versionText_ = text;
    if (formBuilt()) {
        ui->CurVersion->setText(text);
    }
}

QString AboutBox::versionText() const {
    // A stored text answers without building the form; with none stored, the form is needed for
    // the label's design-time text.
    if (!formBuilt() && !versionText_.isEmpty()) {
        return versionText_;
    }
    ensureForm();
    return ui->CurVersion->text();
}

void AboutBox::checkForUpdate() {
    if (source_ != nullptr) {
        source_->focusBarTextInput();
    }
    platform::ShellOpen({QString::fromStdString(maker::UpdateCheckPage()), QStringLiteral("open")});
}

// Looked up in the current folder at the moment of the click.
void AboutBox::openManual() {
    platform::ShellOpen({QStringLiteral("EANs.pdf")});
}

void AboutBox::showEvent(QShowEvent* event) {
    ui->StaticText8->setText(QString::fromUtf8(maker::kCopyright));
    ui->StaticText8->adjustSize();  // the line is longer than its design-time text
    // Runs at each showing and replaces whatever version text was set before.
    setVersionText(QStringLiteral("V") + QString::fromUtf8(kProgramVersion));
    PlacedDialog::showEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->CurVersion && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        checkForUpdate();
        // Ends the event here, so the label itself does not see the release.
        return true;
    }
    return PlacedDialog::eventFilter(watched, event);
}

}  // namespace quorvel
