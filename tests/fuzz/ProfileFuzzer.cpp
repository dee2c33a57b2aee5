// The settings file on arbitrary contents and arbitrary sequences of reads and writes.
//
// The input is the file's bytes, then optionally the line "#ops" and a script of operations;
// without it the file's own bytes are read as the script too. An empty file part means no
// file at all. Each operation is one byte (write text, write an integer, write yes/no, read),
// a section and a key (each one byte choosing among the program's own names and the names the
// file holds), and for text a value of arbitrary bytes.
//
// After each write: the written key reads back (without blanks around it, cut at 2047
// characters), every other key and section the file holds reads as before, and every other
// line keeps its exact bytes: the write replaced one line, or added the key (and its section
// header) and nothing else. The file always stays readable.
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileFile.h"

namespace {

using quorvel::ProfileFile;

// Prints the detail with every byte outside printable ASCII as \xHH, line breaks kept.
[[noreturn]] void Broken(const char* what, const QString& detail = {}) {
    std::string shown;
    for (const char c : detail.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || (byte >= 0x20 && byte < 0x7F)) {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        }
    }
    std::fprintf(stderr, "settings file property broken: %s\n%s\n", what, shown.c_str());
    std::abort();
}

void Require(bool condition, const char* what, const QString& detail = {}) {
    if (!condition)
        Broken(what, detail);
}

// A scratch file in memory, one per fuzzing process, removed when the run ends.
const QString& ScratchPath() {
    static const QString folder =
        QStringLiteral("/dev/shm/quorvel-fuzz-profile-%1").arg(qint64(getpid()));
    static const QString path = [] {
        QDir().mkpath(folder);
        std::atexit([] { QDir(folder).removeRecursively(); });
        return folder + QStringLiteral("/quorveltips.ini");
    }();
    return path;
}

