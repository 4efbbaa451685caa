#pragma once
// Files that come from outside the program: named on the command line, handed over by another
// start, or dropped on a pane. Each opens into a pane as the pane's open command would.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace zorvik {

class Pane;
class Prompts;

class OutsideFiles {
public:
    // `restoreToCome` tells whether the remembered files are still to be restored.
    OutsideFiles(QWidget* window, Prompts& prompts, std::array<Pane*, 3> panes, std::function<bool()> restoreToCome);

    // Opens the files into pane firstPane and the ones after it, one file each; names beyond
    // pane 3 are left. Before the restore the files wait for it, so that they win over the
    // remembered ones.
    void open(int firstPane, const QStringList& fileNames);
    // The files that waited, once the restore is over.
    void openWaiting();

private:
    QWidget* const window_;
    Prompts& prompts_;
    std::array<Pane*, 3> panes_;
    std::function<bool()> restoreToCome_;
    std::vector<std::pair<int, QString>> waiting_; // pane number and file
};

} // namespace zorvik
