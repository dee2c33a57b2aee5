#include "settings/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

ProfileWriteError::ProfileWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1")
                             .arg(QDir::toNativeSeparators(path))
                             .toStdString()),
      path_(path) {}

namespace {

// A line break inside a value would end its line and could start a forged key or section (Data
// and Price hold what the user typed). So every CR and LF of a value is written as the visible
// symbol U+240D or U+240A, and those symbols read back as CR and LF.
constexpr char16_t CarriageReturnSymbol = u'\u240D';
constexpr char16_t LineFeedSymbol = u'\u240A';

QString EscapeValue(QString value) {
    value.replace(u'\r', CarriageReturnSymbol);
    value.replace(u'\n', LineFeedSymbol);
    return value;
}

QString UnescapeValue(QString value) {
    value.replace(CarriageReturnSymbol, u'\r');
    value.replace(LineFeedSymbol, u'\n');
    return value;
}

// Lines are kept as bytes so that a write leaves every other line exactly as it was, whatever its
// encoding. For reading, a line is UTF-8 when it decodes cleanly and Latin-1 otherwise.
QString DecodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

struct ParsedLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;
    QString value;
};

// The blanks dropped around names and values: ASCII white space. Other spaces (no-break,
// ideographic) are part of what the user typed and stay.
bool IsBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView WithoutBlanks(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front())) {
        text = text.mid(1);
    }
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

ParsedLine ParseLine(const QByteArray& bytes) {
    const QString decoded = DecodeLine(bytes);
    const QStringView text = WithoutBlanks(decoded);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            return {
                ParsedLine::Kind::Section, WithoutBlanks(text.mid(1, close - 1)).toString(), {}};
        }
        return {};
    }
    const qsizetype equals = text.indexOf(u'=');
    if (text.startsWith(u';') || equals < 0) {
        return {};
    }
    const QStringView name = WithoutBlanks(text.left(equals));
    if (name.isEmpty()) {
        return {};
    }
    return {ParsedLine::Kind::Key, name.toString(), WithoutBlanks(text.mid(equals + 1)).toString()};
}

// A line as read, and what it holds; each line is parsed once per reading of the file.
struct Line {
    QByteArray text;    // without its line break
    QByteArray ending;  // "\r\n", "\n", or empty for a last line without one
    ParsedLine parsed = ParseLine(text);
};

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The largest file read: far more than the program ever writes (its tips, and three typed
// values of at most 32,767 characters each), and little enough that reading the whole file for
// every key stays quick.
constexpr qint64 kMostBytes = 4 << 20;

// The lines of a section: those after its header up to the next section header.
struct SectionRange {
    qsizetype header;
    qsizetype end;
};

class Document {
public:
    // False when the file exists but cannot be read: writing it then would lose its content.
    bool readable = true;

    static Document load(const QString& path) {
        Document doc;
        const QFileInfo info(path);
        if (!info.exists()) {
            return doc;
        }
        // Only a regular file of a sensible size is read. A folder or a device (a link to
        // /dev/zero) is no settings file and may never end, and a huge file would be read whole
        // for every key; each counts as unreadable, so it is never replaced either.
        if (!info.isFile() || info.size() > kMostBytes) {
            doc.readable = false;
            return doc;
        }
        QFile file(path);
        // Read whole at once: the device's own buffer would only be one more copy.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            doc.readable = false;
            return doc;
        }
        const QByteArray all = file.readAll();
        if (all.size() > kMostBytes) {  // it grew after the look at its size
            doc.readable = false;
            return doc;
        }
        doc.split(all);
        return doc;
    }

    std::optional<SectionRange> section(QStringView name) const {
        for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
            const ParsedLine& parsed = lines_[i].parsed;
            if (parsed.kind == ParsedLine::Kind::Section && SameName(parsed.name, name)) {
                return SectionRange{i, nextSectionFrom(i + 1)};
            }
        }
        return std::nullopt;
    }

    // The line of the first key of that name in the section, with its parsed content.
    std::optional<std::pair<qsizetype, ParsedLine>> key(SectionRange range,
                                                        QStringView name) const {
        for (qsizetype i = range.header + 1; i < range.end; ++i) {
            const ParsedLine& parsed = lines_[i].parsed;
            if (parsed.kind == ParsedLine::Kind::Key && SameName(parsed.name, name)) {
                return std::pair{i, parsed};
            }
        }
        return std::nullopt;
    }

    bool holdsKey(SectionRange range) const {
        for (qsizetype i = range.header + 1; i < range.end; ++i) {
            if (lines_[i].parsed.kind == ParsedLine::Kind::Key) {
                return true;
            }
        }
        return false;
    }

    void replaceLine(qsizetype at, const QString& text) {
        lines_[at].text = text.toUtf8();
        lines_[at].parsed = ParseLine(lines_[at].text);
    }

    // A new key goes after the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    void addKey(SectionRange range, const QString& text) {
        qsizetype at = range.end;
        while (at > range.header + 1 && lines_[at - 1].text.trimmed().isEmpty()) {
            --at;
        }
        insertLine(at, text);
    }

    void addSection(const QString& header, const QString& keyText) {
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) {
            insertLine(qsizetype(lines_.size()), {});
        }
        insertLine(qsizetype(lines_.size()), header);
        insertLine(qsizetype(lines_.size()), keyText);
    }

    QByteArray bytes() const {
        QByteArray all;
        for (const Line& line : lines_) {
            all += line.text + line.ending;
        }
        return all;
    }

