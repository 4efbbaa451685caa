#pragma once
// The dialog that asks for a text label's text, font, background colour and transparency.
// Created once at start-up, so the choices made in it last for the whole run.

#include <QDialog>

namespace zorvik {

class TDlgInputLabel : public QDialog {
public:
    explicit TDlgInputLabel(QWidget* parent = nullptr);
};

} // namespace zorvik
