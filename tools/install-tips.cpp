// quorvel-install-tips: puts the tips of the day into a settings file, as the installation does.
// A missing file is created; a file that exists keeps every line it has, and only a missing
// section TipoftheDay or Tips is added, with the settings file's own write rules.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace {

constexpr auto kUsage =
    "usage: quorvel-install-tips TIPS SETTINGS_FILE\n"
    "\n"
    "TIPS holds one tip per line; lines starting with # and blank lines are left out.\n"
    "Adds the sections TipoftheDay and Tips to SETTINGS_FILE when they are missing.\n";

// The tips of the source file, or an error message.
bool ReadTips(const QString& path, QStringList& tips, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + ": " + file.errorString();
        return false;
    }
    int lineNumber = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.size() > quorvel::ProfileFile::MaxValueLength) {
            error = QStringLiteral("%1:%2: a tip is longer than %3 characters")
                        .arg(path)
                        .arg(lineNumber)
                        .arg(quorvel::ProfileFile::MaxValueLength);
            return false;
        }
        tips << line;
    }
    if (tips.isEmpty()) {
        error = path + ": no tips";
        return false;
    }
    return true;
}

void Install(quorvel::ProfileFile& settings, const QStringList& tips) {
    using quorvel::kTipSection;
    if (!settings.sectionExists(kTipSection)) {
        settings.writeInteger(kTipSection, u"Position", 0);
        settings.writeInteger(kTipSection, u"Maximum", int(tips.size()) - 1);
        settings.writeBool(kTipSection, u"Enabled", true);
    }
    if (!settings.sectionExists(u"Tips")) {
        for (qsizetype i = 0; i < tips.size(); ++i) {
            settings.writeString(u"Tips", QString::number(i), tips[i]);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QStringList tips;
    QString error;
    if (!ReadTips(args[1], tips, error)) {
        std::fprintf(stderr, "quorvel-install-tips: %s\n", qPrintable(error));
        return 1;
    }
    try {
        quorvel::ProfileFile settings(args[2]);
        Install(settings, tips);
    } catch (const quorvel::ProfileWriteError& e) {
        std::fprintf(stderr, "quorvel-install-tips: %s\n", e.what());
        return 1;
    }
    return 0;
}
