#pragma once
// A later start with file names hands them to the copy that runs, which opens them and comes to
// the front, instead of being refused.

#include "os/instance_channel.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace zorvik {

// Listens, in the running copy, for the files of later starts of the same executable: on a
// thread of its own, so that a start is answered at once even while the window is busy; the
// files are opened on the window's thread when it gets to them.
class FileHandoffServer : public QObject {
public:
    FileHandoffServer(std::function<void(const QStringList&)> takeFiles, QObject* parent = nullptr);
    // False when there is nowhere to listen; later starts are then refused as before.
    bool listen(const QString& channelPath);

private:
    std::function<void(const QStringList&)> takeFiles_;
    HandoffListener listener_;
};

// Hands the files to the copy listening at channelPath, without a window of this process: true
// once that copy has them or they wait in its channel; false when none listens. Waits at most
// a second and a half, however slow the machine or the running copy.
bool handFilesToRunningCopy(const QString& channelPath, const QStringList& files);

} // namespace zorvik
