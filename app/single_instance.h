#pragma once

namespace zorvik {

class Prompts;

// True when no other copy of this executable runs for this user, and this process now holds
// the name until it ends. False when another copy runs or the guard cannot be set up; with
// showMessages it first says which.
bool isFirstInstance(bool showMessages, Prompts& prompts);

} // namespace zorvik
