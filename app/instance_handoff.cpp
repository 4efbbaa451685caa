#include "app/instance_handoff.h"

#include <QMetaObject>

namespace zorvik {
namespace {

// The whole hand-over, the connection and the answer included, fits in this, so that a start
// from a file manager ends within a couple of seconds on a loaded machine.
constexpr std::chrono::milliseconds kHandoffLimit{1500};

} // namespace

FileHandoffServer::FileHandoffServer(std::function<void(const QStringList&)> takeFiles, QObject* parent)
    : QObject(parent), takeFiles_(std::move(takeFiles)), listener_([this](std::vector<std::string> names) {
          QStringList files;
          for (const std::string& name : names)
              files << QString::fromStdString(name);
          // On the listener's thread: the files go to the window's thread as a message.
          QMetaObject::invokeMethod(
              this, [this, files] { takeFiles_(files); }, Qt::QueuedConnection);
      })
{}

bool FileHandoffServer::listen(const QString& channelPath)
{
    return listener_.listen(channelPath.toStdString());
}

bool handFilesToRunningCopy(const QString& channelPath, const QStringList& files)
{
    if (channelPath.isEmpty() || files.isEmpty())
        return false;
    std::vector<std::string> names;
    for (const QString& file : files)
        names.push_back(file.toStdString());
    return handToRunningCopy(channelPath.toStdString(), names, kHandoffLimit) != HandoffResult::NoListener;
}

} // namespace zorvik
