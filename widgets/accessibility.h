#pragma once
// What assistive technology (screen readers, test robots on the accessibility bus) reads of our
// own widgets. The toolkit describes its own widgets; ours draw their texts and pictures
// themselves, so without these interfaces they would show up as nameless fillers.

#include <QAccessible>

class QWidget;

namespace zorvik {

// Registers the interfaces of our widgets with the toolkit. Call once the QApplication exists and
// before any window is shown: an interface, once made for a widget, is kept. Later calls do nothing.
void installAccessibleInterfaces();

// Tells listening assistive technology that what `widget` reads out (its name, description...)
// has changed. Costs nothing while no assistive technology listens.
void announceAccessibleChange(QWidget* widget, QAccessible::Event change);

} // namespace zorvik
