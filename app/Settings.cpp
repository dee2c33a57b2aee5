#include "Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <climits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Clock.h"
#include "Documents.h"
#include "ProfileFile.h"
#include "graphic.h"
#include "labels.h"

namespace quorvel {

namespace {

enum class Kind {
    Text,          // the text of an edit box or of the point-size box, as it stands
    YesNo,         // a check box
    Choice,        // one radio button of a group, named by the stored text
    NumberChoice,  // the same, named by a stored integer
    FileType,      // the export dialog's save-file type, 1 to 4
};

enum class Window { Main, Convert, Labels };

// A stored value and the control it turns on. In every list the last row is the one taken for
// any other stored value, and the one saved when none of the others is on.
struct Option {
    const char* stored;
    const char* control;  // objectName; none for the file types
};

constexpr std::array<Option, 3> kTypes{{
    {"EAN8", "EAN8button"},
    {"EAN13", "EAN13button"},
    {"BOOKLAND", "Booklandbutton"},
}};
constexpr std::array<Option, 5> kHeights{{
    {"A", "SizeA"},
    {"B", "SizeB"},
    {"C", "SizeC"},
    {"D", "SizeD"},
    {"E", "SizeE"},
}};
constexpr std::array<Option, 4> kResolutions{{
    {"1200", "RB1200"},
    {"900", "RB900"},
    {"600", "RB600"},
    {"300", "RB300"},
}};
// In the order of the save-file dialog's type list, which counts from 1.
constexpr std::array<Option, 4> kFileTypes{{
    {"bmp", nullptr},
    {"gif", nullptr},
    {"jpg", nullptr},
    {"png", nullptr},
}};
constexpr std::array<Option, 9> kLabelSizes{{
    {"1", "L1"},
    {"2", "L2"},
    {"3", "L3"},
    {"4", "L4"},
    {"5", "L5"},
    {"6", "L6"},
    {"7", "L7"},
    {"8", "L8"},
    {"9", "L9"},
}};

struct ControlSetting {
    const char* key;
    Kind kind;
    Window window;
    const char* fallback;  // the value when the key is missing, and the first run's value
    const char* control;   // objectName of the edit box or check box
    std::span<const Option> options;
};

// The choices kept in the section Settings, in the order they are read, applied and written.
constexpr std::array<ControlSetting, 11> kControlSettings{{
    {"Type", Kind::Choice, Window::Main, "EAN8", nullptr, kTypes},
    {"FontSize", Kind::Choice, Window::Main, "D", nullptr, kHeights},
    {"PointSize", Kind::Text, Window::Main, "36", "PointSize", {}},
    {"HumanReadable", Kind::YesNo, Window::Main, "1", "HumanReadable", {}},
    {"Data", Kind::Text, Window::Main, "123456", "BarTextInput", {}},
    {"Price", Kind::Text, Window::Main, "90000", "BooklandPrice", {}},
    {"PriceCode", Kind::YesNo, Window::Main, "1", "PriceCode", {}},
    {"Resolution", Kind::Choice, Window::Convert, "600", nullptr, kResolutions},
    {"Format", Kind::FileType, Window::Convert, "gif", nullptr, kFileTypes},
    {"LabelSize", Kind::NumberChoice, Window::Labels, "4", nullptr, kLabelSizes},
    {"LabelExplain", Kind::YesNo, Window::Labels, "1", "ExplainPaste", {}},
}};

constexpr int kCountDefault = 10;
constexpr int kInstDtDefault = 1001;

// The stored counts after which the next Copy shows the clipboard warning again: the second run
// (the first one stored 1) and the eleventh.
constexpr bool clipboardWarningDue(int storedCount) {
    return storedCount == 1 || storedCount == 10;
}

// The section that holds the user's choices.
const QStringView section(u"Settings");

QString name(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The windows the settings are applied to. A dialog that does not exist is left out.
struct Windows {
    QWidget* main;
    TConvert* convert;
    TForm3* labels;

    explicit Windows(TForm1& form)
        : main(&form),
          convert(qobject_cast<TConvert*>(form.dialogs().convert.data())),
          labels(qobject_cast<TForm3*>(form.dialogs().labels.data())) {}

    QWidget* of(Window window) const {
        switch (window) {
            case Window::Main:
                return main;
            case Window::Convert:
                return convert;
            case Window::Labels:
                return labels;
        }
        return nullptr;
    }
};

template <class Control>
Control* control(QWidget* window, const char* objectName) {
    auto* found = window->findChild<Control*>(name(objectName));
    if (found == nullptr) {
        throw std::logic_error(std::string("settings: no control ") + objectName);
    }
    return found;
}

QString text(QWidget* window, const char* objectName) {
    auto* widget = control<QWidget>(window, objectName);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return control<QLineEdit>(window, objectName)->text();
}

// Not a user edit: the change reactions of the box must not run.
void setText(QWidget* window, const char* objectName, const QString& value) {
    auto* widget = control<QWidget>(window, objectName);
    const QSignalBlocker quiet(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(value);
    } else {
        control<QLineEdit>(window, objectName)->setText(value);
    }
}

qsizetype optionIndex(const ControlSetting& setting, const QString& stored) {
    for (qsizetype i = 0; i + 1 < qsizetype(setting.options.size()); ++i) {
        if (stored == name(setting.options[std::size_t(i)].stored)) {
            return i;
        }
    }
    return qsizetype(setting.options.size()) - 1;
}

// The main window's click reactions run on the state change itself, so setting a state that is
// already there runs nothing, and a change runs the reaction as a click would.
void select(QWidget* window, const ControlSetting& setting, qsizetype index) {
    if (setting.kind == Kind::FileType) {
        static_cast<TConvert*>(window)->setFilterIndex(int(index) + 1);
        return;
    }
    control<QRadioButton>(window, setting.options[std::size_t(index)].control)->setChecked(true);
}

qsizetype selected(QWidget* window, const ControlSetting& setting) {
    const qsizetype last = qsizetype(setting.options.size()) - 1;
    if (setting.kind == Kind::FileType) {
        const int index = static_cast<TConvert*>(window)->filterIndex() - 1;
        return index >= 0 && index < last ? index : last;
    }
    for (qsizetype i = 0; i < last; ++i) {
        if (control<QRadioButton>(window, setting.options[std::size_t(i)].control)->isChecked()) {
            return i;
        }
    }
    return last;
}

void apply(const ProfileFile& file, QWidget* window, const ControlSetting& setting) {
    const QString key = name(setting.key);
    const QString fallback = name(setting.fallback);
    switch (setting.kind) {
        case Kind::Text:
            setText(window, setting.control, file.readString(section, key, fallback));
            break;
        case Kind::YesNo:
            control<QCheckBox>(window, setting.control)
                ->setChecked(
                    file.readBool(section, key, std::string_view(setting.fallback) == "1"));
            break;
        case Kind::Choice:
        case Kind::FileType:
            select(window, setting, optionIndex(setting, file.readString(section, key, fallback)));
            break;
        case Kind::NumberChoice: {
            const int stored = file.readInteger(section, key, fallback.toInt());
            select(window, setting, optionIndex(setting, QString::number(stored)));
            break;
        }
    }
}

void save(ProfileFile& file, QWidget* window, const ControlSetting& setting) {
    const QString key = name(setting.key);
    switch (setting.kind) {
        case Kind::Text:
            file.writeString(section, key, text(window, setting.control));
            break;
        case Kind::YesNo:
            file.writeBool(section, key, control<QCheckBox>(window, setting.control)->isChecked());
            break;
        case Kind::Choice:
        case Kind::FileType:
        case Kind::NumberChoice:
            file.writeString(section, key,
                             name(setting.options[std::size_t(selected(window, setting))].stored));
            break;
    }
}

// With HintsOff no control of the program shows its hint for the rest of the run.
class HintsOff final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

void switchHintsOff(QWidget& mainWindow) {
    // Owned by the main window, so the filter goes when the window goes.
    qApp->installEventFilter(new HintsOff(&mainWindow));
}

ProfileFile openSettingsFile() {
    return ProfileFile(settingsFilePath(platform::dataFolder()));
}

// Count and InstDt: the run count with its clipboard-warning rule, and the reminder's numbers.
ReminderNumbers countRun(ProfileFile& file, TForm1& form) {
    const int count = file.readInteger(section, u"Count", kCountDefault);
    if (clipboardWarningDue(count)) {
        form.setClipboardWarningDone(false);
    }
    // The largest count stays where it is rather than wrapping round to a negative one.
    const int next = count < INT_MAX ? count + 1 : count;
    file.writeInteger(section, u"Count", next);
    if (next == 1) {
        file.writeInteger(section, u"InstDt", platform::currentMonthStamp());
        return {};
    }
    const int today = platform::currentMonthStamp();
    return {today, file.readInteger(section, u"InstDt", kInstDtDefault)};
}

}  // namespace

ReminderNumbers LoadSettings(TForm1& form) {
    ProfileFile file = openSettingsFile();
    if (!file.sectionExists(section)) {
        InitSettings(file, form, platform::currentMonthStamp());
        return {};
    }
    const ReminderNumbers numbers = countRun(file, form);
    if (file.readBool(section, u"HintsOff", false)) {
        switchHintsOff(form);
    }
    form.move(file.readInteger(section, u"Left", 0), file.readInteger(section, u"Top", 0));
    const Windows windows(form);
    for (const ControlSetting& setting : kControlSettings) {
        if (QWidget* window = windows.of(setting.window)) {
            apply(file, window, setting);
        }
    }
    return numbers;
}

void InitSettings(ProfileFile& file, const QWidget& mainWindow, int monthStamp) {
    file.writeInteger(section, u"Count", 1);
    file.writeInteger(section, u"Left", mainWindow.pos().x());
    file.writeInteger(section, u"Top", mainWindow.pos().y());
    for (const ControlSetting& setting : kControlSettings) {
        file.writeString(section, name(setting.key), name(setting.fallback));
    }
    file.writeInteger(section, u"InstDt", monthStamp);
}

void SaveSettings(TForm1& form) {
    ProfileFile file = openSettingsFile();
    file.writeBool(u"TipoftheDay", u"Enabled",
                   control<QCheckBox>(&form, "TipCheckBox")->isChecked());
    file.writeInteger(section, u"Left", form.pos().x());
    file.writeInteger(section, u"Top", form.pos().y());
    const Windows windows(form);
    for (const ControlSetting& setting : kControlSettings) {
        if (QWidget* window = windows.of(setting.window)) {
            save(file, window, setting);
        }
    }
}

}  // namespace quorvel
