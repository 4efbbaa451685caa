#pragma once

namespace zorvik {

class Prompts;

// Runs the program: the single-instance guard, the three windows, the event loop. Always
// returns 0, whether the program ran or a second copy was refused. Dialogs and messages go
// through `prompts` when given, through the toolkit's own dialogs otherwise.
int runZorvik(int argc, char** argv, Prompts* prompts = nullptr);

} // namespace zorvik
