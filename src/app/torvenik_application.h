#pragma once
#include <QApplication>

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

}  // namespace torvenik
