#pragma once
// The About window: product name, version, the maker's lines and what the program is for.
// Created once at start-up, hidden until the "?" command shows it.

#include <QDialog>

namespace zorvik {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace zorvik
