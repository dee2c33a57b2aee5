#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The windows as the program's .ui files define them: every control's objectName, class,
// caption and hint, read at build time so the documents quote them exactly.
namespace quorvel::docs {

struct FormControl {
    QString name;       // objectName
    QString className;  // QPushButton, QRadioButton, ...
    QString caption;    // text or group-box title, with its & accelerator mark
    QString hint;       // toolTip
    QStringList items;  // a combo box's list
};

struct Form {
    QString fileName;             // MainWindow.ui
    QString rootName;             // TForm1
    QString title;                // the window's caption
    QList<FormControl> controls;  // every named widget below the root, in file order

    const FormControl* control(const QString& name) const;
};

// Every .ui file of a folder, by file name. Throws std::runtime_error when one cannot be read.
QList<Form> ReadForms(const QString& folder);

const Form* FindForm(const QList<Form>& forms, const QString& rootName);

// A caption as the user sees it: without the & mark, and without the blanks a group-box
// title carries for its frame.
QString ShownCaption(const QString& caption);

// The letter that Alt presses, or nothing.
QString AcceleratorLetter(const QString& caption);

}  // namespace quorvel::docs
