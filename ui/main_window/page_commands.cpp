// Choosing a page of a file of several pages.

#include "ui/main_window/main_window.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"

namespace zorvik {

void MainWindow::choosePage(Pane& pane)
{
    if (pane.pageCount() < 2)
        return;
    const std::optional<QString> text = prompts_.askText(
        this, uiText("Страница (1–%1):").arg(pane.pageCount()), QString::number(pane.page() + 1));
    if (!text)
        return;
    bool isNumber = false;
    const int number = text->trimmed().toInt(&isNumber);
    if (!isNumber || number < 1 || number > pane.pageCount()) {
        prompts_.showError(this, uiText("Нет страницы «%1».").arg(text->trimmed()));
        return;
    }
    pane.showPage(number - 1);
}

} // namespace zorvik
