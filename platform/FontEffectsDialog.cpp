/*
 * Builds a font dialog from a FontChoice and reads it back through choice(). Every control change,
 * and each colour set through setColor, calls updateSample. updateSample rebuilds the preview from
 * choice(), so the sample shows what choice() returns. The colour is held in color_ rather than in
 * a widget and is changed only through the button's colour picker.
 */
#include "FontEffectsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FontEffectsDialog::FontEffectsDialog(const FontChoice &initial, QWidget *parent)
    : QDialog(parent)
    , face_(new QFontComboBox(this))
    , size_(new QDoubleSpinBox(this))
    , bold_(new QCheckBox(tr("&Bold"), this))
    , italic_(new QCheckBox(tr("&Italic"), this))
    , underline_(new QCheckBox(tr("&Underline"), this))
    , strikeout_(new QCheckBox(tr("Stri&keout"), this))
    , colorButton_(new QPushButton(this))
    , sample_(new QLabel(tr("AaBbYyZz"), this))
{
    setWindowTitle(tr("Font"));
    // Selects the closest installed family first; the setEditText below then replaces the shown
    // text with the name as given.
    face_->setCurrentFont(QFont(initial.face));
    // The name as given, not the family this machine shows in its place ("Times New Roman",
    // not "Liberation Serif"): the page names the font for the reader's machine.
    face_->setEditable(true);
    face_->setEditText(initial.face);
    // The spin box clamps values outside 1 to 1638 points and keeps one decimal.
    size_->setRange(1, 1638);
    size_->setDecimals(1);
    size_->setValue(initial.size);
    bold_->setChecked(initial.bold);
    italic_->setChecked(initial.italic);
    underline_->setChecked(initial.underline);
    strikeout_->setChecked(initial.strikeout);

    auto *form = new QFormLayout;
    form->addRow(tr("&Font:"), face_);
    form->addRow(tr("&Size:"), size_);

    auto *effects = new QGroupBox(tr("Effects"), this);
    auto *effectsLayout = new QVBoxLayout(effects);
    for (QCheckBox *box : {bold_, italic_, underline_, strikeout_})
        effectsLayout->addWidget(box);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(tr("Colour:"), effects));
    colorRow->addWidget(colorButton_);
    effectsLayout->addLayout(colorRow);

    // The sample is clipped to its box: a large size must not push the buttons off screen.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Fixed at 60 pixels whatever the font size.
    sample_->setFixedHeight(60);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(sample_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(colorButton_, &QPushButton::clicked, this, [this] {
        // A cancelled picker returns an invalid colour, which leaves color_ unchanged.
        const QColor c = QColorDialog::getColor(color_, this);
        if (c.isValid())
            setColor(c);
    });
    connect(face_, &QFontComboBox::editTextChanged, this, &FontEffectsDialog::updateSample);
    connect(size_, &QDoubleSpinBox::valueChanged, this, &FontEffectsDialog::updateSample);
    for (QCheckBox *box : {bold_, italic_, underline_, strikeout_})
        connect(box, &QCheckBox::toggled, this, &FontEffectsDialog::updateSample);
    // Runs last, so its updateSample sees every control set; an invalid initial colour becomes
    // black.
    setColor(initial.color.isValid() ? initial.color : QColor(Qt::black));
}

void FontEffectsDialog::setColor(const QColor &color)
{
    color_ = color;
    // Shows the colour as upper-case #RRGGBB, e.g. "#FF8000".
    colorButton_->setText(color.name().toUpper());
    QPixmap swatch(16, 16);
    swatch.fill(color);
    colorButton_->setIcon(QIcon(swatch));
    updateSample();
}

void FontEffectsDialog::updateSample()
{
    const FontChoice c = choice();
    QFont f(c.face);
    f.setPointSizeF(c.size);
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setUnderline(c.underline);
    f.setStrikeOut(c.strikeout);
    sample_->setFont(f);
    QPalette p = sample_->palette();
    // A QLabel draws its text in the WindowText role.
    p.setColor(QPalette::WindowText, c.color);
    sample_->setPalette(p);
}

FontChoice FontEffectsDialog::choice() const
{
    FontChoice c;
    // Uses the typed name, trimmed; an empty box falls back to the family of the combo's current
    // font.
    c.face = face_->currentText().trimmed();
    if (c.face.isEmpty())
        c.face = face_->currentFont().family();
    c.size = size_->value();
    c.bold = bold_->isChecked();
    c.italic = italic_->isChecked();
    c.underline = underline_->isChecked();
    c.strikeout = strikeout_->isChecked();
    c.color = color_;
    return c;
}
