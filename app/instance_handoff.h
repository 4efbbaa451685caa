#pragma once
// A later start with file names hands them to the copy that runs, which opens them and comes to
// the front, instead of being refused.

#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace zorvik {

// Listens, in the running copy, for the files of later starts of the same executable.
class FileHandoffServer : public QObject {
public:
    FileHandoffServer(std::function<void(const QStringList&)> takeFiles, QObject* parent = nullptr);
    // False when there is nowhere to listen; later starts are then refused as before.
    bool listen(const QString& channelPath);

private:
    void accept();

    QLocalServer* server_;
    std::function<void(const QStringList&)> takeFiles_;
};

// Hands the files to the copy listening at channelPath. True once that copy has taken them;
// false when none listens or it does not answer in time.
bool handFilesToRunningCopy(const QString& channelPath, const QStringList& files);

} // namespace zorvik
