#pragma once
// "Страница → выбрать…": choosing a page of a file of several pages.

class QWidget;

namespace zorvik {

class Pane;
class Prompts;

// Asks for the page's number and shows it; a number that is no page of the file is told.
void choosePage(Pane& pane, Prompts& prompts, QWidget* window);

} // namespace zorvik
