/*
 * Runs the main bar code window: it prepares the controls, passes input to an EncodingController
 * and steers the dialogs, start-up and close. User clicks and loaded settings reach the controller
 * through the same toggled signals. setDialogs must come before the first activation, because that
 * is when StartForm gives the dialogs their hint time, version text and stored values. The data
 * folder check made there also decides whether closing the window saves anything.
 */
#include "EAN.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <array>
#include <string_view>

#include "About.h"
#include "ButtonPictures.h"
#include "Documents.h"
#include "MessageBoxes.h"
#include "ProfileFile.h"
#include "Settings.h"
#include "graphic.h"
#include "ui_EAN.h"

using quorvel::SymbolKind;

namespace {

constexpr int kHintMilliseconds = 6000;
constexpr std::string_view kHelpFileName = "quorvel.chm";

// The rows are matched to widgets by objectName at run time, so the compiler does not notice when
// a widget is renamed in the form but not here.
struct FontRow {
    const char* objectName;
    int pixels;
    bool bold;
    bool underline;
};

// Text sizes in pixels. Arial stands in for the old bitmap sans face; the window itself uses
// kWindowPixels.
constexpr int kWindowPixels = 11;
constexpr std::array<FontRow, 10> kFonts{{
    {"Label1", 11, true, false},
    {"StaticText5", 11, true, false},
    {"StaticText6", 11, true, false},
    {"StaticText7", 11, true, false},
    {"StaticText8", 11, true, false},
    {"StaticText3", 11, false, true},  // the web address, shown as a link
    {"BarTextInput", 15, false, false},
    {"BooklandPrice", 15, false, false},
    {"BarTextOut", 15, false, false},
    {"BarCodeOut", 37, false, false},  // the preview before the first Make
}};

struct PictureRow {
    const char* objectName;
    const char* picture;
};

constexpr std::array<PictureRow, 9> kPictures{{
    {"MakeButtonClick", "make"},
    {"CopyButtonClick", "copy"},
    {"PrintLabels", "labels"},
    {"PrintButtonClick", "sample"},
    {"BuildGraphic", "export"},
    {"TipoftheDay", "tips"},
    {"SpeedButton1", "about"},
    {"HelpButtonClick", "help"},
    {"SpeedButton3", "controls"},
}};

// A size in pixels does not follow the screen's logical DPI, so the text keeps fitting a window
// whose size is fixed.
QFont arial(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// Accepts null because a dialog may be absent. Below the root, only widgets that already have a
// hint get the time; without it Qt derives the duration from the length of the text.
void applyHintTimeTo(QWidget* root) {
    if (root == nullptr) {
        return;
    }
    root->setToolTipDuration(kHintMilliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            w->setToolTipDuration(kHintMilliseconds);
        }
    }
}

// Treats a composite control as one: PointSize and the widgets within it all count as inside.
// Null, which focusChanged passes when no widget of the program has the focus, is inside nothing.
bool isInside(const QWidget* widget, const QWidget* container) {
    return widget != nullptr && (widget == container || container->isAncestorOf(widget));
}

}  // namespace

// Q_INIT_RESOURCE does not work within a namespace, so this function stands outside the unnamed
// one. It must run before the first picture is loaded.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    initPictures();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The size comes from the form, so this has to follow setupUi.
    setFixedSize(size());
    // Completing "3" to "30" would apply a size the user did not type.
    ui->PointSize->setCompleter(nullptr);
    // Without an entry "40", findText gives -1 and the box starts with nothing selected. A stored
    // point size replaces this one during start-up.
    ui->PointSize->setCurrentIndex(ui->PointSize->findText(QStringLiteral("40")));
    applyFonts();
    applyPictures();

    // The widgets stay owned by this window. They outlive the controller, because encoding_ is
    // destroyed as a member before the QWidget base deletes its children.
    quorvel::EncodingControls controls;
    controls.barTextInput = ui->BarTextInput;
    controls.barTextOut = ui->BarTextOut;
    controls.barCodeOut = ui->BarCodeOut;
    controls.pointSize = ui->PointSize;
    controls.sizeAtoD = {ui->SizeA, ui->SizeB, ui->SizeC, ui->SizeD};
    controls.humanReadable = ui->HumanReadable;
    controls.ean8Button = ui->EAN8button;
    controls.ean13Button = ui->EAN13button;
    controls.priceCode = ui->PriceCode;
    controls.booklandPrice = ui->BooklandPrice;
    controls.prompt = ui->StaticText5;
    controls.priceLabel = ui->StaticText8;
    encoding_ = std::make_unique<quorvel::EncodingController>(controls);

    // Connected last: the handlers use encoding_ unchecked, and the initial values set above must
    // not run them.
    connectHandlers();
    ui->BarTextInput->setFocus();
}

// The focus watch goes first: the controls it looks at are deleted before QObject would
// drop the connection.
TForm1::~TForm1() {
    disconnect(focusWatch_);
}

