#pragma once

class QString;
class TextBox;

// What the editor's dialogs need of the editor window: its document text box and the undo
// snapshot protocol. Editor1 implements it; a dialog finds it through the switcher.
class DocumentTarget {
public:
    virtual ~DocumentTarget() = default;
    // The document's text box (Text1), seen with CR LF line breaks.
    virtual TextBox *documentText() = 0;
    // True while a document is open (Text1 is visible).
    virtual bool documentOpen() const = 0;
    // Makes Text1 visible (a document is open from then on).
    virtual void showDocument() = 0;
    // UndoText := the whole text, then SaveUndo.
    virtual void takeUndoSnapshot() = 0;
    // Gives Text1 the focus when it is visible.
    virtual void focusDocument() = 0;
    // Replaces the whole text with a new page (CR LF line breaks) in one change. The page is
    // a new document: it belongs to no file, so the next Save asks for a name.
    virtual void replaceWithNewPage(const QString &page) = 0;
};
