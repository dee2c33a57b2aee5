#include "ui/widgets/ButtonPictures.h"

// The resources of a static library are registered by hand, outside any namespace.
static void registerPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace quorvel {

void LoadPictures() {
    static const bool loaded = (registerPictures(), true);
    Q_UNUSED(loaded);
}

QIcon ButtonPicture(const QString& name) {
    LoadPictures();
    // Qt's SVG icon engine draws the picture at the size asked for, when it is first painted.
    return QIcon(QStringLiteral(":/pictures/%1.svg").arg(name));
}

}  // namespace quorvel