void TForm1::applyFonts() {
    // The children inherit this font; the rows below then override it for single widgets. Each row
    // has to name a widget that exists in the form.
    setFont(arial(kWindowPixels));
    for (const FontRow& row : kFonts) {
        auto* w = findChild<QWidget*>(QLatin1String(row.objectName));
        QFont font = arial(row.pixels);
        font.setBold(row.bold);
        font.setUnderline(row.underline);
        w->setFont(font);
    }
    QPalette link = ui->StaticText3->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 0xcc));
    ui->StaticText3->setPalette(link);
}

void TForm1::applyPictures() {
    // The lookup goes by QAbstractButton since the table mixes push buttons and tool buttons. The
    // row "make", for example, loads :/pictures/make.svg.
    for (const PictureRow& row : kPictures) {
        auto* button = findChild<QAbstractButton*>(QLatin1String(row.objectName));
        button->setIcon(ButtonPicture(QLatin1String(row.picture)));
    }
    ui->SpeedButton1->setIconSize({20, 20});
    // No picture is rendered at 18 pixels, so Qt scales a larger one down.
    ui->SpeedButton3->setIconSize({18, 18});
}

// Program-made state changes run the click reactions too, so toggled is used, not clicked:
// a radio button reacts when it becomes checked, a check box on every change.
void TForm1::connectHandlers() {
    // Changing a radio group toggles two buttons. Going from EAN-8 to EAN-13 sends false from the
    // first and true from the second, and only the second runs its handler.
    auto whenChecked = [this](QRadioButton* button, void (TForm1::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) {
                (this->*handler)();
            }
        });
    };
    whenChecked(ui->EAN8button, &TForm1::EAN8BC);
    whenChecked(ui->EAN13button, &TForm1::EAN13BC);
    whenChecked(ui->Booklandbutton, &TForm1::BookLandBC);
    for (QRadioButton* size : {ui->SizeA, ui->SizeB, ui->SizeC, ui->SizeD, ui->SizeE}) {
        whenChecked(size, &TForm1::SizeAClick);
    }
    connect(ui->HumanReadable, &QCheckBox::toggled, this, &TForm1::SizeAClick);
    connect(ui->PriceCode, &QCheckBox::toggled, this, &TForm1::PriceCodeClick);
    connect(ui->TipCheckBox, &QCheckBox::toggled, this, &TForm1::TipCheckBoxClick);
    // Runs on every change of the text, typed or picked, whereas the focus watch below runs
    // SizeAClick once the user has left the box. Loading the settings blocks this signal.
    connect(ui->PointSize, &QComboBox::currentTextChanged, this, &TForm1::PointSizeChange);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Leaving PointSize for another control of this window; a dialog or another program
            // taking the focus does not count.
            if (isInside(old, ui->PointSize) && now != nullptr && now->window() == this &&
                !isInside(now, ui->PointSize)) {
                SizeAClick();
            }
        });
    connect(ui->MakeButtonClick, &QPushButton::clicked, this, &TForm1::MakeButtonClickClick);
    connect(ui->TipoftheDay, &QPushButton::clicked, this, &TForm1::TipoftheDayClick);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(ui->BuildGraphic, &QPushButton::clicked, this, [this] {
        // Looked up at the click, since the dialogs are not yet known when the constructor
        // connects this. With no export dialog the click does nothing.
        if (auto* convert = qobject_cast<TConvert*>(dialogs_.convert.data())) {
            convert->BuildGraphicClick(*this);
        }
    });
}

// --- BarCodeSource -------------------------------------------------------------------------

bool TForm1::madeFlag() const {
    // The controller alone holds this state; the window keeps no copy that could fall out of step.
    return encoding_->madeFlag();
}
QString TForm1::barTextOutText() const {
    return ui->BarTextOut->text();
}
QString TForm1::pointSizeText() const {
    return ui->PointSize->currentText();
}
bool TForm1::sizeAChecked() const {
    return ui->SizeA->isChecked();
}
QString TForm1::barFontName() const {
    return encoding_->barFontName();
}
void TForm1::showMessageInPreview(const QString& message) {
    encoding_->showMessageInPreview(message);
}
void TForm1::focusBarTextInput() {
    ui->BarTextInput->setFocus();
}

// --- Handlers ------------------------------------------------------------------------------

void TForm1::MakeButtonClickClick() {
    encoding_->make();
}
void TForm1::EAN8BC() {
    // Also reached when a stored type checks the button at start-up, so the controller is switched
    // just as by a click.
    encoding_->selectSymbolKind(SymbolKind::Ean8);
}
void TForm1::EAN13BC() {
    encoding_->selectSymbolKind(SymbolKind::Ean13);
}
void TForm1::BookLandBC() {
    encoding_->selectSymbolKind(SymbolKind::Bookland);
}
void TForm1::PriceCodeClick() {
    encoding_->priceCodeClick();
}
void TForm1::SizeAClick() {
    encoding_->sizeAClick();
}
void TForm1::PointSizeChange() {
    encoding_->pointSizeChange();
}

