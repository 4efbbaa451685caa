#include "widgets/english_texts.h"

#include <QTranslator>
#include <memory>

namespace zorvik {
namespace {

// The one context of translations/zorvik_en.ts: the texts are looked up whole, wherever they are used.
constexpr char kTextContext[] = "zorvik";

const QTranslator& englishTranslation()
{
    // Asked directly instead of installed in the application, as a text must also speak the
    // language just chosen, which takes effect only at the next start.
    static const std::unique_ptr<QTranslator> translator = [] {
        auto loaded = std::make_unique<QTranslator>();
        // Built into the program, so it cannot be missing; an empty translator would leave every
        // text in Russian.
        (void)loaded->load(QStringLiteral(":/translations/zorvik_en.qm"));
        return loaded;
    }();
    return *translator;
}

} // namespace

QString englishCounterpart(const QString& russian)
{
    const QString english = englishTranslation().translate(kTextContext, russian.toUtf8().constData());
    return english.isEmpty() ? QString() : english;
}

} // namespace zorvik
