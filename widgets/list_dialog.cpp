/*
 * Fills a table from a request and turns a press on an action button into a pair of action and
 * row. The constructor does all the work: the rows and the starting selection first, then the
 * buttons, then the link that keeps the action buttons enabled only while some row is current. A
 * press stores its pair before accepting the dialog; closing it stores nothing, so a caller tells
 * the two apart by whether choice() holds a value.
 */
#include "widgets/list_dialog.h"

#include "widgets/ui_language.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zorvik {

ListDialog::ListDialog(const ListRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(request.title);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListRows"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels(request.headings);
    for (const QStringList& row : request.rows) {
        auto* item = new QTreeWidgetItem(list_, row);
        // The first column keeps its default alignment; in a row of three cells, cells 1 and 2 are
        // set right.
        for (int column = 1; column < row.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Numbers set right stay beside their headings rather than at the far edge.
    list_->header()->setStretchLastSection(false);
    // An index outside the rows, such as -1 or 0 for an empty list, selects nothing here.
    if (request.selectedRow >= 0 && request.selectedRow < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(request.selectedRow));

    auto* buttons = new QDialogButtonBox(this);
    QList<QPushButton*> actionButtons;
    for (int action = 0; action < request.actions.size(); ++action) {
        QPushButton* button = buttons->addButton(request.actions[action], QDialogButtonBox::ActionRole);
        button->setObjectName(QStringLiteral("ListAction%1").arg(action));
        actionButtons << button;
        // The action number is captured by value because the loop variable is gone by the time of
        // a click; the row is looked up only at the press.
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (QTreeWidgetItem* item = list_->currentItem()) {
                choice_ = ListChoice{action, list_->indexOfTopLevelItem(item)};
                accept();
            }
        });
    }
    buttons->addButton(uiText("Закрыть"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("ListClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Holds its own copy of the button list, since the local one ends with the constructor.
    const auto enableActions = [this, actionButtons] {
        for (QPushButton* button : actionButtons)
            button->setEnabled(list_->currentItem() != nullptr);
    };
    connect(list_, &QTreeWidget::currentItemChanged, this, enableActions);
    // The selection made above came before the connection, so the buttons' first state has to be
    // set by hand.
    enableActions();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(520, 360);
}

} // namespace zorvik
