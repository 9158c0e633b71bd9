#pragma once
// Catches what QDesktopServices would hand to xdg-open: register it with
// QDesktopServices::setUrlHandler(scheme, &catcher, "open").
#include <QList>
#include <QObject>
#include <QUrl>

namespace torvenik::testing {

class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

}  // namespace torvenik::testing
