#include "app/torvenik_application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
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

QTranslator* InstallJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        std::fprintf(stderr,
                     "torvenik: Qt's Japanese translations (qtbase_ja.qm) are not in %s; the file "
                     "dialogs and message box buttons stay in English (install "
                     "qt6-translations-l10n)\n",
                     qPrintable(folder));
        delete translator;
        return nullptr;
    }
    QApplication::installTranslator(translator);
    return translator;
}

void InstallFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
}

}  // namespace torvenik
