// Takes one picture of the desktop through the session's picture source (the portal under
// Wayland, the X copy under X11) and saves it: for trying the real desktop portal of a
// compositor (real_portal_test.sh). Usage: desktop_picture_probe OUT.png
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "platform/portal/desktop_picture.h"

using namespace torvenik;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_picture_probe OUT.png\n");
        return 2;
    }
    const auto source = MakeSessionPictureSource();
    QString why;
    const QImage picture = TakePictureAndWait(*source, 30000, &why);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(source->Name()), qPrintable(why));
        return 1;
    }
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %dx%d\n", qPrintable(source->Name()), picture.width(), picture.height());
    return 0;
}
