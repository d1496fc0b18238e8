#pragma once

#include <QPlainTextDocumentLayout>
#include <QStringView>
#include <QTextBlock>
#include <QTextOption>

class QPlainTextEdit;

// The layout of a plain-text box that wraps anywhere, instead of at word boundaries, while a
// paragraph holds a long run without a blank (minified code, a picture's base64). Qt's
// word-boundary wrapping takes time that grows with the square of such a run (a 1 MB run
// took over a minute to open and 16 s a key); wrapping anywhere takes linear time. The text
// itself never changes.
//
// The mode is checked where Qt lays a paragraph out: in documentChanged before the changed
// paragraphs are laid out, and in blockBoundingRect before a paragraph without a layout gets
// one (setPlainText lays the text out before it reports the change).
class LongRunLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LongRunLayout)
public:
    // A run this long turns wrapping anywhere on; it stays on until no run is half as long, so
    // that typing near the limit does not lay the whole document out again at every key.
    static constexpr int AnywhereFrom = 10'000;
    static constexpr int WordsBelow = AnywhereFrom / 2;

    // True when a line of text holds a run of at least limit characters without a blank or
    // tab. A line ends at CR, LF and the paragraph separator, so text may be a paragraph of the
    // box or a whole text with CR LF breaks (a page to print).
    static bool hasRun(QStringView text, int limit = AnywhereFrom);

    // Gives edit a document with this layout, holding the text, settings and caret of the one it
    // had. Does nothing when edit has such a document already.
    static void install(QPlainTextEdit *edit);

    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    LongRunLayout(QTextDocument *document, QPlainTextEdit *edit);
    void setAnywhere(bool on, const QTextBlock &witness, const QTextBlock &layingOut);

    QPlainTextEdit *edit_;
    bool anywhere_ = false;
    bool switching_ = false;
    // While wrapping anywhere: where a paragraph with a long run starts, checked first.
    int witness_ = 0;
    QTextOption::WrapMode wordMode_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
};
