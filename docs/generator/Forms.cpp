/*
 * Pulls titles, captions, hints and list items out of Qt Designer's XML and looks them up again.
 * ReadForms() gives each file a FormReader of its own, whose read() streams the XML once and keeps
 * two stacks: elements_ tells whether a tag sits directly in a widget, open_ tells which widget
 * that is. ShownCaption() and AcceleratorLetter() later split a raw caption into its visible text
 * and its Alt letter.
 */
#include "docs/generator/Forms.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace quorvel::docs {

namespace {

// Reads one .ui file. A property belongs to the widget whose element directly holds it.
class FormReader {
public:
    explicit FormReader(const QString& path) : path_(path) {}

    // Good for one call per reader, because form_ and the two stacks are not cleared here.
    Form read() {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read " + path_.toStdString());
        }
        QXmlStreamReader xml(&file);
        form_.fileName = QFileInfo(path_).fileName();
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                startElement(xml);
            } else if (xml.isEndElement()) {
                endElement(xml);
            }
        }
        // atEnd() also turns true on an XML error, so a broken file is noticed only here. A file
        // without a named root widget is refused as well.
        if (xml.hasError() || form_.rootName.isEmpty()) {
            throw std::runtime_error(path_.toStdString() + ": " + xml.errorString().toStdString());
        }
        return form_;
    }

private:
    static constexpr int kRoot = -1;

    void startElement(QXmlStreamReader& xml) {
        const auto name = xml.name();
        // Only the innermost open element counts. A property of a layout is therefore not taken
        // for one of the widget around it, and a layout's <item> is pushed like other elements, so
        // that the widgets inside it are still reached.
        const bool inWidget = !elements_.isEmpty() && elements_.last() == QLatin1String("widget");
        if (name == QLatin1String("widget")) {
            widget(xml);
        } else if (name == QLatin1String("property") && inWidget) {
            property(xml, xml.attributes().value(QLatin1String("name")).toString());
        } else if (name == QLatin1String("item") && inWidget) {
            item(xml);
        } else {
            elements_ << name.toString();
        }
    }

    void widget(QXmlStreamReader& xml) {
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        // With no widget open this is the window itself. The others are remembered by index, not
        // by pointer, because form_.controls may move its elements as it grows.
        if (open_.isEmpty()) {
            form_.rootName = name;
            open_ << kRoot;
        } else {
            form_.controls << FormControl{
                name, xml.attributes().value(QLatin1String("class")).toString(), {}, {}, {}};
            open_ << int(form_.controls.size() - 1);
        }
        elements_ << QStringLiteral("widget");
    }

    void endElement(QXmlStreamReader& xml) {
        // widget() pushes to both stacks, so the end of a widget pops both; other end tags pop
        // elements_ alone.
        if (xml.name() == QLatin1String("widget") && !open_.isEmpty()) {
            open_.removeLast();
        }
        if (!elements_.isEmpty()) {
            elements_.removeLast();
        }
    }

    // open_ cannot be empty here, since startElement() calls this only directly inside a widget.
    void property(QXmlStreamReader& xml, const QString& property) {
        const QString value = stringValue(xml);
        if (open_.last() == kRoot) {
            if (property == QLatin1String("windowTitle")) {
                form_.title = value;
            }
            return;
        }
        FormControl& w = form_.controls[open_.last()];
        if (property == QLatin1String("text") || property == QLatin1String("title")) {
            w.caption = value;
        } else if (property == QLatin1String("toolTip")) {
            w.hint = value;
        }
    }

    // A combo box's <item><property name="text"><string>24</string></property></item>.
    void item(QXmlStreamReader& xml) {
        QString text;
        while (!(xml.isEndElement() && xml.name() == QLatin1String("item")) && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("string")) {
                text = xml.readElementText();
            }
        }
        if (open_.last() != kRoot) {
            form_.controls[open_.last()].items << text;
        }
    }

    // The <string> of a property; other kinds of value give an empty text.
    static QString stringValue(QXmlStreamReader& xml) {
        QString value;
        // Reads through to the property's own end tag. If the main loop saw that tag, endElement()
        // would pop an element that was never pushed.
        while (!(xml.isEndElement() && xml.name() == QLatin1String("property")) && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("string")) {
                value = xml.readElementText();
            }
        }
        return value;
    }

    QString path_;
    Form form_;
    QStringList elements_;  // the open elements other than properties and items
    QList<int> open_;       // the open widgets: kRoot or an index into form_.controls
};

}  // namespace

// The pointer goes into controls, so it holds only while that list is neither changed nor
// destroyed.
const FormControl* Form::control(const QString& name) const {
    for (const FormControl& c : controls) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

QList<Form> ReadForms(const QString& folder) {
    QList<Form> forms;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name)) {
        forms << FormReader(dir.filePath(name)).read();
    }
    if (forms.isEmpty()) {
        throw std::runtime_error("no .ui files in " + folder.toStdString());
    }
    return forms;
}

const Form* FindForm(const QList<Form>& forms, const QString& rootName) {
    for (const Form& f : forms) {
        if (f.rootName == rootName) {
            return &f;
        }
    }
    return nullptr;
}

QString ShownCaption(const QString& caption) {
    QString shown = caption.trimmed();
    // A doubled && stands for a real ampersand and is parked as \x01 while the single marks are
    // removed: "Save && &Close" becomes "Save & Close".
    shown.replace(QLatin1String("&&"), QLatin1String("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

QString AcceleratorLetter(const QString& caption) {
    // In "Save && &Close" the pair is stepped over as a whole and C is found after the next mark.
    // The bound keeps caption[i + 1] in range, so a lone & at the end gives nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                return caption.mid(i + 1, 1).toUpper();
            }
            ++i;
        }
    }
    return {};
}

}  // namespace quorvel::docs
