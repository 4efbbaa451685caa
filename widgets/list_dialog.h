#pragma once
// The dialog behind Prompts::chooseFromList: the rows in a table, a button per action on the
// selected row, and "Закрыть".

#include "widgets/prompts.h"

#include <QDialog>

class QTreeWidget;

namespace zorvik {

class ListDialog : public QDialog {
public:
    ListDialog(const ListRequest& request, QWidget* parent = nullptr);

    // The action pressed and its row; nothing when the dialog was closed.
    const std::optional<ListChoice>& choice() const { return choice_; }

private:
    QTreeWidget* list_ = nullptr;
    std::optional<ListChoice> choice_;
};

} // namespace zorvik
