// The main window's menus against the command table: every item's name, caption, place,
// separator, check mark, enabled state, shortcut and command.

#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <sstream>

namespace zorvik {
namespace {

// Rows of a menu that every pane has, transcribed from the window's design:
// depth | caption ("-" for a separator, trailing ">" for a sub-menu) | names | command | shortcuts
// Names and shortcuts list panes 1, 2 and 3 separated by spaces; each pane's item runs the one
// command on its own pane. "*" after the caption marks an item checked at start.
const char* const kFileMenuRows = R"(
0|открыть здесь|N8 N12 N18|openFile|Ctrl+1 Ctrl+2 Ctrl+3
0|Последние файлы>|RecentFiles1 RecentFiles2 RecentFiles3
0|-|N72 N74 N75
0|открыть в i_view32.exe|iview32exe1 iview32exe3 iview32exe4|openInViewer
0|открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)|mspaintexe1 mspaintexe2 mspaintexe3|openInEditor
0|-|N20 N22 N24
0|Синхронное перемещение*|N21 N23 N25|toggleFollowsInStep
0|Переместить в>|N27 N26 N46
1|начало по>|N28 N43 N53
2|горизонтали|N31 N45 N55|moveToStartHorizontally
2|вертикали|N32 N44 N54|moveToStartVertically
1|конец по>|N29 N40 N50
2|горизонтали|N33 N42 N52|moveToEndHorizontally
2|вертикали|N35 N41 N51|moveToEndVertically
1|середину по>|N30 N37 N47
2|горизонтали|N34 N39 N49|moveToMiddleHorizontally
2|вертикали|N36 N38 N48|moveToMiddleVertically
0|Масштаб>|ZoomMenu1 ZoomMenu2 ZoomMenu3
1|крупнее|ZoomIn1 ZoomIn2 ZoomIn3|zoomIn
1|мельче|ZoomOut1 ZoomOut2 ZoomOut3|zoomOut
1|натуральная величина|NaturalSize1 NaturalSize2 NaturalSize3|zoomToNaturalSize
1|по ширине|FitWidth1 FitWidth2 FitWidth3|zoomToFitWidth
1|целиком|FitWhole1 FitWhole2 FitWhole3|zoomToFitWhole
0|Страница>|PageMenu1 PageMenu2 PageMenu3
1|следующая|NextPage1 NextPage2 NextPage3|showNextPage
1|предыдущая|PreviousPage1 PreviousPage2 PreviousPage3|showPreviousPage
1|выбрать…|ChoosePage1 ChoosePage2 ChoosePage3|choosePage
0|-|N95 N96 N97
0|Повернуть на>|N98 N101 N104
1|90|N9011 N9012 N9013|turnBy90|9 Ctrl+9 Shift+9
1|180|N18011 N18012 N18013|turnBy180|8 Ctrl+8 Shift+8
1|270|N27011 N27012 N27013|turnBy270|7 Ctrl+7 Shift+7
0|Зеркальное отображение по>|N901 N79 N82
1|горизонтали|N78 N81 N84|mirrorLeftRight
1|вертикали|N77 N80 N83|mirrorTopBottom
0|Шкала глубин>|DepthMenu1 DepthMenu2 DepthMenu3
1|Глубина строки в середине…|DepthMiddle1 DepthMiddle2 DepthMiddle3|askDepthOfMiddleRow
1|Точки привязки…|DepthPicks1 DepthPicks2 DepthPicks3|showDepthPicks
1|Сохранить привязку рядом с файлом|DepthSave1 DepthSave2 DepthSave3|saveDepthSideFile
1|Убрать шкалу|DepthClear1 DepthClear2 DepthClear3|clearDepthScale
0|-|N3 N9 N17
0|закрыть|N10 N7 N16|closeFile
0|-|N2 N6 N15
0|сохранить|N4 N5 N14|saveFile|Ctrl+Shift+1 Ctrl+Shift+2 Ctrl+Shift+3
)";

