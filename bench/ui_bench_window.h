#pragma once
// What the main-window benchmarks share: prompts that answer nothing (a benchmark asks no one)
// and a 24-bit strip picture with a pattern in every pixel.

#include "platform/graphics/picture.h"
#include "platform/widgets/prompts.h"

#include <cstdio>

namespace zorvik::bench {

class SilentPrompts : public Prompts {
public:
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void showErrorDialog(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Answer askYesNoCancel(QWidget*, const QString&) override { return Answer::Cancel; }
    std::optional<QString> askText(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFileToOpen(QWidget*, const FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFileToSave(QWidget*, const FileDialogRequest&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    bool runDialog(QDialog&) override { return false; }
};

inline Picture stripPicture(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < 3 * width; ++x)
            row[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
    }
    Picture picture;
    picture.assign(std::move(raster));
    return picture;
}

} // namespace zorvik::bench
