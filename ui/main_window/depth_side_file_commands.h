#pragma once
// "Сохранить привязку рядом с файлом": the picks of a pane's scale into "<file>.depth", with the
// rows as the file lies on disk, for other programs and other machines.

class QWidget;

namespace zorvik {

class Pane;
class Prompts;

// Writes the side file and says how it went; a pane without a scale, or whose rows are now the
// file's columns, is told so instead.
void writeDepthSideFileOf(Pane& pane, Prompts& prompts, QWidget* window);

} // namespace zorvik
