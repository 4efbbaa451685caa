#pragma once
// What a menu item or a key runs: a command of the window, or a command of one pane that each
// pane's item runs on its own pane. A command carries the name it is known by, taken from the
// member itself, so the two cannot drift apart.

namespace zorvik {

class MainWindow;
class Pane;

struct WindowCommand {
    const char* name = nullptr;
    void (MainWindow::*run)() = nullptr;
};

struct PaneCommand {
    const char* name = nullptr;
    void (MainWindow::*run)(Pane&) = nullptr;
};

#define ZORVIK_WINDOW_COMMAND(member) ::zorvik::WindowCommand{#member, &::zorvik::MainWindow::member}
#define ZORVIK_PANE_COMMAND(member) ::zorvik::PaneCommand{#member, &::zorvik::MainWindow::member}

// A command together with what it acts on: the window, or pane paneNumber (1 to 3).
struct CommandCall {
    const char* name = nullptr;
    void (MainWindow::*windowCommand)() = nullptr;
    void (MainWindow::*paneCommand)(Pane&) = nullptr;
    int paneNumber = 0;  // 0 for a window command

    constexpr CommandCall() = default;
    constexpr CommandCall(WindowCommand command) : name(command.name), windowCommand(command.run) {}
    constexpr CommandCall(PaneCommand command, int pane) : name(command.name), paneCommand(command.run), paneNumber(pane) {}
};

} // namespace zorvik
