#pragma once

#include <QPlainTextEdit>

// The document's text box. Every line break it holds is a paragraph break, so that its text
// maps one to one onto the file's line breaks: Shift+Return starts a paragraph, and a line
// separator (U+2028) is kept as a character of the text.
// It keeps no undo of its own: the editor's history is the one undo, so the undo key asks for
// it and the redo keys do nothing.
class DocumentEdit final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentEdit)
public:
    explicit DocumentEdit(QWidget *parent = nullptr);

signals:
    void undoRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
