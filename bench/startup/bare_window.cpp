// The yardstick of the start-up benchmark: a plain Qt Widgets window with about thirty controls,
// built by the same toolchain, doing nothing else. With --dialog it also opens a modal dialog of
// a few controls (titled "Bare dialog") from its event loop's first turn: the floor for a
// program that shows a dialog as it starts.
// Usage: bare-window [--dialog]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(QStringLiteral("Group %1").arg(i + 1));
        auto* column = new QVBoxLayout(box);
        for (int j = 0; j < 3; ++j) {
            column->addWidget(new QRadioButton(QStringLiteral("Choice %1").arg(j + 1)));
        }
        grid->addWidget(box, 0, i);
    }
    auto* sizes = new QComboBox;
    sizes->setEditable(true);
    sizes->addItems({"24", "36", "40", "48"});
    grid->addWidget(sizes, 1, 0);
    grid->addWidget(new QCheckBox(QStringLiteral("First option")), 1, 1);
    grid->addWidget(new QCheckBox(QStringLiteral("Second option")), 1, 2);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(i + 1)), 2 + i, 0);
        grid->addWidget(new QLineEdit, 2 + i, 1, 1, 2);
    }
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i + 1)), 5 + i / 3, i % 3);
    }
    grid->addWidget(new QTextEdit, 7, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("www.example.org")), 8, 1);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--dialog") == 0) {
        QTimer::singleShot(0, &window, [&window] {
            QDialog dialog(&window);
            dialog.setWindowTitle(QStringLiteral("Bare dialog"));
            auto* column = new QVBoxLayout(&dialog);
            column->addWidget(new QLabel(QStringLiteral("Did you know...")));
            column->addWidget(new QTextEdit(QStringLiteral("A few lines of text.")));
            auto* buttons = new QHBoxLayout;
            buttons->addWidget(new QCheckBox(QStringLiteral("Show at start")));
            for (int i = 0; i < 3; ++i) {
                buttons->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i + 1)));
            }
            column->addLayout(buttons);
            dialog.exec();
        });
    }
    return QApplication::exec();
}
