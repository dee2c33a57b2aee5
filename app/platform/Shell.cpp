#include "Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quorvel::platform {

namespace {

QUrl targetUrl(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    // A single-letter scheme is a Windows drive ("C:/..."), not an address.
    if (url.isValid() && url.scheme().size() > 1) {
        return url;
    }
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

class QtShell final : public Shell {
public:
    void open(const QString& target) override { QDesktopServices::openUrl(targetUrl(target)); }
};

}  // namespace

Shell& Shell::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtShell real;
    return real;
}

}  // namespace quorvel::platform