// The pop-up menus' rows, in the same format as the table above. The commands overlap but the item
// names differ, since both menus live in one window and are searched by name. The turns list the
// same shortcuts in both tables, while opening and saving list theirs only in the file menu. The
// depth of the pointed row is asked only from here.
const char* const kPopupMenuRows = R"(
0|Открыть файл|N57 MenuItem1 MenuItem18|openFile
0|Последние файлы>|RecentFilesPopup1 RecentFilesPopup2 RecentFilesPopup3
0|Закрыть файл|N58 MenuItem2 MenuItem19|closeFile
0|-|N94 N93 N92
0|сохранить|N89 N90 N91|saveFile
0|-|N73 MenuItem3 MenuItem20
0|открыть в i_view32.exe|iview32exe2 MenuItem4 MenuItem21|openInViewer
0|-|N59 MenuItem5 MenuItem22
0|Синхронность*|N60 MenuItem6 MenuItem23|toggleFollowsInStep
0|-|N61 MenuItem7 MenuItem24
0|Повернуть на>|N107 N110 N113
1|90|N902 N903 N904|turnBy90|9 Ctrl+9 Shift+9
1|180|N1801 N1802 N1803|turnBy180|8 Ctrl+8 Shift+8
1|270|N2701 N2702 N2703|turnBy270|7 Ctrl+7 Shift+7
0|Масштаб>|ZoomPopup1 ZoomPopup2 ZoomPopup3
1|крупнее|ZoomIn1Popup ZoomIn2Popup ZoomIn3Popup|zoomIn
1|мельче|ZoomOut1Popup ZoomOut2Popup ZoomOut3Popup|zoomOut
1|натуральная величина|NaturalSize1Popup NaturalSize2Popup NaturalSize3Popup|zoomToNaturalSize
1|по ширине|FitWidth1Popup FitWidth2Popup FitWidth3Popup|zoomToFitWidth
1|целиком|FitWhole1Popup FitWhole2Popup FitWhole3Popup|zoomToFitWhole
0|Страница>|PageMenu1Popup PageMenu2Popup PageMenu3Popup
1|следующая|NextPage1Popup NextPage2Popup NextPage3Popup|showNextPage
1|предыдущая|PreviousPage1Popup PreviousPage2Popup PreviousPage3Popup|showPreviousPage
1|выбрать…|ChoosePage1Popup ChoosePage2Popup ChoosePage3Popup|choosePage
0|Переместить в>|N62 MenuItem8 MenuItem25
1|начало по>|N69 MenuItem9 MenuItem26
2|горизонтали|N71 MenuItem10 MenuItem27|moveToStartHorizontally
2|вертикали|N70 MenuItem11 MenuItem28|moveToStartVertically
1|конец по>|N66 MenuItem12 MenuItem29
2|горизонтали|N68 MenuItem13 MenuItem30|moveToEndHorizontally
2|вертикали|N67 MenuItem14 MenuItem31|moveToEndVertically
1|середину по>|N63 MenuItem15 MenuItem32
2|горизонтали|N65 MenuItem16 MenuItem33|moveToMiddleHorizontally
2|вертикали|N64 MenuItem17 MenuItem34|moveToMiddleVertically
0|-|DepthSeparator1 DepthSeparator2 DepthSeparator3
0|Глубина этой строки…|DepthHere1 DepthHere2 DepthHere3|askDepthOfPointedRow
)";

// The three panes' entries of a cell, empty where the row has no such cell.
QStringList column(const QStringList& cells, int index)
{
    // Cells at the end of a row may be left out. The row of closeFile has four cells, so asking
    // for cell 4 gives three empty strings, and the caller can index by pane without a check.
    return index < cells.size() ? cells[index].split(' ') : QStringList{"", "", ""};
}

