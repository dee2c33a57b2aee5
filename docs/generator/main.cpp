// quorvel-make-documents: writes the manual (EANs.pdf), the help page (help/index.html) and the
// list of every control (tolmhlp/tolm.htm) from the documentation sources, the program's .ui
// files and its encoders. Run with the build's fontconfig file so the typefaces are found.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "docs/generator/HtmlBuilder.h"
#include "docs/generator/PdfManual.h"
#include "docs/generator/Tables.h"

namespace {

using namespace quorvel::docs;

void WriteText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot make the folder " + path.toStdString());
    }
}

void WriteHelp(const Sources& sources, const QString& iconPath, const QDir& out) {
    const QString folder = out.filePath(QStringLiteral("help"));
    MakeFolder(folder + QStringLiteral("/images"));
    // Pictures of examples that are gone must not linger.
    QDir images(folder + QStringLiteral("/images"));
    for (const QString& old : images.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        images.remove(old);
    }
    HtmlBuilder builder(sources, Page{Flavour::Xhtml, QStringLiteral("help"), true});
    const QString body = builder.manual();
    for (auto it = builder.pictures().begin(); it != builder.pictures().end(); ++it) {
        if (!it.value().save(folder + QLatin1Char('/') + it.key(), "PNG")) {
            throw std::runtime_error("cannot write " + it.key().toStdString());
        }
    }
    QFile::remove(folder + QStringLiteral("/quorvel.svg"));
    if (!QFile::copy(iconPath, folder + QStringLiteral("/quorvel.svg"))) {
        throw std::runtime_error("cannot copy " + iconPath.toStdString());
    }
    WriteText(folder + QStringLiteral("/index.html"),
              XhtmlPage(QStringLiteral("Quorvel %1 Help").arg(ProgramVersion()),
                        QStringLiteral("help"), body));
}

void WriteControls(const Sources& sources, const QDir& out) {
    const QString folder = out.filePath(QStringLiteral("tolmhlp"));
    MakeFolder(folder);
    HtmlBuilder builder(sources, Page{Flavour::Xhtml, QStringLiteral("tolmhlp"), false});
    WriteText(
        folder + QStringLiteral("/tolm.htm"),
        XhtmlPage(QStringLiteral("Quorvel %1: every window and control").arg(ProgramVersion()),
                  QStringLiteral("tolmhlp"), builder.windowsPage()));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes Quorvel's manual and help pages."));
    const QCommandLineOption manual(QStringLiteral("manual"), QStringLiteral("the manual's source"),
                                    QStringLiteral("file"));
    const QCommandLineOption controls(
        QStringLiteral("controls"), QStringLiteral("the controls' source"), QStringLiteral("file"));
    const QCommandLineOption forms(QStringLiteral("forms"),
                                   QStringLiteral("the folder of the .ui files"),
                                   QStringLiteral("folder"));
    const QCommandLineOption icon(
        QStringLiteral("icon"), QStringLiteral("the program's icon (SVG)"), QStringLiteral("file"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("the documents folder"),
                                 QStringLiteral("folder"));
    parser.addOptions({manual, controls, forms, icon, out});
    parser.addHelpOption();
    parser.process(app);
    for (const auto& o : {manual, controls, forms, icon, out}) {
        if (!parser.isSet(o)) {
            std::fprintf(stderr, "quorvel-make-documents: --%s is missing\n",
                         qPrintable(o.names().first()));
            return 2;
        }
    }
    try {
        CheckTypefaces();
        const Sources sources =
            ReadSources(parser.value(manual), parser.value(controls), parser.value(forms));
        const QDir folder(parser.value(out));
        MakeFolder(folder.path());
        WritePdfManual(sources, parser.value(icon), folder.filePath(QStringLiteral("EANs.pdf")));
        WriteHelp(sources, parser.value(icon), folder);
        WriteControls(sources, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-make-documents: %s\n", e.what());
        return 1;
    }
    return 0;
}
