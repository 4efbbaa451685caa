/*
 * Asks for a page number counted from 1 and passes it on counted from 0, so an answer of 3 shows
 * page 2. Files with fewer than two pages return without a prompt, and a cancelled prompt changes
 * nothing.
 */
#include "ui/main_window/page_commands.h"

#include "ui/main_window/pane.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"

namespace zorvik {

void choosePage(Pane& pane, Prompts& prompts, QWidget* window)
{
    if (pane.pageCount() < 2)
        return;
    const std::optional<QString> text =
        prompts.askText(window, uiText("Страница (1–%1):").arg(pane.pageCount()), QString::number(pane.page() + 1));
    if (!text)
        return;
    bool isNumber = false;
    const int number = text->trimmed().toInt(&isNumber);
    // Text that is no integer is refused through isNumber, because toInt alone would give 0.
    if (!isNumber || number < 1 || number > pane.pageCount()) {
        prompts.showError(window, uiText("Нет страницы «%1».").arg(text->trimmed()));
        return;
    }
    pane.files().showPage(number - 1);
}

} // namespace zorvik