// The outline that the dump below must produce for pane `pane` of a pane menu table.
QString expectedOutline(const char* rows, int pane)
{
    // Built as text in exactly the format of dumpActions, spaces and quotes included; a change to
    // one needs the same change in the other. For pane 2 the row "2|горизонтали|N31 N45
    // N55|moveToStartHorizontally" becomes four spaces, N45, the quoted caption and
    // moveToStartHorizontally@2.
    QString outline;
    // Skipping empty parts drops the blank line that follows the opening of the raw string.
    for (const QString& line : QString::fromUtf8(rows).split('\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split('|');
        const int depth = cells[0].toInt();
        QString caption = cells[1];
        // Panes count from 1 and the names in the cell from 0. Every row, separators included,
        // must therefore name three items.
        const QString name = cells[2].split(' ')[pane - 1];
        const QString indent(depth * 2, ' ');
        // Separators and sub-menus must be dealt with before the command is read: their rows end
        // after the names, so cells[3] would be out of range.
        if (caption == "-") {
            outline += indent + name + " -\n";
            continue;
        }
        if (caption.endsWith('>')) {
            outline += indent + name + " \"" + caption.chopped(1) + "\" >\n";
            continue;
        }
        const bool checked = caption.endsWith('*');
        if (checked)
            caption.chop(1);
        // Every command in the two tables acts on a pane, so the suffix is added without a
        // condition here, unlike in the dump.
        const QString command = cells[3] + "@" + QString::number(pane);
        const QString shortcut = column(cells, 4)[pane - 1];
        // Neither "[ ]" nor "disabled" is ever written here, so an item that starts unchecked or
        // disabled makes the comparison fail.
        outline += indent + name + " \"" + caption + "\" " + command + (shortcut.isEmpty() ? "" : " " + shortcut) +
                   (checked ? " [x]" : "") + "\n";
    }
    return outline;
}

// One line per item: name, caption, command (with "@n" when it acts on pane n), shortcut, check
// mark and a disabled state.
void dumpActions(const QList<QAction*>& actions, int depth, QString& out)
{
    const QString indent(depth * 2, ' ');
    for (QAction* action : actions) {
        // The order of the tests matters: a separator and a sub-menu have their own short forms,
        // and only what remains is dumped with command, shortcut and states.
        if (action->isSeparator()) {
            out += indent + action->objectName() + " -\n";
        } else if (action->menu()) {
            out += indent + action->objectName() + " \"" + action->text() + "\" >\n";
            // The sub-menu's items follow their parent at once, two spaces deeper, which is the
            // order of the rows in the tables.
            dumpActions(action->menu()->actions(), depth + 1, out);
        } else {
            // Portable text reads the same on every platform and in every language, so it can be
            // compared with "Ctrl+Shift+1" in the table.
            const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
            // An item without this property yields an invalid QVariant and gets no "@n"; the items
            // of the service menu are dumped that way.
            const QVariant pane = action->property("pane");
            const QString command =
                action->property("command").toString() + (pane.isValid() ? "@" + pane.toString() : "");
            // The check mark has three forms: nothing for an item that cannot be checked, "[x]"
            // for on and "[ ]" for off.
            out += indent + action->objectName() + " \"" + action->text() + "\" " + command +
                   (shortcut.isEmpty() ? "" : " " + shortcut) +
                   (action->isCheckable() ? (action->isChecked() ? " [x]" : " [ ]") : "") +
                   (action->isEnabled() ? "" : " disabled") + "\n";
        }
    }
}

QString dumpMenu(QMenu* menu)
{
    QString out;
    dumpActions(menu->actions(), 0, out);
    return out;
}

// Adds nothing to the base fixture but a name for the suite. The window is not shown here, as
// reading actions does not need it; the one test that opens menus shows it itself.
class MainWindowMenuTest : public testing::PaneFormTest {
protected:
};

TEST_F(MainWindowMenuTest, MenuBarHoldsTheMenusInOrder)
{
    QString bar;
    // The bar is dumped by its own loop, because dumpActions would descend into the menus and give
    // no enabled state for their titles.
    for (QAction* action : form.menuBar()->actions())
        bar += action->objectName() + " \"" + action->text() + "\"" + (action->menu() ? " >" : "") +
               (action->isEnabled() ? "" : " disabled") + "\n";
    EXPECT_EQ(bar.toStdString(),
              "N1 \"Файл 1\" >\nN11 \"Файл 2\" >\nN13 \"Файл 3\" >\nN85 \"Сервис\" >\nN56 \"?\"\nN76 \"version 1.04  "
              "(04.07.2006)\" disabled\n");
    // This item has no menu behind it: it carries a command directly, which the outline of the bar
    // does not show.
    EXPECT_EQ(form.findChild<QAction*>("N56")->property("command").toString(), "showAbout");
}

TEST_F(MainWindowMenuTest, EachPaneMenuMatchesTheTable)
{
    // The names follow no pattern, so they are listed in pane order.
    const char* const menuNames[] = {"N1", "N11", "N13"};
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        QMenu* menu = form.findChild<QMenu*>(menuNames[pane - 1]);
        // Has to stop the test, because dumpMenu dereferences the pointer.
        ASSERT_NE(menu, nullptr);
        // The whole menu is compared as one text, so a missing, extra, moved or wrongly nested
        // item fails as well as a wrong caption.
        EXPECT_EQ(dumpMenu(menu).toStdString(), expectedOutline(kFileMenuRows, pane).toStdString());
    }
}

