#include "ui/LabelDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "settings/StoredChoices.h"
#include "ui/BarCodeSource.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui_LabelDialog.h"

namespace quorvel {

namespace {

constexpr int kCustom = 9;

// The template of each label size, L1 to L8 and Custom; the installation puts the first eight
// in the data folder, the user makes the last.
constexpr std::array<const char*, kCustom> kTemplates{
    "vf167.rtf", "vf570.rtf", "vf060.rtf", "vf161.rtf",  "vf162.rtf",
    "vf197.rtf", "vf163.rtf", "vf164.rtf", "custom.rtf",
};

constexpr auto kNotMadeMessage = "Make a bar code before printing labels";
constexpr auto kMissingTemplate =
    "The label template %1 is missing from the folder\n%2\nPlease re-install this product.";
constexpr auto kNoCustomTemplate =
    "You have not yet defined a custom template. Make your\nown label template, name the file "
    "custom.rtf, and place\nthis file in the:\n%1 folder.";
constexpr auto kPasteExplanation =
    "To add your bar code to a label, place\nthe cursor in any label on the form,\nthen on the "
    "menu bar click on Edit, Paste\nor just enter a Ctrl-V.";

}  // namespace

LabelDialog::LabelDialog(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::LabelDialog>()) {}

void LabelDialog::buildForm() {
    ui->setupUi(this);
    fixSize();
    ui->ExitLabels->setIcon(ButtonPicture(QStringLiteral("back")));
    ui->PrintLabels->setIcon(ButtonPicture(QStringLiteral("printer")));
    connect(ui->ExitLabels, &QPushButton::clicked, this, &LabelDialog::returnToMain);
    connect(ui->PrintLabels, &QPushButton::clicked, this, &LabelDialog::printLabels);
    if (pendingChoices_) {
        applyToForm(*pendingChoices_);
        pendingChoices_.reset();
    }
}

LabelDialog::~LabelDialog() = default;

std::array<QRadioButton*, 9> LabelDialog::labelButtons() const {
    ensureForm();
    return {ui->L1, ui->L2, ui->L3, ui->L4, ui->L5, ui->L6, ui->L7, ui->L8, ui->L9};
}

int LabelDialog::labelSize() const {
    const auto buttons = labelButtons();
    for (int size = 1; size < kCustom; ++size) {
        if (buttons[std::size_t(size - 1)]->isChecked()) {
            return size;
        }
    }
    return kCustom;
}

QString LabelDialog::templateName() const {
    return QString::fromLatin1(kTemplates[std::size_t(labelSize() - 1)]);
}

void LabelDialog::openFor(BarCodeSource& source) {
    if (!source.madeFlag()) {
        source.showMessageInPreview(QString::fromLatin1(kNotMadeMessage));
        return;
    }
    source_ = &source;
    exec();
}

void LabelDialog::printLabels() {
    ensureForm();
    if (source_ == nullptr) {
        return;
    }
    // The clipboard gets the bar code even when the template then turns out to be missing.
    source_->copyPreview();
    source_->focusBarTextInput();
    const QString dataFolder = platform::DataFolder();
    const QString folder = dataFolder.chopped(1);  // without its trailing separator
    const QString name = templateName();
    if (templateFound(dataFolder + name, folder)) {
        if (ui->ExplainPaste->isChecked()) {
            platform::ShowWarningOver(*this, source_->mainWindow(),
                                      QString::fromLatin1(kPasteExplanation));
        }
        platform::ShellOpen({name, QStringLiteral("open"), folder});
    }
    accept();
}

bool LabelDialog::templateFound(const QString& path, const QString& folder) {
    if (QFileInfo(path).isFile()) {
        return true;
    }
    const QString message = labelSize() == kCustom
                                ? QString::fromLatin1(kNoCustomTemplate).arg(folder)
                                : QString::fromLatin1(kMissingTemplate).arg(templateName(), folder);
    platform::ShowWarningOver(*this, source_->mainWindow(), message);
    return false;
}

void LabelDialog::returnToMain() {
    if (source_ != nullptr) {
        source_->focusBarTextInput();
    }
    reject();
}

// As the export dialog: kept until the form is made.
void LabelDialog::applyChoices(const StoredChoices& choices) {
    if (!formBuilt()) {
        pendingChoices_ = choices;
        return;
    }
    applyToForm(choices);
}

void LabelDialog::applyToForm(const StoredChoices& choices) {
    const int size =
        choices.labelSize >= 1 && choices.labelSize < kCustom ? choices.labelSize : kCustom;
    labelButtons()[std::size_t(size - 1)]->setChecked(true);
    ui->ExplainPaste->setChecked(choices.labelExplain);
}

void LabelDialog::collectChoices(StoredChoices& choices) const {
    ensureForm();
    choices.labelSize = labelSize();
    choices.labelExplain = ui->ExplainPaste->isChecked();
}

}  // namespace quorvel
