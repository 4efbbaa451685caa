#pragma once
// What a menu item or a key runs: a command of the window, or a command of one pane that each
// pane's item runs on its own pane. A command carries the name it is known by, taken from the
// member itself, so the two cannot drift apart. The member is the window's own or that of one
// of its parts (the depth commands, the outside programs…), reached through the window.

namespace zorvik {

class MainWindow;
class Pane;

struct WindowCommand {
    const char* name = nullptr;
    void (*run)(MainWindow&) = nullptr;
};

struct PaneCommand {
    const char* name = nullptr;
    void (*run)(MainWindow&, Pane&) = nullptr;
};

#define ZORVIK_WINDOW_COMMAND(member)                                   \
    ::zorvik::WindowCommand                                             \
    {                                                                   \
#member, [](::zorvik::MainWindow & window) { window.member(); } \
    }
#define ZORVIK_PANE_COMMAND(member)                                                                \
    ::zorvik::PaneCommand                                                                          \
    {                                                                                              \
#member, [](::zorvik::MainWindow & window, ::zorvik::Pane & pane) { window.member(pane); } \
    }
// A command of the window's part that `part()` gives.
#define ZORVIK_WINDOW_COMMAND_OF(part, member)                                 \
    ::zorvik::WindowCommand                                                    \
    {                                                                          \
#member, [](::zorvik::MainWindow & window) { window.part().member(); } \
    }
#define ZORVIK_PANE_COMMAND_OF(part, member)                                                              \
    ::zorvik::PaneCommand                                                                                 \
    {                                                                                                     \
#member, [](::zorvik::MainWindow & window, ::zorvik::Pane & pane) { window.part().member(pane); } \
    }

// A command together with what it acts on: the window, or pane paneNumber (1 to 3).
struct CommandCall {
    const char* name = nullptr;
    void (*windowCommand)(MainWindow&) = nullptr;
    void (*paneCommand)(MainWindow&, Pane&) = nullptr;
    int paneNumber = 0; // 0 for a window command

    constexpr CommandCall() = default;
    constexpr CommandCall(WindowCommand command) : name(command.name), windowCommand(command.run) {}
    constexpr CommandCall(PaneCommand command, int pane)
        : name(command.name), paneCommand(command.run), paneNumber(pane)
    {}
};

} // namespace zorvik
