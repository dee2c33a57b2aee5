#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>

namespace quorvel::platform {

namespace {

class QtShell final : public Shell {
public:
    // The desktop's own launcher knows no verbs besides opening, and takes no working folder:
    // the file is named absolutely instead.
    void open(const ShellRequest& request) override {
        QDesktopServices::openUrl(ShellTarget(request));
    }
};

}  // namespace

QUrl ShellTarget(const ShellRequest& request) {
    const QUrl url(request.target, QUrl::StrictMode);
    // A single-letter scheme is a Windows drive ("C:/..."), not an address.
    if (url.isValid() && url.scheme().size() > 1) {
        return url;
    }
    const QDir folder(request.workingFolder.isEmpty() ? QDir::currentPath()
                                                      : request.workingFolder);
    return QUrl::fromLocalFile(QDir::cleanPath(folder.absoluteFilePath(request.target)));
}

Shell& Shell::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtShell real;
    return real;
}

}  // namespace quorvel::platform
