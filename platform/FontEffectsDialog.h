#pragma once

#include "Dialogs.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;

// A font dialog with the effects and colour a page's font tag can carry.
class FontEffectsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontEffectsDialog)
public:
    explicit FontEffectsDialog(const FontChoice &initial, QWidget *parent = nullptr);
    FontChoice choice() const;

private:
    void setColor(const QColor &color);
    void updateSample();

    QFontComboBox *face_;
    QDoubleSpinBox *size_;
    QCheckBox *bold_;
    QCheckBox *italic_;
    QCheckBox *underline_;
    QCheckBox *strikeout_;
    QPushButton *colorButton_;
    QLabel *sample_;
    QColor color_;
};
