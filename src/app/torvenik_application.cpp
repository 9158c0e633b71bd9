#include "app/torvenik_application.h"

#include <QFont>
#include <string>

#include "windows/ignore_exception.h"

namespace torvenik {

TorvenikApplication::TorvenikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TorvenikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::string where = std::string("the event handler of ") +
                                  (receiver ? receiver->metaObject()->className() : "no object");
        ReportDroppedError(where);
        return false;
    }
}

void InstallFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
}

}  // namespace torvenik
