#pragma once
// "Точки привязки…": the picks of a pane's depth scale in a list, to change a depth, delete a
// pick or bring its row to the middle of the pane.

class QWidget;

namespace zorvik {

class DepthCommands;
class Pane;
class Prompts;

// Shows the list until it is closed or the last pick is gone; the changes go through `commands`.
void showDepthPickList(Pane& pane, DepthCommands& commands, Prompts& prompts, QWidget* window);

} // namespace zorvik
