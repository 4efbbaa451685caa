#pragma once
// An image control: shows a picture at its natural size from its own top-left corner and takes
// the picture's size whenever the picture has one. Its position inside its parent is the pane's
// offset.

#include <QWidget>

namespace zorvik {

class ImageControl : public QWidget {
public:
    explicit ImageControl(QWidget* parent = nullptr);
};

} // namespace zorvik
