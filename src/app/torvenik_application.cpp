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

namespace {

// Qt's Japanese translations. Qt 6 asks for the file dialog's type words ("Folder",
// "Drive", ...) under QAbstractFileIconProvider, and Debian 12's qtbase_ja.qm (Qt 6.4.2)
// still holds them under their old owner QFileDialog: there they are looked up too, or
// the type column of every folder says "Folder" in English.
class JapaneseQtTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (!text.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0) return text;
        text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        if (text.isEmpty()) text = QTranslator::translate("QFileDialog", source, nullptr, n);
        return text;
    }
};

}  // namespace

QTranslator* InstallJapaneseTranslations(QApplication& app) {
    auto* translator = new JapaneseQtTranslator(&app);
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
