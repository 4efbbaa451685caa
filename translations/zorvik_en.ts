<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>zorvik</name>
    <message>
        <extracomment>Main window</extracomment>
        <source>Синхронный просмотр JPG-файлов</source>
        <translation>Synchronous viewing of JPG files</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Картинки перемещаются мышкой. Если нужна синхронность - используйте клавишу Ctrl на клавиатуре ...</source>
        <translation>Drag the pictures with the mouse. To move them together, hold the Ctrl key ...</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл1 : </source>
        <translation>File1 : </translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл2:</source>
        <translation>File2:</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл3:</source>
        <translation>File3:</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл-%1</source>
        <translation>File-%1</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл-%1 : </source>
        <translation>File-%1 : </translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Файл %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <extracomment>Main window</extracomment>
        <source>Сервис</source>
        <translation>Tools</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>открыть здесь</source>
        <translation>open here</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>открыть в i_view32.exe</source>
        <translation>open in i_view32.exe</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)</source>
        <translation>open in mspaint.exe (EDITING)</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Синхронное перемещение</source>
        <translation>Synchronous movement</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Переместить в</source>
        <translation>Move to</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>начало по</source>
        <translation>start</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>конец по</source>
        <translation>end</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>середину по</source>
        <translation>middle</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>горизонтали</source>
        <translation>horizontally</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>вертикали</source>
        <translation>vertically</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Повернуть на</source>
        <translation>Rotate by</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Зеркальное отображение по</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>крупнее</source>
        <translation>in</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>мельче</source>
        <translation>out</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>натуральная величина</source>
        <translation>natural size</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>по ширине</source>
        <translation>fit width</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>целиком</source>
        <translation>fit whole picture</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>закрыть</source>
        <translation>close</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>сохранить</source>
        <translation>save</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Закрыть файл</source>
        <translation>Close file</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Синхронность</source>
        <translation>Synchronous</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Расположение окон</source>
        <translation>Pane layout</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>горизонтально</source>
        <translation>stacked</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>вертикально</source>
        <translation>side by side</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Линейка</source>
        <translation>Ruler</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <extracomment>Menus</extracomment>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Одна копия приложения : "%1" - уже работает</source>
        <translation>One copy of the program : "%1" - is already running</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Ошибка выделения памяти</source>
        <translation>Memory allocation error</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Не удаётся проверить, запущена ли уже программа: %1</source>
        <translation>Cannot check whether the program is already running: %1</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>файл : </source>
        <translation>file : </translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>  не найден</source>
        <translation>  not found</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>BMP-файлы (*.bmp)</source>
        <translation>BMP files (*.bmp)</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>TIFF-файлы (*.tif *.tiff)</source>
        <translation>TIFF files (*.tif *.tiff)</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>PNG-файлы (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>ОШИБКА ЗАПУСКА : %1  (КодОшибки=%2)</source>
        <translation>START FAILED : %1  (ErrorCode=%2)</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Ошибка при открытии документа : %1</source>
        <translation>Error opening the document : %1</translation>
    </message>
    <message>
        <extracomment>Messages</extracomment>
        <source>Язык интерфейса сменится при следующем запуске программы.</source>
        <translation>The interface language changes at the next start of the program.</translation>
    </message>
    <message>
        <extracomment>Label dialog</extracomment>
        <source>Атрибуты текстовой метки</source>
        <translation>Text label attributes</translation>
    </message>
    <message>
        <extracomment>Label dialog</extracomment>
        <source>Текст метки : </source>
        <translation>Label text : </translation>
    </message>
    <message>
        <extracomment>Label dialog</extracomment>
        <source>Шрифт - Фон : </source>
        <translation>Font - Background : </translation>
    </message>
    <message>
        <extracomment>Label dialog</extracomment>
        <source>Прозрачность текста</source>
        <translation>Transparent text</translation>
    </message>
    <message>
        <extracomment>Label dialog</extracomment>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Программа zorvik.exe</source>
        <translation>The program zorvik.exe</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Предназначена для того, чтобы синхронно </source>
        <translation>is made for viewing JPG files (or BMP files) </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>просматривать JPG-файлы (или BMP-файлы).</source>
        <translation>side by side, in step.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Ориентирована на геофизические диаграммы.</source>
        <translation>It is meant for geophysical diagrams.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Позволяет одновременно просматривать </source>
        <translation>It shows at the same time </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>до 3-х  файлов формата JPG или BMP.</source>
        <translation>up to 3  files in JPG or BMP format.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Перемещение картинок в окне - левой кнопкой </source>
        <translation>Pictures are moved in the window with the left </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>мыши.</source>
        <translation>mouse button.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Для синхронного просмотра - необходимо</source>
        <translation>For synchronous viewing, use</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>использовать кнопку Ctrl на клавиатуре.</source>
        <translation>the Ctrl key on the keyboard.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>На любом рисунке можно установить свою </source>
        <translation>Any picture can carry a text label </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>текстовую метку.</source>
        <translation>of your own.</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Для этого надо использовать </source>
        <translation>For this use </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>правую кнопку мыши + Ctrl (на клавиатуре)</source>
        <translation>the right mouse button + Ctrl (on the keyboard)</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Есть простейшие функции для манипуляции </source>
        <translation>There are simple functions for handling </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>изображениями</source>
        <translation>pictures</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>(поворот на 90,180,270 град)</source>
        <translation>(rotation by 90,180,270 degrees)</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>Для удобства желательно дополнительно</source>
        <translation>For convenience it is good to use</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>использовать  "линейку" </source>
        <translation>the  "ruler" as well </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>(программа tallun.exe),</source>
        <translation>(the program tallun.exe),</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>которую можно скачать с </source>
        <translation>which can be downloaded from </translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>И просмотрщик :  i_view32.exe</source>
        <translation>And the viewer :  i_view32.exe</translation>
    </message>
    <message>
        <extracomment>About window</extracomment>
        <source>(можно скачать с адреса : </source>
        <translation>(can be downloaded from : </translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Сохранить изменения в файле %1?</source>
        <translation>Save the changes to the file %1?</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source> (файл неполный)</source>
        <translation> (incomplete file)</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source> (стр. %1 из %2)</source>
        <translation> (page %1 of %2)</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Картинка займёт %1 памяти. Открыть?</source>
        <translation>The picture will take %1 of memory. Open it?</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Картинке нужно %1 памяти, а для картинок свободно %2.</source>
        <translation>The picture needs %1 of memory, and %2 is free for pictures.</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>%1 ГБ</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>следующая</source>
        <translation>next</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>предыдущая</source>
        <translation>previous</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>выбрать…</source>
        <translation>choose…</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Страница (1–%1):</source>
        <translation>Page (1–%1):</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Нет страницы «%1».</source>
        <translation>There is no page "%1".</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Восстанавливать вид</source>
        <translation>Restore the view</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>Последние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <extracomment>Unsaved changes, recent files, the view</extracomment>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>Линия корреляции</source>
        <translation>Correlation line</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>; точка в %1: %2, %3</source>
        <translation>; point in %1: %2, %3</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>Нет картинок</source>
        <translation>No pictures</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>Строка</source>
        <translation>Row</translation>
    </message>
    <message>
        <extracomment>Navigation</extracomment>
        <source>Столбец</source>
        <translation>Column</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Шкала глубин</source>
        <translation>Depth scale</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина строки в середине…</source>
        <translation>Depth of the middle row…</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина этой строки…</source>
        <translation>Depth of this row…</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Убрать шкалу</source>
        <translation>Remove the scale</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Выровнять по глубине</source>
        <translation>Align by depth</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Перейти на глубину…</source>
        <translation>Go to depth…</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина строки %1, м:</source>
        <translation>Depth of row %1, m:</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Строк на метр (Отмена — указать вторую строку):</source>
        <translation>Rows per metre (Cancel: point at a second row):</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Теперь укажите вторую строку: щелчок правой кнопкой по ней, «Глубина этой строки…».</source>
        <translation>Now point at a second row: right-click it, "Depth of this row…".</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Щёлкните правой кнопкой по строке картинки.</source>
        <translation>Right-click a row of the picture.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Это не число: %1</source>
        <translation>This is not a number: %1</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубины двух строк должны различаться.</source>
        <translation>The two rows must have different depths.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Число строк на метр не может быть нулём.</source>
        <translation>The rows per metre cannot be zero.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>У картинки в панели %1 нет шкалы глубин.</source>
        <translation>The picture in pane %1 has no depth scale.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Ни у одной картинки нет шкалы глубин.</source>
        <translation>No picture has a depth scale.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина, м:</source>
        <translation>Depth, m:</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source> (%1 м)</source>
        <translation> (%1 m)</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина %1 м для строки %2 нарушает порядок: у строки %3 глубина %4 м.</source>
        <translation>Depth %1 m for row %2 breaks the order: row %3 is at %4 m.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина %1 м %2.</source>
        <translation>Depth %1 m %2.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>вне полосы %1: показано её начало</source>
        <translation>outside strip %1: its start is shown</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>вне полосы %1: показан её конец</source>
        <translation>outside strip %1: its end is shown</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>вне полос %1: показаны их начала</source>
        <translation>outside strips %1: their starts are shown</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>вне полос %1: показаны их концы</source>
        <translation>outside strips %1: their ends are shown</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Точки привязки…</source>
        <translation>Depth picks…</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Точки привязки — панель %1</source>
        <translation>Depth picks: pane %1</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубина, м</source>
        <translation>Depth, m</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Отклонение, м</source>
        <translation>Deviation, m</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Изменить глубину…</source>
        <translation>Change depth…</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>В середину</source>
        <translation>To the middle</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Сохранить привязку рядом с файлом</source>
        <translation>Save the picks beside the file</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Строки картинки сейчас — столбцы файла: сохраните картинку, затем привязку.</source>
        <translation>The picture's rows are now the file's columns: save the picture, then the picks.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Привязка глубин к картинке «%1»: строка (от 0 сверху) и глубина, м.</source>
        <translation>Depth picks of the picture "%1": row (from 0 at the top) and depth, m.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Привязка сохранена в файл «%1».</source>
        <translation>The picks are saved in the file "%1".</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Не удалось записать файл «%1»: папки нет или в неё нельзя писать. Ничего не изменено.</source>
        <translation>Cannot write the file "%1": the folder is missing or may not be written. Nothing was changed.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Не удалось записать файл «%1»: ошибка записи (нет места на диске?). Ничего не изменено.</source>
        <translation>Cannot write the file "%1": a write error (is the disk full?). Nothing was changed.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Файл «%1» — ссылка другого пользователя в общей папке; он не записан.</source>
        <translation>The file "%1" is another user's link in a shared folder; it was not written.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Файл привязки «%1» повреждён, строка %2: %3; привязка не прочитана.</source>
        <translation>The picks file "%1" is damaged, line %2: %3; the picks were not read.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Файл привязки «%1» повреждён: %2; привязка не прочитана.</source>
        <translation>The picks file "%1" is damaged: %2; the picks were not read.</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>нужны два числа: строка и глубина</source>
        <translation>two numbers are needed: a row and a depth</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>эта строка картинки уже была</source>
        <translation>this row of the picture came already</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>глубина нарушает порядок</source>
        <translation>the depth breaks the order</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>в нём меньше двух точек</source>
        <translation>it holds fewer than two picks</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>его не удаётся прочитать</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубины на полях</source>
        <translation>Depth rulers</translation>
    </message>
    <message>
        <extracomment>Depth scales</extracomment>
        <source>Глубины в панели %1</source>
        <translation>Depths in pane %1</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>Файл %1 повреждён: %2</source>
        <translation>The %1 file is damaged: %2</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>Вид файла %1 не поддерживается</source>
        <translation>This kind of %1 file is not supported</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>файл обрывается раньше конца</source>
        <translation>the file ends too soon</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>неверная контрольная сумма</source>
        <translation>a checksum is wrong</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>сжатые данные повреждены</source>
        <translation>the compressed data is damaged</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>не файл TIFF</source>
        <translation>not a TIFF file</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>не файл PNG</source>
        <translation>not a PNG file</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>нет страницы %1</source>
        <translation>there is no page %1</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>неверный размер страницы</source>
        <translation>the page size is wrong</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>нет палитры</source>
        <translation>there is no palette</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>неверный размер плиток</source>
        <translation>the tile size is wrong</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>слишком большие полосы</source>
        <translation>the strips are too large</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>полоса %1 не читается</source>
        <translation>strip %1 cannot be read</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>плитка %1 не читается</source>
        <translation>tile %1 cannot be read</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>строка %1 не читается</source>
        <translation>row %1 cannot be read</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>лишняя строка</source>
        <translation>a row too many</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>не все строки прочитаны</source>
        <translation>not all rows were read</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>неверное значение тега</source>
        <translation>a tag has a wrong value</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>блок данных выходит за конец файла</source>
        <translation>a data block runs past the end of the file</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>блок данных не читается</source>
        <translation>a data block cannot be read</translation>
    </message>
    <message>
        <extracomment>Pictures refused: the message, then the reason in the program's words or the library's</extracomment>
        <source>страница не читается</source>
        <translation>the page cannot be read</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>%1 × %2 точек</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>, не видна: сдвинута за край</source>
        <translation>, not in view: moved past the edge</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>, показано с точки (%1, %2) до точки (%3, %4)</source>
        <translation>, showing from point (%1, %2) to point (%3, %4)</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>Граница окон %1 и %2</source>
        <translation>Border of panes %1 and %2</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <extracomment>What assistive technology reads</extracomment>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
</context>
</TS>
