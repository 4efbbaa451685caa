// Refusals of picture files in the interface's language: the libraries' usual conditions in the
// program's words, anything else in the library's, a reason's number kept, the file's name left be.

#include "formats/refusal_messages.h"
#include "widgets/ui_language.h"
#include "widgets/ui_message.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

// One refusal on its way to the user: `format` and `libraryText` go into refusalMessage(),
// `russian` is what must come back, and `english` is what uiMessage() must turn that into.
struct MessageCase {
    const char* format;
    const char* libraryText;
    const char* russian;
    const char* english;
};

// Different library texts may share one reason: "Read error on strip 3; got 97 bytes, expected
// 197" and "the file ends too soon" both end as the file ending too soon, the strip's numbers
// dropped. The page number in "нет страницы 4" is kept. An unsupported kind of file gets a
// sentence of its own, with no reason after a colon.
const MessageCase kCases[] = {
    {"PNG", "the file ends too soon", "Файл PNG повреждён: файл обрывается раньше конца",
     "The PNG file is damaged: the file ends too soon"},
    {"TIFF", "Read error on strip 3; got 97 bytes, expected 197", "Файл TIFF повреждён: файл обрывается раньше конца",
     "The TIFF file is damaged: the file ends too soon"},
    {"PNG", "IDAT: CRC error", "Файл PNG повреждён: неверная контрольная сумма",
     "The PNG file is damaged: a checksum is wrong"},
    {"TIFF", "Decoding error at scanline 0, incorrect data check", "Файл TIFF повреждён: неверная контрольная сумма",
     "The TIFF file is damaged: a checksum is wrong"},
    {"PNG", "IDAT: invalid distance too far back", "Файл PNG повреждён: сжатые данные повреждены",
     "The PNG file is damaged: the compressed data is damaged"},
    {"TIFF", "Bad code word at line 1 of strip 0 (x 55)", "Файл TIFF повреждён: сжатые данные повреждены",
     "The TIFF file is damaged: the compressed data is damaged"},
    {"TIFF", "Sorry, can not handle images with 12-bit samples", "Вид файла TIFF не поддерживается",
     "This kind of TIFF file is not supported"},
    {"PNG", "Invalid bit depth in IHDR", "Вид файла PNG не поддерживается", "This kind of PNG file is not supported"},
    {"TIFF", "Not a TIFF or MDI file, bad magic number 0 (0x0)", "Файл TIFF повреждён: не файл TIFF",
     "The TIFF file is damaged: not a TIFF file"},
    {"TIFF", "нет страницы 4", "Файл TIFF повреждён: нет страницы 4", "The TIFF file is damaged: there is no page 4"},
    // What the table lacks keeps the library's words.
    {"PNG", "IHDR: out of place", "Файл PNG повреждён: IHDR: out of place",
     "The PNG file is damaged: IHDR: out of place"},
};

class UiMessageTest : public ::testing::Test {
protected:
    // The language outlives a test, so Russian is put back even after a failed check; otherwise
    // the next test would start in English.
    void TearDown() override { setUiLanguage(UiLanguage::Russian); }
};

TEST_F(UiMessageTest, EveryReasonOfTheTableSpeaksTheInterfacesLanguage)
{
    for (const MessageCase& c : kCases) {
        // From the second case on, the interface is still English from the turn before, yet the
        // message must come back in Russian: translating is left to uiMessage().
        const std::string message = refusalMessage(c.format, c.libraryText);
        EXPECT_EQ(message, c.russian) << c.libraryText;
        const QString shown = QString::fromStdString(message + "\n/data/logs/a_1.png");
        setUiLanguage(UiLanguage::Russian);
        EXPECT_EQ(uiMessage(shown), shown) << c.libraryText;
        setUiLanguage(UiLanguage::English);
        EXPECT_EQ(uiMessage(shown).toStdString(), std::string(c.english) + "\n/data/logs/a_1.png") << c.libraryText;
    }
}

TEST_F(UiMessageTest, OtherMessagesAndSeveralFilesLineByLine)
{
    setUiLanguage(UiLanguage::English);
    // Three refusals parted by blank lines. The first and last are translated with their strip
    // number kept, while the middle one, the file names and the blank lines pass through
    // unchanged.
    const QString several = QString::fromStdString(
        refusalMessage("PNG", "the file ends too soon") + "\n/a.png\n\n" +
        "Bitmap image is not valid\n/b.bmp\n\nФайл TIFF повреждён: полоса 2 не читается\n/c.tif");
    EXPECT_EQ(uiMessage(several).toStdString(),
              "The PNG file is damaged: the file ends too soon\n/a.png\n\n"
              "Bitmap image is not valid\n/b.bmp\n\n"
              "The TIFF file is damaged: strip 2 cannot be read\n/c.tif");
}

} // namespace
} // namespace zorvik
