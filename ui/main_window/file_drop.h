#pragma once

namespace zorvik {

class TForm1;

// Lets every pane take files dropped on it from the desktop: one file opens in the pane dropped
// on, several fill the panes in order from there.
void acceptFileDrops(TForm1& form);

} // namespace zorvik
