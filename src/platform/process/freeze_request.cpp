/*
 * Lets a second process ask the running one to enter frozen-picture mode over a local socket.
 * FreezeRequestServer listens in a folder that PreparePrivateFolder has checked is private. It
 * drops peers of another user and gives each peer a short time to send the request word. It emits
 * FreezeRequested only after the exact word has come and been answered "ok\n". SendFreezeRequest
 * does the other side: it retries the connection until its deadline, writes the word and waits for
 * that answer.
 */
#include "platform/process/freeze_request.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace torvenik {

namespace {

// The only thing a peer may say; nothing it sends is ever run or passed on.
constexpr char kRequestWord[] = "freeze\n";
// Seven bytes: the terminating NUL of the literal is not part of the word.
constexpr qsizetype kRequestSize = sizeof(kRequestWord) - 1;
// A peer that says nothing is dropped after this long.
constexpr int kPeerPatienceMs = 2000;

QString SocketPath(const QString& folder) {
    return folder + QStringLiteral("/freeze.socket");
}

}  // namespace

QString FreezeRequestFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QFile::decodeName(runtime) + QStringLiteral("/torvenik");
    // The uid in the name keeps each user's fallback folder apart in the shared /tmp.
    return QStringLiteral("/tmp/torvenik-") + QString::number(getuid());
}

bool PreparePrivateFolder(const QString& folder, QString* why) {
    const QByteArray path = QFile::encodeName(folder);
    // An existing folder is accepted here and then judged by the checks below, since mkdir's mode
    // does not apply to it.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st = {};
    // lstat, not stat, so a symbolic link is judged as a link and fails the folder check rather
    // than being followed.
    if (::lstat(path.constData(), &st) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("it is not a folder");
        return false;
    }
    if (st.st_uid != geteuid()) {
        *why = QStringLiteral("it belongs to user %1, not to us").arg(st.st_uid);
        return false;
    }
    // Any permission bit for group or others refuses the folder; for example mode 0755 is reported
    // as "755".
    if ((st.st_mode & 077) != 0) {
        *why = QStringLiteral("others may enter it (mode %1)").arg(st.st_mode & 0777, 0, 8);
        return false;
    }
    return true;
}

FreezeRequestServer::FreezeRequestServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    // Restricts the socket file to this user, in addition to the private folder and the peer check
    // in Accept.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &FreezeRequestServer::Accept);
}

FreezeRequestServer::~FreezeRequestServer() = default;

bool FreezeRequestServer::Listen(QString* why, const QString& folder) {
    if (!PreparePrivateFolder(folder, why)) {
        *why = QStringLiteral("the folder %1 is not used: %2").arg(folder, *why);
        return false;
    }
    const QString path = SocketPath(folder);
    // Deletes a socket file left at the path, since listen fails while one exists.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        *why = QStringLiteral("cannot listen at %1: %2").arg(path, server_->errorString());
        return false;
    }
    return true;
}

void FreezeRequestServer::Accept() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        struct ucred cred = {};
        socklen_t size = sizeof cred;
        const int fd = static_cast<int>(peer->socketDescriptor());
        // SO_PEERCRED gives the uid of the connecting process; a peer of any other user is cut off
        // unheard.
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != geteuid()) {
            std::fprintf(stderr, "torvenik: a frozen-mode request from user %ld was ignored\n",
                         static_cast<long>(cred.uid));
            peer->abort();
            peer->deleteLater();
            continue;
        }
        // A peer that never finishes its word is not kept.
        auto* patience = new QTimer(peer);
        patience->setSingleShot(true);
        connect(patience, &QTimer::timeout, peer, [peer] {
            std::fprintf(stderr, "torvenik: a frozen-mode request was incomplete; ignored\n");
            peer->abort();
        });
        patience->start(kPeerPatienceMs);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadRequest(peer); });
        // Bytes may have arrived before readyRead was connected, and readyRead would not fire for
        // them again.
        if (peer->bytesAvailable() > 0) ReadRequest(peer);
    }
}

void FreezeRequestServer::ReadRequest(QLocalSocket* peer) {
    // Waits until all seven bytes are in; a partial word is left unread until more arrives or the
    // timer aborts the peer.
    if (peer->bytesAvailable() < kRequestSize) return;
    const QByteArray word = peer->read(kRequestSize);
    // Whatever came, the peer has had its say: one request per connection.
    disconnect(peer, nullptr, this, nullptr);
    delete peer->findChild<QTimer*>();
    if (word != QByteArray(kRequestWord, kRequestSize)) {
        std::fprintf(stderr,
                     "torvenik: an unknown request on the frozen-mode socket was ignored\n");
        peer->abort();
        return;
    }
    // The answer goes out before the signal, so the sender learns of acceptance even if handling
    // the freeze takes long.
    peer->write("ok\n");
    peer->flush();
    peer->disconnectFromServer();
    emit FreezeRequested();
}

bool SendFreezeRequest(QString* why, int timeout_ms, const QString& folder) {
    // Said only into our own folder: a folder someone else controls could hold anybody's
    // socket.
    if (!PreparePrivateFolder(folder, why)) {
        *why = QStringLiteral("the folder %1 is not used: %2").arg(folder, *why);
        return false;
    }
    // One deadline covers connecting, retries and the wait for the answer, so the whole call stays
    // within timeout_ms.
    const QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(SocketPath(folder));
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
        *why = socket.errorString();
        socket.abort();
        // The last connection error stays in why when the deadline runs out.
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);  // the running copy may not be listening yet
    }
    socket.write(kRequestWord, kRequestSize);
    // The answer says the copy took it, not only that the bytes left.
    while (socket.bytesAvailable() < 3) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            *why = QStringLiteral("the running copy did not answer");
            return false;
        }
    }
    if (socket.read(3) != "ok\n") {
        *why = QStringLiteral("the running copy refused the request");
        return false;
    }
    return true;
}

}  // namespace torvenik
