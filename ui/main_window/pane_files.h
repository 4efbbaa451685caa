#pragma once
// A pane's file commands: open, close, save, the pages of a file of several, and the restore of
// the pane's remembered file at start. A picture is refused when it would not fit in the memory
// for pictures that the other panes leave, and a large one is asked about first; "Нет" leaves
// the pane as it was.

#include "document/picture.h"

#include <optional>
#include <string>

class QWidget;

namespace zorvik {

class Pane;
class PicturesMemory;
class Prompts;
class SettingsFile;

class PaneFiles {
public:
    // `window` is the parent of the dialogs and messages; `memory` is shared by all panes.
    PaneFiles(Pane& pane, QWidget* window, Prompts& prompts, const SettingsFile& settings, PicturesMemory& memory);

    // openFile is open with the file already chosen (a recent file, a drop, the command line);
    // every way of opening a file ends there or, at the restore, in loadFile.
    void open();
    void openFile(const std::string& fileName);
    void close();
    void save();
    // Before changes would be lost: asks whether to save them. True when the work may go on
    // (nothing to lose, saved, or the user lets them go); false when the user cancelled or the
    // save did not happen. A failing save throws.
    bool settleChanges();
    // Shows page `page` of the same file, after asking about unsaved changes; a page that is not
    // there is left alone.
    void showPage(int page);

    // The restore at start, in three rounds over the panes: each takes its remembered file name
    // and writes it back trimmed, each shows itself empty, then each loads its file.
    void takeRememberedFileName();
    void showEmpty();
    void loadFile();

private:
    void rememberFileName() const;
    // Page `page` of the file, read as far as its header (see picture_admission.h); nothing when
    // the user declined it. Throws, naming the file, when it cannot be read or cannot fit.
    std::optional<Picture> readPicture(const std::string& fileName, int page);
    // Puts a picture of the pane's file in place, with its depth scale and caption.
    void showLoadedPicture(Picture picture);

    Pane& pane_;
    QWidget* const window_;
    Prompts& prompts_;
    const SettingsFile& settings_;
    PicturesMemory& memory_;
};

} // namespace zorvik
