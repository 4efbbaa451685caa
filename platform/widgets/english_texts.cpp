// Every Russian text of the program beside its English counterpart. Texts with a number or a
// name in them keep their %1 and %2 where the Russian has them.

#include "platform/widgets/english_texts.h"

#include <QHash>

namespace zorvik {
namespace {

// One entry of the table. Both members point at string literals, which last as long as the
// program, so nothing here is owned or freed. Being plain pointers, the pairs are in place before
// any code runs; the QString objects are made from them later, in englishCounterpart.
struct TextPair {
    // The key, compared character by character: case, punctuation, doubled spaces and spaces at
    // the ends all count. "закрыть" and "Закрыть" are two entries, and so are "Файл-%1" and
    // "Файл-%1 : ". "выбрать…" ends in the single character …, while the hint about the Ctrl key
    // ends in three separate dots. Whoever rewords a text where it is looked up must reword it
    // here too, or the lookup finds nothing.
    const char* russian;
    // Handed back exactly as written. Spaces at the ends matter: a piece such as "  not found" or
    // "Label text : " would otherwise run into whatever is put beside it. It must not be left
    // empty, because a caller testing isEmpty() could not tell that from a text the table does not
    // hold.
    const char* english;
};

// The order of the pairs and the headings between them play no part in the lookup, and a new pair
// needs no other change. A Russian text has one English counterpart for the whole program, so
// "вертикали" must read well wherever it is used. Some sentences are cut into pieces that are
// translated together: "левой кнопкой " and "мыши." become "with the left " and "mouse button.",
// so a change to one piece has to be checked against its neighbour. "Русский" and "English" stand
// for themselves, which makes the lookup return the name instead of a null string.
const TextPair kTexts[] = {
    // Main window
    {"Синхронный просмотр JPG-файлов", "Synchronous viewing of JPG files"},
    {"Картинки перемещаются мышкой. Если нужна синхронность - используйте клавишу Ctrl на клавиатуре ...",
     "Drag the pictures with the mouse. To move them together, hold the Ctrl key ..."},
    {"Файл1 : ", "File1 : "},
    {"Файл2:", "File2:"},
    {"Файл3:", "File3:"},
    {"Файл-%1", "File-%1"},
    {"Файл-%1 : ", "File-%1 : "},
    {"Файл %1", "File %1"},
    {"Сервис", "Tools"},
    // Menus
    {"открыть здесь", "open here"},
    {"открыть в i_view32.exe", "open in i_view32.exe"},
    {"открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)", "open in mspaint.exe (EDITING)"},
    {"Синхронное перемещение", "Synchronous movement"},
    {"Переместить в", "Move to"},
    {"начало по", "start"},
    {"конец по", "end"},
    {"середину по", "middle"},
    {"горизонтали", "horizontally"},
    {"вертикали", "vertically"},
    {"Повернуть на", "Rotate by"},
    {"Зеркальное отображение по", "Mirror"},
    {"Масштаб", "Zoom"},
    {"крупнее", "in"},
    {"мельче", "out"},
    {"натуральная величина", "natural size"},
    {"по ширине", "fit width"},
    {"целиком", "fit whole picture"},
    {"закрыть", "close"},
    {"сохранить", "save"},
    {"Открыть файл", "Open file"},
    {"Закрыть файл", "Close file"},
    {"Синхронность", "Synchronous"},
    {"Расположение окон", "Pane layout"},
    {"горизонтально", "stacked"},
    {"вертикально", "side by side"},
    {"Линейка", "Ruler"},
    {"Русский", "Русский"},
    {"English", "English"},
    // Messages
    {"Одна копия приложения : \"%1\" - уже работает", "One copy of the program : \"%1\" - is already running"},
    {"Ошибка выделения памяти", "Memory allocation error"},
    {"Не удаётся проверить, запущена ли уже программа: %1", "Cannot check whether the program is already running: %1"},
    {"файл : ", "file : "},
    {"  не найден", "  not found"},
    {"Файл %1 уже существует. Заменить его?", "The file %1 already exists. Replace it?"},
    {"BMP-файлы (*.bmp)", "BMP files (*.bmp)"},
    {"TIFF-файлы (*.tif *.tiff)", "TIFF files (*.tif *.tiff)"},
    {"PNG-файлы (*.png)", "PNG files (*.png)"},
    {"ОШИБКА ЗАПУСКА : %1  (КодОшибки=%2)", "START FAILED : %1  (ErrorCode=%2)"},
    {"Ошибка при открытии документа : %1", "Error opening the document : %1"},
    {"Язык интерфейса сменится при следующем запуске программы.",
     "The interface language changes at the next start of the program."},
    // Label dialog
    {"Атрибуты текстовой метки", "Text label attributes"},
    {"Текст метки : ", "Label text : "},
    {"Шрифт - Фон : ", "Font - Background : "},
    {"Прозрачность текста", "Transparent text"},
    {"Отмена", "Cancel"},
    // About window
    {"Программа zorvik.exe", "The program zorvik.exe"},
    {"Предназначена для того, чтобы синхронно ", "is made for viewing JPG files (or BMP files) "},
    {"просматривать JPG-файлы (или BMP-файлы).", "side by side, in step."},
    {"Ориентирована на геофизические диаграммы.", "It is meant for geophysical diagrams."},
    {"Позволяет одновременно просматривать ", "It shows at the same time "},
    {"до 3-х  файлов формата JPG или BMP.", "up to 3  files in JPG or BMP format."},
    {"Перемещение картинок в окне - левой кнопкой ", "Pictures are moved in the window with the left "},
    {"мыши.", "mouse button."},
    {"Для синхронного просмотра - необходимо", "For synchronous viewing, use"},
    {"использовать кнопку Ctrl на клавиатуре.", "the Ctrl key on the keyboard."},
    {"На любом рисунке можно установить свою ", "Any picture can carry a text label "},
    {"текстовую метку.", "of your own."},
    {"Для этого надо использовать ", "For this use "},
    {"правую кнопку мыши + Ctrl (на клавиатуре)", "the right mouse button + Ctrl (on the keyboard)"},
    {"Есть простейшие функции для манипуляции ", "There are simple functions for handling "},
    {"изображениями", "pictures"},
    {"(поворот на 90,180,270 град)", "(rotation by 90,180,270 degrees)"},
    {"Для удобства желательно дополнительно", "For convenience it is good to use"},
    {"использовать  \"линейку\" ", "the  \"ruler\" as well "},
    {"(программа tallun.exe),", "(the program tallun.exe),"},
    {"которую можно скачать с ", "which can be downloaded from "},
    {"И просмотрщик :  i_view32.exe", "And the viewer :  i_view32.exe"},
    {"(можно скачать с адреса : ", "(can be downloaded from : "},
    // Unsaved changes, recent files, the view
    {"Сохранить изменения в файле %1?", "Save the changes to the file %1?"},
    {"Да", "Yes"},
    {"Нет", "No"},
    {" (файл неполный)", " (incomplete file)"},
    {" (стр. %1 из %2)", " (page %1 of %2)"},
    {"Страница", "Page"},
    {"Картинка займёт %1 памяти. Открыть?", "The picture will take %1 of memory. Open it?"},
    {"Картинке нужно %1 памяти, а для картинок свободно %2.", "The picture needs %1 of memory, and %2 is free for pictures."},
    {"%1 ГБ", "%1 GB"},
    {"%1 МБ", "%1 MB"},
    {"следующая", "next"},
    {"предыдущая", "previous"},
    {"выбрать…", "choose…"},
    {"Страница (1–%1):", "Page (1–%1):"},
    {"Нет страницы «%1».", "There is no page \"%1\"."},
    {"Восстанавливать вид", "Restore the view"},
    {"Последние файлы", "Recent files"},
    {"(пусто)", "(empty)"},
    // Navigation
    {"Линия корреляции", "Correlation line"},
    {"нет", "none"},
    {"; точка в %1: %2, %3", "; point in %1: %2, %3"},
    {"Нет картинок", "No pictures"},
    {"Строка", "Row"},
    {"Столбец", "Column"},
    // Depth scales
    {"Шкала глубин", "Depth scale"},
    {"Глубина строки в середине…", "Depth of the middle row…"},
    {"Глубина этой строки…", "Depth of this row…"},
    {"Убрать шкалу", "Remove the scale"},
    {"Выровнять по глубине", "Align by depth"},
    {"Перейти на глубину…", "Go to depth…"},
    {"Глубина строки %1, м:", "Depth of row %1, m:"},
    {"Строк на метр (Отмена — указать вторую строку):", "Rows per metre (Cancel: point at a second row):"},
    {"Теперь укажите вторую строку: щелчок правой кнопкой по ней, «Глубина этой строки…».",
     "Now point at a second row: right-click it, \"Depth of this row…\"."},
    {"Щёлкните правой кнопкой по строке картинки.", "Right-click a row of the picture."},
    {"Это не число: %1", "This is not a number: %1"},
    {"Глубины двух строк должны различаться.", "The two rows must have different depths."},
    {"Число строк на метр не может быть нулём.", "The rows per metre cannot be zero."},
    {"У картинки в панели %1 нет шкалы глубин.", "The picture in pane %1 has no depth scale."},
    {"Ни у одной картинки нет шкалы глубин.", "No picture has a depth scale."},
    {"Глубина, м:", "Depth, m:"},
    {" (%1 м)", " (%1 m)"},
    {"Глубина %1 м для строки %2 нарушает порядок: у строки %3 глубина %4 м.",
     "Depth %1 m for row %2 breaks the order: row %3 is at %4 m."},
    {"Точки привязки…", "Depth picks…"},
    {"Точки привязки — панель %1", "Depth picks: pane %1"},
    {"Глубина, м", "Depth, m"},
    {"Отклонение, м", "Deviation, m"},
    {"Изменить глубину…", "Change depth…"},
    {"Удалить", "Delete"},
    {"В середину", "To the middle"},
    {"Закрыть", "Close"},
    {"Сохранить привязку рядом с файлом", "Save the picks beside the file"},
    {"Строки картинки сейчас — столбцы файла: сохраните картинку, затем привязку.",
     "The picture's rows are now the file's columns: save the picture, then the picks."},
    {"Привязка глубин к картинке «%1»: строка (от 0 сверху) и глубина, м.",
     "Depth picks of the picture \"%1\": row (from 0 at the top) and depth, m."},
    {"Привязка сохранена в файл «%1».", "The picks are saved in the file \"%1\"."},
    {"Не удалось записать файл «%1»: папки нет или в неё нельзя писать. Ничего не изменено.",
     "Cannot write the file \"%1\": the folder is missing or may not be written. Nothing was changed."},
    {"Не удалось записать файл «%1»: ошибка записи (нет места на диске?). Ничего не изменено.",
     "Cannot write the file \"%1\": a write error (is the disk full?). Nothing was changed."},
    {"Файл «%1» — ссылка другого пользователя в общей папке; он не записан.",
     "The file \"%1\" is another user's link in a shared folder; it was not written."},
    {"Файл привязки «%1» повреждён, строка %2: %3; привязка не прочитана.",
     "The picks file \"%1\" is damaged, line %2: %3; the picks were not read."},
    {"Файл привязки «%1» повреждён: %2; привязка не прочитана.",
     "The picks file \"%1\" is damaged: %2; the picks were not read."},
    {"нужны два числа: строка и глубина", "two numbers are needed: a row and a depth"},
    {"эта строка картинки уже была", "this row of the picture came already"},
    {"глубина нарушает порядок", "the depth breaks the order"},
    {"в нём меньше двух точек", "it holds fewer than two picks"},
    {"его не удаётся прочитать", "it cannot be read"},
    {"Глубины на полях", "Depth rulers"},
    {"Глубины в панели %1", "Depths in pane %1"},
    // What assistive technology reads
    {"%1 × %2 точек", "%1 × %2 pixels"},
    {", не видна: сдвинута за край", ", not in view: moved past the edge"},
    {", показано с точки (%1, %2) до точки (%3, %4)", ", showing from point (%1, %2) to point (%3, %4)"},
    {"Граница окон %1 и %2", "Border of panes %1 and %2"},
    {"пусто", "empty"},
    {"Шрифт", "Font"},
    {"Цвет фона", "Background colour"},
};

} // namespace

// Returns the English text for exactly this Russian one, or a null QString when the table has
// none; it does not fall back to the Russian, so that choice is the caller's. The text must be
// looked up with its markers still in place, before arg() fills them: "Файл %1" gives "File %1",
// but the filled "Файл 2" is no key and gives a null string. arg() goes by the number of a marker
// and not by its position, so an English text may put %2 before %1 if its grammar asks for it.
QString englishCounterpart(const QString& russian)
{
    // Built by the first call, which bears the cost of converting all the pairs; later calls only
    // search. The language lets one thread build a local static while others wait for it, and
    // afterwards the table is const and only read, so no lock is needed.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> texts;
        // insert() replaces the value of a key already there, so of two pairs with the same
        // Russian text the later one wins, without any warning. Both texts are decoded as UTF-8,
        // so the compiler has to read this source as UTF-8 and keep its narrow literals in UTF-8;
        // in another encoding the Cyrillic keys would come out garbled and match nothing.
        for (const TextPair& pair : kTexts)
            texts.insert(QString::fromUtf8(pair.russian), QString::fromUtf8(pair.english));
        return texts;
    }();
    // For an unknown key value() returns a default-constructed string and adds nothing to the
    // table. A string that is found shares its data with the table until one side changes it, so
    // returning it is cheap, and a caller that fills in markers or edits its copy leaves the table
    // as it was.
    return table.value(russian);
}

} // namespace zorvik