void TForm1::TipoftheDayClick() {
    // exec returns only when the dialog has closed, so the focus goes back to the input box
    // afterwards. It does so too when there is no dialog to show.
    showModal(dialogs_.tip);
    focusBarTextInput();
}

void TForm1::SpeedButton1Click() {
    showModal(dialogs_.about);
    focusBarTextInput();
}

// The box's state is stored only at close.
void TForm1::TipCheckBoxClick() {
    focusBarTextInput();
}

void TForm1::showModal(QDialog* dialog) {
    if (dialog != nullptr) {
        dialog->exec();
    }
}

// --- Start-up and close --------------------------------------------------------------------

bool TForm1::event(QEvent* e) {
    // Qt activates the window again whenever a modal dialog closes; the start-up sequence
    // belongs to the first activation only.
    if (e->type() == QEvent::WindowActivate && !startFormDone_) {
        // Qt finishes its own handling of the activation first; the start-up may open message
        // boxes, which run event loops of their own.
        const bool handled = QWidget::event(e);
        StartForm();
        return handled;
    }
    return QWidget::event(e);
}

void TForm1::StartForm() {
    // Set before anything else: closing an error box shown below activates the window again, and
    // that would otherwise start the sequence a second time.
    startFormDone_ = true;
    buildHelpFilePath();
    if (auto* about = qobject_cast<TForm2*>(dialogs_.about.data())) {
        about->setVersionText(QStringLiteral("V") + QLatin1String(kProgramVersion));
    }
    // Comes before the settings are loaded. A stored type whose button is already checked causes
    // no toggle and no handler, so the EAN-8 state has to be in place by itself.
    enterEan8InputState();
    applyHintTime();
    ui->BarTextInput->setToolTip(quorvel::InputHint(SymbolKind::Ean8));
    if (!checkDataFolder()) {
        return;
    }
    const auto numbers = loadSettingsAtStartup();
    if (!numbers) {
        return;
    }
    tipOrReminderAtStartup(*numbers);
}

void TForm1::buildHelpFilePath() {
    // Built once, so a later change of the current directory does not alter the path. From the
    // folder /opt/demo it becomes /opt/demo/quorvel.chm.
    if (!helpFilePath_.isEmpty()) {
        return;
    }
    helpFilePath_ = QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator() +
                    QLatin1String(kHelpFileName.data(), kHelpFileName.size());
}

void TForm1::enterEan8InputState() {
    ui->StaticText5->setText(quorvel::InputPrompt(SymbolKind::Ean8));
    ui->StaticText8->hide();
    ui->BooklandPrice->hide();
    ui->PriceCode->hide();
    focusBarTextInput();
}

void TForm1::applyHintTime() {
    applyHintTimeTo(this);
    for (QDialog* dialog :
         {dialogs_.warningBox.data(), dialogs_.tip.data(), dialogs_.about.data(),
          dialogs_.convert.data(), dialogs_.labels.data(), dialogs_.update.data()}) {
        applyHintTimeTo(dialog);
    }
}

// A missing data folder is reported, and the run goes on without settings, tips or reminder.
bool TForm1::checkDataFolder() {
    const QString folder = quorvel::platform::dataFolder();
    // Remembered for FormClose. It is false until this check has run, so a window closed before
    // its first activation stores nothing.
    dataFolderFound_ = QFileInfo(folder).isDir();
    if (!dataFolderFound_) {
        quorvel::platform::showWarning(
            *this, QStringLiteral("The folder %1 is missing, please re-install this product.")
                       .arg(folder));
    }
    return dataFolderFound_;
}

std::optional<ReminderNumbers> TForm1::loadSettingsAtStartup() {
    try {
        // Loading writes as well: a first run stores the defaults and a later one stores its run
        // count. Those writes come before any control is set, so after a refused one the controls
        // keep their present state.
        return quorvel::LoadSettings(*this);
    } catch (const quorvel::ProfileWriteError& error) {
        quorvel::platform::showError(this, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void TForm1::tipOrReminderAtStartup(const ReminderNumbers& numbers) {
    // Neither the update reminder nor the tip of the day is shown yet.
    Q_UNUSED(numbers);
}

// A refused write is reported, and the window closes all the same: the user asked to quit.
void TForm1::saveSettingsAtClose() {
    try {
        quorvel::SaveSettings(*this);
    } catch (const quorvel::ProfileWriteError& error) {
        quorvel::platform::showError(this, QString::fromUtf8(error.what()));
    }
}

void TForm1::FormClose() {
    // Asks only whether the folder was found, not whether loading succeeded: after a refused write
    // at start-up, saving is still tried here.
    if (dataFolderFound_) {
        saveSettingsAtClose();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Saves before the event is accepted, so an error box appears while the window is still open.
    FormClose();
    event->accept();
}
