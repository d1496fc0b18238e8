#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

// A plain-text box seen as the program sees text: line breaks are CR LF, and positions and
// lengths count them as two characters. The widget itself holds paragraphs.
// The box gets a document of its own whose layout keeps long lines without a blank quick to
// edit (see LongRunLayout): take the widget's document() only after making its TextBox.
class TextBox final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextBox)
public:
    explicit TextBox(QPlainTextEdit *edit);

    QPlainTextEdit *widget() const { return edit_; }

    // The whole text with CR LF line breaks.
    QString text() const;
    // Replaces the whole text; CR LF, CR and LF each start a new line.
    void setText(const QString &text);

    // Length of text() without building it.
    qsizetype length() const;

    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Moves the caret (and the anchor) to pos; the selection becomes empty.
    void setSelStart(int pos);
    // Selects length characters from selStart().
    void setSelLength(int length);
    // Replaces the selection (inserts at the caret when none) and leaves the caret after it.
    void replaceSelection(const QString &text);

    // Conversions between CR LF positions and the widget's own.
    int toCrLf(int documentPos) const;
    int fromCrLf(int crlfPos) const;

    // CR LF, CR and LF to the widget's paragraph breaks, and back. A line separator (U+2028)
    // is a character of the text like any other and stays as it is.
    // The kinds of line break toDocument met, as flags.
    enum LineBreakKind { BreakCrLf = 1, BreakLf = 2, BreakCr = 4 };
    // Converts in place when the text is not shared (pass an rvalue to avoid a copy); *kinds,
    // when given, gets the kinds of line break met.
    static QString toDocument(QString crlfText, int *kinds = nullptr);
    static QString fromDocument(const QString &documentText);

private:
    QPlainTextEdit *edit_;
};
