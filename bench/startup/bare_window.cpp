// The yardstick of the start-up benchmark: a plain Qt Widgets window with about thirty controls,
// built by the same toolchain, doing nothing else.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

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
    return QApplication::exec();
}
