#include "widgets/accessibility.h"

#include "widgets/bevel_panel.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "widgets/ui_language.h"

#include <QAccessibleWidget>

#include <cmath>

namespace zorvik {
namespace {

// What a picture area reads out: its picture's size and the part of it that its parent shows,
// in picture pixels. Empty for an empty picture.
QString shownPictureDescription(QSize picture, const QRect& viewInPicture)
{
    if (picture.isEmpty())
        return {};
    const QString size = uiText("%1 × %2 точек").arg(picture.width()).arg(picture.height());
    // The viewport cut down to the picture.
    const QRect shown = viewInPicture.intersected(QRect(QPoint(0, 0), picture));
    if (shown.isEmpty())
        return size + uiText(", не видна: сдвинута за край");
    return size + uiText(", показано с точки (%1, %2) до точки (%3, %4)")
                      .arg(shown.left())
                      .arg(shown.top())
                      .arg(shown.right())
                      .arg(shown.bottom());
}

// A frame reads out the caption it paints.
class GroupFrameInterface : public QAccessibleWidget {
public:
    explicit GroupFrameInterface(GroupFrame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const GroupFrame*>(widget())->caption();
        return QAccessibleWidget::text(kind);
    }
};

// A picture area reads out the file it shows and which part of the picture is in view.
class ImageControlInterface : public QAccessibleWidget {
public:
    explicit ImageControlInterface(ImageControl* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* image = static_cast<const ImageControl*>(widget());
        const Picture& picture = image->picture();
        switch (kind) {
            case QAccessible::Name:
                return picture.empty() || image->fileName().isEmpty() ? uiText("пусто") : image->fileName();
            case QAccessible::Description: {
                const QWidget* viewport = image->parentWidget();
                // The viewport in the picture's own pixels, at the picture's zoom.
                const QRectF inControl(QPointF(-image->offset()), QSizeF(viewport ? viewport->size() : image->size()));
                const QPointF first = image->pictureAt(inControl.topLeft());
                const QPointF end = image->pictureAt(inControl.bottomRight());
                const QRect viewInPicture(QPoint(int(std::floor(first.x())), int(std::floor(first.y()))),
                                          QPoint(int(std::ceil(end.x())) - 1, int(std::ceil(end.y())) - 1));
                return shownPictureDescription(QSize(picture.width(), picture.height()), viewInPicture);
            }
            default:
                return QAccessibleWidget::text(kind);
        }
    }
};

// Bevelled panels take their role from the panel, which knows whether it is a status strip.
class BevelPanelInterface : public QAccessibleWidget {
public:
    explicit BevelPanelInterface(BevelPanel* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override { return static_cast<const BevelPanel*>(widget())->accessibleRole(); }
};

class SplitterBarInterface : public QAccessibleWidget {
public:
    explicit SplitterBarInterface(SplitterBar* bar) : QAccessibleWidget(bar, QAccessible::Splitter) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const int before = static_cast<const SplitterBar*>(widget())->index() + 1;
        return uiText("Граница окон %1 и %2").arg(before).arg(before + 1);
    }
};

QAccessibleInterface* interfaceOf(const QString&, QObject* object)
{
    // Our widgets carry no meta-object of their own, so the class key always reads "QWidget":
    // the object itself tells which one it is.
    if (auto* frame = dynamic_cast<GroupFrame*>(object))
        return new GroupFrameInterface(frame);
    if (auto* image = dynamic_cast<ImageControl*>(object))
        return new ImageControlInterface(image);
    if (auto* panel = dynamic_cast<BevelPanel*>(object))
        return new BevelPanelInterface(panel);
    if (auto* bar = dynamic_cast<SplitterBar*>(object))
        return new SplitterBarInterface(bar);
    // The stack only holds the panes and splitters: a plain container, not a nameless filler.
    if (auto* stack = dynamic_cast<PaneStack*>(object))
        return new QAccessibleWidget(stack, QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceOf);
        return true;
    }();
    (void)installed;
}

void announceAccessibleChange(QWidget* widget, QAccessible::Event change)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace zorvik
