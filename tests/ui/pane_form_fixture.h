#pragma once
// A main window for tests that work on the panes' files: its settings live in a directory of the
// test's own, and its prompts answer from a script.

#include "widgets/image_control.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorvik::testing {

class PaneFormTest : public ::testing::Test {
protected:
    // Runs the command of pane `pane`'s menu "Файл n" that carries `caption`.
    void runPaneCommand(std::string_view caption, int pane)
    {
        for (const PaneMenuRow& row : paneFileMenuRows())
            if (row.kind == ItemKind::Command && row.caption == caption) {
                form.run({row.command, pane});
                return;
            }
        ADD_FAILURE() << "no pane command " << caption;
    }
    // Answers the file dialog with `path` and runs the pane's own Open command.
    void open(int pane, const std::string& path)
    {
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        runPaneCommand("открыть здесь", pane);
    }
    // Lets the window run until no pane loads any more; the limit only guards against a hang
    // (the loaders run below other work, and the machine may be busy).
    bool waitUntilLoaded()
    {
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            if (!form.pane(1).image()->isDecoding() && !form.pane(2).image()->isDecoding() &&
                !form.pane(3).image()->isDecoding())
                return true;
            letTheWindowRun();
        }
        return false;
    }
    // Handles what is waiting, then sleeps a little: a window spinning on its own events would
    // starve the loaders, which run below other work.
    static void letTheWindowRun()
    {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Every message shown so far, as "kind: text".
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : prompts.shown)
            texts.push_back(shown.kind + ": " + shown.text);
        return texts;
    }
    // The texts of every message shown so far.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : prompts.shown)
            texts.push_back(shown.text);
        return texts;
    }

    TempDir directory;
    ScriptedPrompts prompts;
    MainWindow form{prompts, directory.withSlash()};
};

} // namespace zorvik::testing
