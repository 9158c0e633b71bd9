#pragma once
#include <QApplication>

class QTranslator;

namespace torvenik {

// The application object. An error escaping any event handler is dropped here, so it ends
// that handler only and the program goes on (the windows also wrap their handler bodies);
// one line on standard error names it.
class TorvenikApplication : public QApplication {
  public:
    TorvenikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Maps the Japanese Windows font names the windows use onto the IPA fonts of this system.
void InstallFontSubstitutions();

// The toolkit's own texts (file dialogs, the Yes / No / Cancel of message boxes) in
// Japanese, whatever the user's locale: the rest of the program speaks Japanese only.
// From Qt's translations (Debian's qt6-translations-l10n); when they are missing, one
// line on standard error and the toolkit's English texts stay. Returns the installed
// translator (owned by the application), null when none could be loaded.
QTranslator* InstallJapaneseTranslations(QApplication& app);

}  // namespace torvenik
