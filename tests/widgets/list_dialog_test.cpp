// The list behind Prompts::chooseFromList, with its buttons pressed as a user would.

#include "widgets/list_dialog.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

// The request the cases share. Its second row is preselected, so an action pressed without
// touching the list must answer with row 1.
ListRequest twoRows()
{
    ListRequest request;
    request.title = QStringLiteral("Picks");
    request.headings = {QStringLiteral("Row"), QStringLiteral("Depth")};
    request.rows = {{QStringLiteral("100"), QStringLiteral("1000")}, {QStringLiteral("200"), QStringLiteral("1010")}};
    request.actions = {QStringLiteral("Change"), QStringLiteral("Delete")};
    request.selectedRow = 1;
    return request;
}

// Finds a button by its object name. The result is null when no button has that name, and the
// callers use it unchecked.
QPushButton* button(ListDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(ListDialogTest, AnActionAnswersWithTheSelectedRowAndCloseWithNothing)
{
    {
        ListDialog dialog(twoRows());
        const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListRows"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("1010"));
        EXPECT_EQ(button(dialog, "ListAction0")->text(), QStringLiteral("Change"));
        button(dialog, "ListAction1")->click();
        EXPECT_EQ(dialog.choice(), (ListChoice{1, 1}));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        ListDialog dialog(twoRows());
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListRows"));
        // Moves the selection off the preselected row: the answer has to follow the list's current
        // row, not the `selectedRow` of the request.
        list->setCurrentItem(list->topLevelItem(0));
        button(dialog, "ListAction0")->click();
        EXPECT_EQ(dialog.choice(), (ListChoice{0, 0}));
    }
    {
        ListDialog dialog(twoRows());
        button(dialog, "ListClose")->click();
        EXPECT_FALSE(dialog.choice());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        // With no row to act on, the actions wait.
        ListRequest empty = twoRows();
        // Only the rows go; `selectedRow` stays 1, so the dialog also has to cope with a
        // preselected index that points past the end of the list.
        empty.rows.clear();
        ListDialog dialog(empty);
        EXPECT_FALSE(button(dialog, "ListAction0")->isEnabled());
    }
}

} // namespace
} // namespace zorvik
