/*
 * Opens files dropped on a pane's frame. An event filter on each frame accepts a drag while it
 * carries at least one local file, and on the drop hands the whole list to the main window with
 * the number of that pane. Drags without local files go on to the frame's usual handling.
 */
#include "ui/main_window/file_drop.h"

#include "ui/main_window/main_window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace zorvik {
namespace {

QStringList localFilesOf(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr)
        return files;
    // Web addresses and other non-local links are skipped, so a mixed drop still opens its files.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

class PaneDropTarget : public QObject {
public:
    PaneDropTarget(MainWindow& form, int paneNumber, QObject* parent)
        : QObject(parent), form_(form), paneNumber_(paneNumber)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Qt derives the enter and move events from QDropEvent, so one cast serves both.
                auto* drag = static_cast<QDropEvent*>(event);
                if (localFilesOf(drag->mimeData()).isEmpty())
                    return QObject::eventFilter(watched, event);
                // Qt delivers a drop only where the drag was accepted before.
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QStringList files = localFilesOf(drop->mimeData());
                if (files.isEmpty())
                    return QObject::eventFilter(watched, event);
                drop->acceptProposedAction();
                form_.openFilesFromOutside(paneNumber_, files);
                return true;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    MainWindow& form_;
    int paneNumber_;
};

} // namespace

void acceptFileDrops(MainWindow& form)
{
    // The frame takes the drop for everything inside it: the panel and the picture take none.
    for (int number = 1; number <= 3; ++number) {
        QWidget* frame = form.pane(number).frame();
        frame->setAcceptDrops(true);
        // The frame is the filter's parent and deletes it, so the filter does not outlive the
        // frame it watches.
        frame->installEventFilter(new PaneDropTarget(form, number, frame));
    }
}

} // namespace zorvik