QByteArray Contents() {
    QFile file(ScratchPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct RawLine {
    QByteArray text;
    QByteArray ending;
    bool operator==(const RawLine&) const = default;
};

std::vector<RawLine> Lines(const QByteArray& bytes) {
    std::vector<RawLine> lines;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', from);
        if (lf < 0) {
            lines.push_back({bytes.mid(from), {}});
            break;
        }
        const bool crlf = lf > from && bytes[lf - 1] == '\r';
        lines.push_back({bytes.mid(from, lf - from - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        from = lf + 1;
    }
    return lines;
}

// Blanks, as the profile rules drop them around names and values.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

QString WithoutBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString Decoded(const QByteArray& line) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(line);
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file as the format's rules read it, written here apart from the class: its sections in
// order, each with its keys in order and their values without blanks around them.
struct Model {
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> keys;
    };
    std::vector<Section> sections;

    const Section* find(const QString& name) const {
        for (const Section& section : sections) {
            if (Same(section.name, name))
                return &section;
        }
        return nullptr;
    }
    // Only the first section of a name counts, and in it only the first key of a name.
    std::optional<QString> read(const QString& section, const QString& key) const;
    bool exists(const QString& section) const {
        const Section* found = find(section);
        return found != nullptr && !found->keys.empty();
    }
};

Model ModelOf(const QByteArray& bytes) {
    Model model;
    for (const RawLine& raw : Lines(bytes)) {
        const QString line = WithoutBlanks(Decoded(raw.text));
        if (line.startsWith(u'[')) {
            // A bracket without its closing one makes no header and no key either.
            const qsizetype close = line.indexOf(u']');
            if (close > 0)
                model.sections.push_back({WithoutBlanks(line.mid(1, close - 1)), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString key = WithoutBlanks(line.left(equals));
        if (!model.sections.empty() && equals > 0 && !line.startsWith(u';') && !key.isEmpty())
            model.sections.back().keys.emplace_back(key, WithoutBlanks(line.mid(equals + 1)));
    }
    return model;
}

constexpr std::array<const char16_t*, 5> kSections{u"Settings", u"TipoftheDay", u"Tips",
                                                   u"SETTINGS", u"New section"};
constexpr std::array<const char16_t*, 7> kKeys{u"Count", u"Data", u"Price",   u"Enabled",
                                               u"0",     u"data", u"Position"};

QString Escaped(QString value) {
    value.replace(u'\r', u'\u240D');
    value.replace(u'\n', u'\u240A');
    return value;
}

// What reading a stored value gives: the stored line-break symbols as line breaks, cut at 2047
// characters but never inside a character.
QString AsRead(QString read) {
    read.replace(u'\u240D', u'\r');
    read.replace(u'\u240A', u'\n');
    if (read.size() > ProfileFile::MaxValueLength) {
        read.truncate(ProfileFile::MaxValueLength);
        if (read.back().isHighSurrogate())
            read.chop(1);
    }
    return read;
}

// What reading a written value gives: the value without the blanks around it, as stored.
QString ReadsBackAs(const QString& value) {
    return AsRead(WithoutBlanks(Escaped(value)));
}

std::optional<QString> Model::read(const QString& section, const QString& key) const {
    const Section* found = find(section);
    if (found == nullptr)
        return std::nullopt;
    for (const auto& [name, value] : found->keys) {
        if (Same(name, key))
            return AsRead(value);
    }
    return std::nullopt;
}

// The write changed one key line, or added one (after a blank line and a header when its
// section was new), or left the file as it was; a last line without a line break may have
// gained one.
void CheckLines(const QByteArray& before, const QByteArray& after, const QString& section,
                const QString& key, const QString& value) {
    if (before == after)
        return;  // the key line held this very text already; the read-back shows it
    const std::vector<RawLine> a = Lines(before);
    const std::vector<RawLine> b = Lines(after);
    // The old last line, when it had no line break, may have gained one before added lines.
    const auto sameStart = [&](std::size_t i) {
        const QByteArray now = b[i].text + b[i].ending;
        const QByteArray added = now.mid(a[i].text.size());
        const bool gainedBreak = i + 1 == a.size() && a[i].ending.isEmpty() && i + 1 < b.size() &&
                                 now.startsWith(a[i].text) && (added == "\n" || added == "\r\n");
        return a[i] == b[i] || gainedBreak;
    };
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && sameStart(same))
        ++same;
    std::size_t tail = 0;
    while (tail < a.size() - same && tail < b.size() - same &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t removed = a.size() - same - tail;
    const std::size_t added = b.size() - same - tail;
    const QString detail =
        QString::fromUtf8(before) + QStringLiteral("\n----\n") + QString::fromUtf8(after);
    Require(removed <= 1 && added >= 1 && added <= 3, "a write touches one line", detail);
    Require(removed == 0 || added == 1, "a replacement is one line for one", detail);
    const QString keyLine = QString::fromUtf8(b[same + added - 1].text);
    const qsizetype equals = keyLine.indexOf(u'=');
    Require(equals > 0 && Same(WithoutBlanks(keyLine.left(equals)), key) &&
                keyLine.mid(equals + 1) == Escaped(value),
            "the new line is the key and its value", detail);
    if (added >= 2) {
        Require(b[same + added - 2].text == (u'[' + section + u']').toUtf8(),
                "a new section's header", detail);
    }
    if (added == 3)
        Require(WithoutBlanks(QString::fromUtf8(b[same].text)).isEmpty(), "a blank line", detail);
}

class Script {
public:
    Script(std::string_view bytes, const Model& model) : bytes_(bytes) {
        for (const Model::Section& section : model.sections) {
            sections_.push_back(section.name);
            for (const auto& key : section.keys)
                keys_.push_back(key.first);
        }
    }

    bool done() const { return at_ >= bytes_.size() || steps_ >= 8; }

    void step() {
        ++steps_;
        const unsigned op = next() % 4;
        const QString section = sectionName(next());
        const QString key = keyName(next());
        ProfileFile file(ScratchPath());
        switch (op) {
            case 0:
                writeText(file, section, key);
                return;
            case 1: {
                std::uint32_t bits = 0;
                for (int i = 0; i < 4; ++i)
                    bits = bits << 8 | next();
                const int value = static_cast<int>(bits);
                file.writeInteger(section, key, value);
                Require(file.readInteger(section, key, ~value) == value, "an integer reads back",
                        section + u'/' + key + u'\n' + QString::fromUtf8(Contents()));
                return;
            }
            case 2: {
                const bool value = next() % 2 == 1;
                file.writeBool(section, key, value);
                Require(file.readBool(section, key, !value) == value, "yes/no reads back",
                        section + u'/' + key + u'\n' + QString::fromUtf8(Contents()));
                return;
            }
            default:
                (void)file.readString(section, key, {});
                (void)file.readInteger(section, key, 0);
                (void)file.sectionExists(section);
        }
    }

private:
    std::string_view bytes_;
    std::vector<QString> sections_;  // the names the file held at the start
    std::vector<QString> keys_;
    std::size_t at_ = 0;
    int steps_ = 0;

    unsigned next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }

    QString sectionName(unsigned choice) const {
        if (choice < kSections.size() || sections_.empty())
            return QString::fromUtf16(kSections[choice % kSections.size()]);
        return sections_[choice % sections_.size()];
    }
    QString keyName(unsigned choice) const {
        if (choice < kKeys.size() || keys_.empty())
            return QString::fromUtf16(kKeys[choice % kKeys.size()]);
        return keys_[choice % keys_.size()];
    }

    // A value of up to 255 bytes, or with length byte 255 a long one that reaches past the
    // 2047-character limit.
    QString value() {
        std::size_t length = next();
        if (length == 255)
            length = 2000 + next();
        const std::string_view from = bytes_.substr(std::min(at_, bytes_.size()));
        std::string text;
        while (text.size() < length && !from.empty())
            text += from.substr(0, length - text.size());
        at_ += std::min(length, from.size());
        return QString::fromStdString(text);
    }

    void writeText(ProfileFile& file, const QString& section, const QString& key) {
        const QString text = value();
        const QByteArray before = Contents();
        file.writeString(section, key, text);
        const QByteArray after = Contents();
        CheckLines(before, after, section, key, text);

        const QString read = file.readString(section, key, QStringLiteral("\x01missing"));
        Require(read == ReadsBackAs(text), "a written key reads back", read);
        Require(read.isValidUtf16(), "a value reads back as whole characters", read);
        Require(file.sectionExists(section), "the written section is there");
        const Model was = ModelOf(before);
        const Model is = ModelOf(after);
        Require(is.read(section, key) == read, "the class reads the written key as the rules do",
                read);
        for (const Model::Section& s : was.sections) {
            if (!Same(s.name, section))
                Require(is.exists(s.name) == was.exists(s.name), "another section stayed as it was",
                        s.name);
            for (const auto& [k, v] : s.keys) {
                if (!(Same(s.name, section) && Same(k, key)))
                    Require(is.read(s.name, k) == was.read(s.name, k), "another key kept its value",
                            s.name + u'/' + k);
            }
        }
        // One of the file's keys read through the class, against the rules.
        if (!keys_.empty() && !sections_.empty()) {
            const QString& s = sections_[next() % sections_.size()];
            const QString& k = keys_[next() % keys_.size()];
            Require(std::optional(file.readString(s, k, QStringLiteral("\x01missing"))) ==
                        is.read(s, k).value_or(QStringLiteral("\x01missing")),
                    "the class reads a key as the rules do", s + u'/' + k);
            Require(file.sectionExists(s) == is.exists(s),
                    "the class sees a section as the rules do", s);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kOps = "\n#ops\n";
    const std::size_t marker = input.find(kOps);
    const std::string_view contents = input.substr(0, marker);
    const std::string_view script =
        marker == std::string_view::npos ? input : input.substr(marker + kOps.size());

    QFile::remove(ScratchPath());
    if (!contents.empty()) {
        QFile file(ScratchPath());
        Require(file.open(QIODevice::WriteOnly), "the scratch file opens");
        file.write(contents.data(), static_cast<qint64>(contents.size()));
    }
    Script run(script, ModelOf(QByteArray(contents.data(), qsizetype(contents.size()))));
    while (!run.done())
        run.step();

    // Whatever happened, the file reads.
    const ProfileFile file(ScratchPath());
    for (const Model::Section& section : ModelOf(Contents()).sections)
        (void)file.sectionExists(section.name);
    return 0;
}
