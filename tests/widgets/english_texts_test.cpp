// The English interface speaks exactly the texts of translations/zorvik_en.ts: each finished
// message comes out of the program character for character (spaces at either end, quotes, %1
// kept), so what a translator writes there is what the user reads.

#include "widgets/english_texts.h"
#include "widgets/ui_language.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvik {
namespace {

struct TranslatedText {
    QString russian;
    QString english;
};

std::vector<TranslatedText> finishedTexts(const QString& tsFile)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<TranslatedText> texts;
    QXmlStreamReader xml(&file);
    TranslatedText text;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            text.russian = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // lrelease leaves out what a translator has not finished ("unfinished", "vanished").
            finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            text.english = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (finished)
                texts.push_back(text);
            text = {};
            finished = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

TEST(EnglishTextsTest, EveryTranslatedTextReadsAsTheTranslationFileHasIt)
{
    const std::vector<TranslatedText> texts =
        finishedTexts(QStringLiteral(ZORVIK_SOURCE_DIR "/translations/zorvik_en.ts"));
    ASSERT_GT(texts.size(), 100u);
    for (const TranslatedText& text : texts) {
        const std::string english = text.english.toStdString();
        EXPECT_EQ(englishCounterpart(text.russian).toStdString(), english) << text.russian.toStdString();
        EXPECT_EQ(uiTextIn(UiLanguage::English, text.russian).toStdString(), english) << text.russian.toStdString();
        EXPECT_EQ(uiTextIn(UiLanguage::Russian, text.russian).toStdString(), text.russian.toStdString());
    }
}

TEST(EnglishTextsTest, TextWithoutCounterpartStaysAsItIs)
{
    // Lookups are of whole texts: a known text with a space more or a letter changed is unknown.
    for (const char* russian : {"Неизвестный текст", "Открыть файл ", " Открыть файл", "открыть файл", ""}) {
        EXPECT_TRUE(englishCounterpart(QString::fromUtf8(russian)).isNull()) << russian;
        EXPECT_EQ(uiTextIn(UiLanguage::English, QString::fromUtf8(russian)).toStdString(), russian);
    }
    EXPECT_EQ(englishCounterpart(QStringLiteral("Открыть файл")).toStdString(), "Open file");
}

} // namespace
} // namespace zorvik
