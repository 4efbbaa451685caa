#pragma once

namespace zorvik {

// Runs the program: the single-instance guard, the three windows, the event loop.
// Always returns 0, whether the program ran or a second copy was refused.
int runZorvik(int argc, char** argv);

} // namespace zorvik
