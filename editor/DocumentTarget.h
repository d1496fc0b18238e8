#pragma once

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
};
