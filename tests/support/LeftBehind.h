#pragma once

// What a replace through QSaveFile, killed at a random moment, may leave beside its file.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace quorvel::testing {

// The temporary file left beside NAME in FOLDER, or an empty string when there is none.
// QSaveFile writes an unnamed file, links it into the folder as NAME.XXXXXX and renames that
// over NAME, so a kill between the last two steps leaves the finished next version there; where
// the file system makes no unnamed files (see MakesUnnamedFiles), the named file is there from
// the start and a kill while writing leaves it partly written. Anything else in the folder, or
// NAME missing, fails the test.
inline QString LeftTemporaryFile(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    EXPECT_TRUE(!entries.isEmpty() && entries.first() == name) << entries.join(u' ').toStdString();
    EXPECT_LE(entries.size(), 2) << entries.join(u' ').toStdString();
    if (entries.size() != 2) {
        return {};
    }
    const QRegularExpression temporary(u'^' + QRegularExpression::escape(name) +
                                       QStringLiteral("\\.\\w{6}$"));
    EXPECT_TRUE(temporary.match(entries[1]).hasMatch()) << entries[1].toStdString();
    return QDir(folder).filePath(entries[1]);
}

}  // namespace quorvel::testing
