#pragma once

// What lies at a path, to show that a test left it untouched.

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace quorvel::testing {

// Its kind, size, link target and first bytes.
inline QString Fingerprint(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    const QByteArray start =
        info.isFile() && file.open(QIODevice::ReadOnly) ? file.read(32) : QByteArray();
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(info.isDir())
        .arg(info.isFile())
        .arg(info.isFile() ? info.size() : 0)
        .arg(info.symLinkTarget(), QString::fromLatin1(start.toHex()));
}

}  // namespace quorvel::testing
