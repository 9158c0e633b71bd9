#pragma once
// A desktop key binding's way into the running copy: `torvenik --freeze` asks the copy that
// holds the instance lock to start the frozen-picture mode, as the desktop's own shortcut
// does. The request goes over a local socket in a folder only this user can enter; the
// running copy answers only a peer of the same user that sends the one request word.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace torvenik {

// The command-line option that asks for the frozen-picture mode.
inline constexpr char kFreezeOption[] = "--freeze";

// The folder of the socket: "$XDG_RUNTIME_DIR/torvenik", or "/tmp/torvenik-<uid>" when
// XDG_RUNTIME_DIR is unset or empty (where the instance lock goes then).
QString FreezeRequestFolder();

// Creates the folder when missing and checks it is a folder of this user that nobody else
// may enter (not a link, mode 0700): in /tmp anybody could make it first and listen in our
// place. False, with the reason in `why`, when it is not.
bool PreparePrivateFolder(const QString& folder, QString* why);

// Listens for requests while it lives. Each accepted request emits FreezeRequested().
class FreezeRequestServer : public QObject {
    Q_OBJECT
  public:
    explicit FreezeRequestServer(QObject* parent = nullptr);
    ~FreezeRequestServer() override;

    // Starts listening in `folder` (FreezeRequestFolder() by default). A socket left by a
    // copy that crashed is replaced: only the copy holding the instance lock calls this.
    bool Listen(QString* why, const QString& folder = FreezeRequestFolder());

  signals:
    void FreezeRequested();

  private:
    void Accept();
    void ReadRequest(QLocalSocket* peer);

    QLocalServer* server_;
};

// Sends the request to the running copy, waiting up to `timeout_ms` in all (a copy that
// has just started listens once its windows are up). False, with the reason in `why`, when
// no copy took it.
bool SendFreezeRequest(QString* why, int timeout_ms = 5000,
                       const QString& folder = FreezeRequestFolder());

}  // namespace torvenik