private:
    std::vector<Line> lines_;

    void split(const QByteArray& all) {
        lines_.reserve(std::size_t(all.count('\n')) + 1);
        qsizetype start = 0;
        while (start < all.size()) {
            const qsizetype newline = all.indexOf('\n', start);
            if (newline < 0) {
                lines_.push_back({all.mid(start), {}});
                break;
            }
            const bool crlf = newline > start && all[newline - 1] == '\r';
            const qsizetype textEnd = crlf ? newline - 1 : newline;
            lines_.push_back({all.mid(start, textEnd - start), crlf ? "\r\n" : "\n"});
            start = newline + 1;
        }
    }

    qsizetype nextSectionFrom(qsizetype from) const {
        for (qsizetype i = from; i < qsizetype(lines_.size()); ++i) {
            if (lines_[i].parsed.kind == ParsedLine::Kind::Section) {
                return i;
            }
        }
        return qsizetype(lines_.size());
    }

    // New lines follow the file's own line breaks; a new file gets the platform's.
    QByteArray lineBreak() const {
        for (const Line& line : lines_) {
            if (!line.ending.isEmpty()) {
                return line.ending;
            }
        }
#ifdef Q_OS_WIN
        return "\r\n";
#else
        return "\n";
#endif
    }

    void insertLine(qsizetype at, const QString& text) {
        const QByteArray ending = lineBreak();
        if (at > 0 && lines_[at - 1].ending.isEmpty()) {
            lines_[at - 1].ending = ending;
        }
        lines_.insert(lines_.begin() + at, Line{text.toUtf8(), ending});
    }
};

// A value is read up to the limit, but a character outside the Basic Multilingual Plane that
// straddles it is left out whole rather than cut in half.
QString CutToLimit(QString value) {
    if (value.size() > ProfileFile::MaxValueLength) {
        value.truncate(ProfileFile::MaxValueLength);
        if (value.back().isHighSurrogate()) {
            value.chop(1);
        }
    }
    return value;
}

std::optional<int> ParseInteger(QStringView text) {
    const QByteArray latin = text.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    if (latin.startsWith("0x") || latin.startsWith("0X")) {
        // Hexadecimal is a 32-bit pattern, so 0xFFFFFFFF reads as -1.
        std::uint32_t bits = 0;
        const auto [end, error] = std::from_chars(first + 2, last, bits, 16);
        if (error != std::errc{} || end != last) {
            return std::nullopt;
        }
        return static_cast<int>(bits);
    }
    if (latin.startsWith('+') && latin.size() > 1 && latin[1] != '-') {
        ++first;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (error != std::errc{} || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

// A file marked read-only stays untouched even for the superuser, who could otherwise replace it:
// the rename of the atomic write does not ask the file itself.
bool MarkedReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() &&
           (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner));
}

// Unbuffered: a write the disk refuses (it is full) must fail here. Through QSaveFile's buffer
// the refusal came only when the buffer was flushed at commit, and commit went on and put an
// empty file in place of the settings.
void ReplaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        throw ProfileWriteError(path);
    }
}

}  // namespace

bool ProfileFile::sectionExists(QStringView section) const {
    const Document doc = Document::load(path_);
    const auto range = doc.section(section);
    return range && doc.holdsKey(*range);
}

QString ProfileFile::readString(QStringView section, QStringView key,
                                const QString& fallback) const {
    const Document doc = Document::load(path_);
    const auto range = doc.section(section);
    const auto found = range ? doc.key(*range, key) : std::nullopt;
    if (!found) {
        return fallback;
    }
    return CutToLimit(UnescapeValue(found->second.value));
}

int ProfileFile::readInteger(QStringView section, QStringView key, int fallback) const {
    const QString text = readString(section, key, QString());
    return ParseInteger(text).value_or(fallback);
}

bool ProfileFile::readBool(QStringView section, QStringView key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void ProfileFile::writeString(QStringView section, QStringView key, const QString& value) {
    Document doc = Document::load(path_);
    if (!doc.readable || MarkedReadOnly(path_)) {
        throw ProfileWriteError(path_);
    }
    const QString escaped = EscapeValue(value);
    if (const auto range = doc.section(section)) {
        if (const auto found = doc.key(*range, key)) {
            // The key keeps its own spelling; only the value changes.
            doc.replaceLine(found->first, found->second.name + u'=' + escaped);
        } else {
            doc.addKey(*range, key.toString() + u'=' + escaped);
        }
    } else {
        doc.addSection(u'[' + section.toString() + u']', key.toString() + u'=' + escaped);
    }
    ReplaceFile(path_, doc.bytes());
}

void ProfileFile::writeInteger(QStringView section, QStringView key, int value) {
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(QStringView section, QStringView key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString SettingsFileName(const QString& programFilePath) {
    const QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral("tips.ini");
}

QString SettingsFilePath(const QString& dataFolder) {
    return dataFolder + SettingsFileName(QCoreApplication::applicationFilePath());
}

Done WithSettingsFile(const QString& dataFolder, const std::function<void(ProfileFile&)>& step) {
    try {
        ProfileFile file(SettingsFilePath(dataFolder));
        step(file);
        return {};
    } catch (const ProfileWriteError& error) {
        return Failure(error.what());
    }
}

}  // namespace quorvel