TEST_F(MainWindowMenuTest, EachPopupMenuMatchesTheTable)
{
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        QMenu* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenu%1").arg(pane));
        ASSERT_NE(menu, nullptr);
        // The menu found by name must be the very object that the pane holds, not just one with
        // equal items.
        EXPECT_EQ(menu, form.pane(pane).popup());
        EXPECT_EQ(dumpMenu(menu).toStdString(), expectedOutline(kPopupMenuRows, pane).toStdString());
    }
}

TEST_F(MainWindowMenuTest, ServiceMenuMatchesTheTable)
{
    // Written out by hand, since these items belong to the window and not to a pane. Note the
    // pairing: "горизонтально" runs arrangePanesStacked and "вертикально" runs
    // arrangePanesSideBySide.
    EXPECT_EQ(dumpMenu(form.findChild<QMenu*>("N85")).toStdString(),
              "N86 \"Расположение окон\" >\n"
              "  N87 \"горизонтально\" arrangePanesStacked Ctrl+H\n"
              "  N88 \"вертикально\" arrangePanesSideBySide Ctrl+V\n"
              "N19 \"Линейка\" startRuler Ctrl+L\n"
              "LanguageMenu \"Язык / Language\" >\n"
              "  LanguageRussian \"Русский\" chooseRussian [x]\n"
              "  LanguageEnglish \"English\" chooseEnglish [ ]\n"
              "RestoreView \"Восстанавливать вид\" toggleViewRestore [ ]\n"

              "N116 \"Линия корреляции\" toggleCorrelationLine Ctrl+K [ ]\n"
              "AlignByDepth \"Выровнять по глубине\" alignByDepth Ctrl+D\n"
              "GoToDepth \"Перейти на глубину…\" goToDepth Ctrl+G\n"
              "DepthRulers \"Глубины на полях\" toggleDepthRulers [x]\n");
}

TEST_F(MainWindowMenuTest, TriggeringAnItemRunsItsCommandOnce)
{
    std::vector<std::pair<std::string, int>> ran;
    // The name is copied into a std::string, so the list does not depend on how long the pointer
    // stays valid.
    form.setCommandObserver([&](const char* command, int pane) { ran.emplace_back(command, pane); });
    // Two window commands surround two pop-up items, MenuItem6 of pane 2 and N1803 of pane 3. The
    // last one puts the panes back as they were stacked at the start.
    for (const char* item : {"N88", "MenuItem6", "N1803", "N87"})
        form.findChild<QAction*>(item)->trigger();
    // Comparing the whole list proves the order and that no command ran twice. A command of the
    // window is reported with pane 0.
    EXPECT_EQ(
        ran,
        (std::vector<std::pair<std::string, int>>{
            {"arrangePanesSideBySide", 0}, {"toggleFollowsInStep", 2}, {"turnBy180", 3}, {"arrangePanesStacked", 0}}));
}

TEST_F(MainWindowMenuTest, RightClickOnPictureOrPanelOpensThePanesPopupMenu)
{
    form.show();
    for (int number = 1; number <= 3; ++number) {
        const Pane& pane = form.pane(number);
        // Both are tried because the picture lies inside the panel and either can be under the
        // pointer. The casts give the list one element type.
        for (QWidget* target : {static_cast<QWidget*>(pane.panel()), static_cast<QWidget*>(pane.image())}) {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(target, &click);
            // Can be checked right after sendEvent only because the menu opens without blocking; a
            // handler that waited for the menu to close would hold the test here.
            EXPECT_EQ(QApplication::activePopupWidget(), pane.popup()) << target->objectName().toStdString();
            // Closed before the next click, so that a menu left open from this one cannot satisfy
            // the next check.
            pane.popup()->hide();
        }
        // The names are those of the checkable toggleFollowsInStep rows, here from the file menu
        // table and below from the pop-up table, which ties the pane's two pointers to the right
        // items.
        EXPECT_EQ(pane.followItem()->objectName(), (QStringList{"N21", "N23", "N25"}[number - 1]));
        EXPECT_EQ(pane.followPopupItem()->objectName(), (QStringList{"N60", "MenuItem6", "MenuItem23"}[number - 1]));
    }
}

} // namespace
} // namespace zorvik
