#pragma once

namespace zorvik {

class MainWindow;

// Lets every pane take files dropped on it from the desktop: one file opens in the pane dropped
// on, several fill the panes in order from there.
void acceptFileDrops(MainWindow& form);

} // namespace zorvik
