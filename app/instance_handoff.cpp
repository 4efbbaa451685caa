#include "app/instance_handoff.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

namespace zorvik {
namespace {

// A message is each file name followed by a zero byte, and one more zero byte at the end; no
// file name holds a zero byte. The running copy answers with one byte once it has the message.
constexpr char kSeparator = '\0';
constexpr char kTaken = '1';
constexpr int kAnswerWaitMs = 5000;
constexpr int kLargestMessage = 1 << 20;

bool isComplete(const QByteArray& message)
{
    return message.size() >= 1 && message.endsWith(kSeparator) &&
           (message.size() == 1 || message.endsWith(QByteArray(2, kSeparator)));
}

QStringList filesOf(const QByteArray& message)
{
    QStringList files;
    for (const QByteArray& name : message.split(kSeparator))
        if (!name.isEmpty())
            files << QString::fromUtf8(name);
    return files;
}

} // namespace

FileHandoffServer::FileHandoffServer(std::function<void(const QStringList&)> takeFiles, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), takeFiles_(std::move(takeFiles))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &FileHandoffServer::accept);
}

bool FileHandoffServer::listen(const QString& channelPath)
{
    if (channelPath.isEmpty())
        return false;
    // Only the holder of the single-instance lock gets here, so a socket left by a copy that
    // ended without cleaning up is stale.
    QLocalServer::removeServer(channelPath);
    return server_->listen(channelPath);
}

void FileHandoffServer::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto message = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, message] {
            message->append(socket->readAll());
            if (message->size() > kLargestMessage) {
                socket->abort();
                return;
            }
            if (!isComplete(*message))
                return;
            socket->write(QByteArray(1, kTaken));
            socket->flush();
            socket->disconnectFromServer();
            takeFiles_(filesOf(*message));
        });
    }
}

bool handFilesToRunningCopy(const QString& channelPath, const QStringList& files)
{
    if (channelPath.isEmpty() || files.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(channelPath);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    QByteArray message;
    for (const QString& file : files)
        message += file.toUtf8() + kSeparator;
    message += kSeparator;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kAnswerWaitMs))
            return false;
    return socket.read(1) == QByteArray(1, kTaken);
}

} // namespace zorvik
