#include "platform/widgets/image_control.h"

namespace zorvik {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    resize(20, 20);
}

} // namespace zorvik
