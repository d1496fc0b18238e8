#pragma once

#include "LongRunLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The longest run of characters without a blank or tab in a line of text (lines end at CR, LF
// and the paragraph separator).
inline int longestRun(const QString &text)
{
    int longest = 0, now = 0;
    for (QChar c : text) {
        const bool breaks = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
        now = breaks ? 0 : now + 1;
        longest = qMax(longest, now);
    }
    return longest;
}

// Sees every layout a plain-text box makes: notes a paragraph holding a long run laid out at
// word boundaries (the layout that takes seconds), and whether lines wrap only at blanks.
// Make it after the box's TextBox, which gives the widget its document.
struct LayoutProbe {
    explicit LayoutProbe(QPlainTextEdit &edit)
        : doc(edit.document())
    {
        const auto look = [this] {
            for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
                const QTextLayout *l = b.layout();
                if (l->lineCount() == 0)
                    continue;
                // A layout left from the text before an edit covers another length.
                const QTextLine last = l->lineAt(l->lineCount() - 1);
                if (last.textStart() + last.textLength() == b.length() - 1
                    && l->textOption().wrapMode() != QTextOption::WrapAnywhere
                    && longestRun(b.text()) >= LongRunLayout::AnywhereFrom)
                    longRunAtWords = true;
            }
        };
        // The connections end with the probe, which may go before the box.
        QAbstractTextDocumentLayout *layout = doc->documentLayout();
        QObject::connect(layout, &QAbstractTextDocumentLayout::update, &alive, look);
        QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, &alive, look);
        QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, &alive, look);
    }
    // True when every line of every laid-out paragraph but its last ends in a blank.
    bool wrapsAtBlanks() const
    {
        int wrapped = 0;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
            const QTextLayout *l = b.layout();
            for (int i = 0; i + 1 < l->lineCount(); ++i, ++wrapped) {
                const QTextLine line = l->lineAt(i);
                if (b.text().at(line.textStart() + line.textLength() - 1) != QLatin1Char(' '))
                    return false;
            }
        }
        return wrapped > 0;
    }
    QTextDocument *doc;
    bool longRunAtWords = false;
    QObject alive;
};
