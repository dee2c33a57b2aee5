#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <stdexcept>

#include "core/Outcome.h"

namespace quorvel {

// A write the system refused. what() is "Unable to write to <path>", the text the user sees.
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const QString& path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// An INI file read and written the way the Windows profile services do it:
// - section and key names are compared without regard to letter case, blanks around names and
//   values are ignored, and a section counts as present only when it holds a key;
// - the first of several sections or keys with the same name is the one read and written;
// - integers are decimal, "0x"/"0X" reads hexadecimal, anything else gives the caller's default;
// - a value is read up to 2047 characters;
// - a write replaces the key where it stands, or adds it after the last line of its section, or
//   adds the section at the end of the file, or creates the file.
// Nothing is cached: every call reads the file anew, and every write is on disk when it returns.
// Lines the write does not touch keep their exact bytes and line breaks. Blanks are ASCII white
// space; other spaces belong to names and values.
// Only a regular file of at most 4 MiB is read. Anything else at the path (a folder, a device,
// a pipe, a larger file) reads as missing and is never replaced: writing throws.
class ProfileFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    explicit ProfileFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    bool sectionExists(QStringView section) const;
    QString readString(QStringView section, QStringView key, const QString& fallback) const;
    int readInteger(QStringView section, QStringView key, int fallback) const;
    bool readBool(QStringView section, QStringView key, bool fallback) const;

    // Each throws ProfileWriteError when the file cannot be replaced.
    void writeString(QStringView section, QStringView key, const QString& value);
    void writeInteger(QStringView section, QStringView key, int value);
    void writeBool(QStringView section, QStringView key, bool value);

private:
    QString path_;
};

// The settings file's name for a program file: its name without folder, with everything from the
// last dot on replaced by "tips.ini" ("quorvel.exe" and "quorvel" both give "quorveltips.ini").
QString SettingsFileName(const QString& programFilePath);

// The settings file in dataFolder (which ends in a separator), named after the running program.
QString SettingsFilePath(const QString& dataFolder);

// The one way to the settings file: opens it in dataFolder for one step. A write the system
// refuses ends the step, which fails with its message ("Unable to write to <path>"); the keys
// written before it stay. The writes throw ProfileWriteError so that a sequence of them stops
// at the first refused one, however deep; this is where that is caught.
Done WithSettingsFile(const QString& dataFolder, const std::function<void(ProfileFile&)>& step);

}  // namespace quorvel
