#pragma once
// The outside programs the window hands work to: the viewer and the editor, each given a pane's
// file as it lies on disk, and the ruler tool. Their names come from the settings file.

#include <string>

class QWidget;

namespace zorvik {

class Pane;
class Prompts;

class OutsidePrograms {
public:
    // `window` is the parent of the messages; `settingsPath` names the file the programs' names
    // are read from.
    OutsidePrograms(QWidget* window, Prompts& prompts, std::string settingsPath);

    // "открыть в i_view32.exe" and "открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)".
    void openInViewer(Pane& pane);
    void openInEditor(Pane& pane);
    // "Линейка".
    void startRuler();

private:
    QWidget* const window_;
    Prompts& prompts_;
    const std::string settingsPath_;
};

} // namespace zorvik
