/*
 * Runs the editor window. It builds the form, gives toolbar and buttons their pictures, and wires
 * menus, toolbar and tag buttons to handlers. The document text lives in Text1 and is followed by
 * a DocumentMirror. Every mirrored change marks the document modified and records an undo snapshot
 * in the UndoHistory held in the editor state, which comes from the switcher or is owned by the
 * window. Undo and Redo step through that history and put entries back with changeTo. File
 * commands read and write through DocumentFile behind SavePrompt, and many commands set Shared
 * fields and hand over to another window through the switcher.
 */
#include "Editor1.h"

#include "ui_Editor1.h"

#include "AboutBox.h"
#include "Blanks.h"
#include "BusyCursor.h"
#include "ColorText.h"
#include "CommandText.h"
#include "Dialogs.h"
#include "DocumentEdit.h"
#include "DocumentFile.h"
#include "DocumentMirror.h"
#include "EditMsg.h"
#include "FolderChooser.h"
#include "MdiFrame.h"
#include "Platform.h"
#include "RelPath.h"
#include "Settings.h"
#include "Shared.h"
#include "Switcher.h"
#include "TagTable.h"
#include "TextBox.h"
#include "TileBackground.h"
#include "Twips.h"
#include "UndoHistory.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <cmath>
#include <optional>

namespace {

// Every title line starts with this text; the rest names the current folder, the file, or a new
// file.
const QString TitleBase = QStringLiteral("Quillmarks Bindery - Scrivlet - ");

// An Undo or Redo that changes this many characters shows the wait cursor (a tenth of a second
// or more).
constexpr qsizetype BusyStepFrom = 1'000'000;

// A picture of the image list: its top-left colour is see-through, as an image list's mask
// colour is.
QIcon maskedIcon(const QString &name)
{
    // Pictures come from the resource folder; a name not found there gives a null pixmap and so an
    // empty icon.
    QPixmap pm(QStringLiteral(":/pictures/") + name);
    if (pm.isNull())
        return QIcon();
    // Only a picture without alpha gets the mask: every pixel of the top-left pixel's colour
    // becomes see-through, while a picture with its own transparency is left as it is.
    if (!pm.hasAlphaChannel())
        pm.setMask(pm.createMaskFromColor(pm.toImage().pixelColor(0, 0)));
    return QIcon(pm);
}

} // namespace

Editor1::Editor1(Shared &shared, QWidget *parent)
    : QMainWindow(parent)
    , shared_(shared)
    , ui_(std::make_unique<Ui::Editor1>())
{
    // The order matters: the state and the history exist before anything can record into them,
    // wire() runs after the mirror exists because it connects the mirror's changed(), and
    // Form_Load runs last, once everything is built.
    ui_->setupUi(this);
    Toolbar1 = ui_->Toolbar1;
    Picture2 = ui_->Picture2;
    SSTab1 = ui_->SSTab1;
    Text1 = ui_->Text1;
    List1 = ui_->List1;

    // With a switcher, the state is the switcher's stored state for the editor window; otherwise
    // the window owns one for its own lifetime. Either way state_ points at it.
    if (shared_.switcher) {
        state_ = &shared_.switcher->windowState<EditorState>(WinEditor);
    } else {
        ownState_ = std::make_unique<EditorState>();
        state_ = ownState_.get();
    }
    // A history is made only when the state has none, so a state that already holds one keeps its
    // entries.
    if (!state_->history)
        state_->history = std::make_shared<UndoHistory>();

    // The TextBox wraps Text1 for selection access, and the mirror follows Text1's document; the
    // mirror is parented to this window and is destroyed with it.
    text_ = new TextBox(Text1);
    mirror_ = new DocumentMirror(Text1->document(), this);

    setWindowIcon(QIcon(QStringLiteral(":/pictures/editor.png")));
    QPalette teal = Picture2->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    Picture2->setPalette(teal);
    QFont tabFont(QStringLiteral("MS Sans Serif"));
    tabFont.setPointSizeF(8.25);
    SSTab1->setFont(tabFont);
    SSTab1->setCurrentIndex(0);
    // Text1 starts hidden, and a hidden Text1 is what documentOpen() reads as no document open,
    // until New, Open or showDocument shows it.
    ui_->Text2->hide();
    ui_->Text14->hide();
    List1->hide();
    ui_->Picture1->hide();
    ui_->Picture1->setPixmap(tilePicture());
    Text1->hide();
    ui_->sep6->setSeparator(true);
    ui_->sep6->setVisible(false);
    ui_->Meta1->setVisible(false);
    ui_->batchm->setVisible(false);
    ui_->batchm->setEnabled(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The filter lets eventFilter tile the client area's background on each paint.
    ui_->EditorClient->installEventFilter(this);

    setPictures();
    wire();
    Form_Load();
}

Editor1::~Editor1() = default;

// Dereferences the history that the constructor made sure exists, so it is never null here.
UndoHistory &Editor1::history() const
{
    return *state_->history;
}

void Editor1::setPictures()
{
    const QList<QPair<const char *, const char *>> toolbar = {
        {"New1b", "ed_new.bmp"}, {"Open1b", "ed_open.bmp"}, {"Save1b", "ed_save.bmp"},
        {"Print1b", "ed_print.bmp"}, {"Openbrowse1", "ed_browse.bmp"}, {"Cut1b", "ed_cut.bmp"},
        {"Copy1b", "ed_copy.bmp"}, {"Paste1b", "ed_paste.bmp"}, {"Undo1b", "ed_undo.bmp"},
        {"Redo1b", "ed_redo.bmp"}, {"Help1b", "ed_help.bmp"}, {"Meta1", "ed_tagloomer.png"},
        {"Ordwrighter", "ed_designer.png"}, {"Calc1", "ed_calc.png"},
    };
    // Each toolbar action is matched by its "key" property; every action carrying the key gets the
    // icon, and a key with no matching action sets nothing.
    for (const auto &[key, picture] : toolbar) {
        for (QAction *a : Toolbar1->actions()) {
            if (a->property("key").toString() == QLatin1String(key))
                a->setIcon(maskedIcon(QLatin1String(picture)));
        }
    }
    const QList<QPair<QToolButton *, const char *>> buttons = {
        {ui_->Command31, "ed_template.png"}, {ui_->Command15, "ed_image.bmp"},
        {ui_->Command1, "ed_link.bmp"}, {ui_->Command19, "ed_email.png"},
        {ui_->Command14, "ed_comment.bmp"}, {ui_->Command33, "ed_bold.bmp"},
        {ui_->Command34, "ed_italic.bmp"}, {ui_->Command35, "ed_underline.bmp"},
        {ui_->Command9, "ed_center.bmp"}, {ui_->Command30, "ed_fontwiz.png"},
        {ui_->Command2, "ed_bold.bmp"}, {ui_->Command3, "ed_italic.bmp"},
        {ui_->Command4, "ed_underline.bmp"},
    };
    for (const auto &[button, picture] : buttons) {
        const QIcon icon = maskedIcon(QLatin1String(picture));
        button->setIcon(icon);
        // The icon size is the picture's first available size, or 16 by 16 when the icon has none,
        // as a missing picture gives.
        const QSize size = icon.availableSizes().value(0, QSize(16, 16));
        button->setIconSize(size);
    }
    // Every SSTab1 button that shows text gets a bold copy of Command5's font; picture-only
    // buttons keep their own font.
    QFont face = ui_->Command5->font();
    face.setBold(true);
    for (QToolButton *b : SSTab1->findChildren<QToolButton *>()) {
        if (!b->text().isEmpty())
            b->setFont(face);
    }
}

void Editor1::wire()
{
    // Every change of the mirrored text reaches Text1_Change, which is how edits become modified
    // state and history entries.
    connect(mirror_, &DocumentMirror::changed, this, &Editor1::Text1_Change);
    // Text1's own undo request goes through the same handler as the Undo menu item, so it also
    // needs an open document.
    connect(Text1, &DocumentEdit::undoRequested, this, &Editor1::undo2_Click);
    connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, &Editor1::SSTab1_DblClick);
    // The whole toolbar is one connection, dispatched by each action's key in
    // Toolbar1_ButtonClick.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &Editor1::Toolbar1_ButtonClick);

    const QList<QPair<QAction *, void (Editor1::*)()>> menu = {
        {ui_->new1, &Editor1::new1_Click}, {ui_->op1, &Editor1::op1_Click},
        {ui_->save1, &Editor1::save1_Click}, {ui_->save2, &Editor1::save2_Click},
        {ui_->print0, &Editor1::print0_Click}, {ui_->print1, &Editor1::print1_Click},
        {ui_->closefile, &Editor1::closefile_Click}, {ui_->browser2x, &Editor1::browser2x_Click},
        {ui_->Exit1, &Editor1::Exit1_Click}, {ui_->undo2, &Editor1::undo2_Click},
        {ui_->sela, &Editor1::sela_Click}, {ui_->cut1, &Editor1::cut1_Click},
        {ui_->copy1, &Editor1::copy1_Click}, {ui_->Paste1, &Editor1::Paste1_Click},
        {ui_->t1, &Editor1::t1_Click}, {ui_->t2, &Editor1::t2_Click}, {ui_->U1, &Editor1::U1_Click},
        {ui_->h1, &Editor1::h1_Click}, {ui_->h2, &Editor1::h2_Click}, {ui_->h3, &Editor1::h3_Click},
        {ui_->sup2, &Editor1::sup2_Click}, {ui_->subs2, &Editor1::subs2_Click},
        {ui_->t3, &Editor1::t3_Click}, {ui_->t4, &Editor1::t4_Click}, {ui_->t5, &Editor1::t5_Click},
        {ui_->t6, &Editor1::t6_Click}, {ui_->nbsp, &Editor1::nbsp_Click},
        {ui_->BlQuote, &Editor1::BlQuote_Click}, {ui_->Pre2, &Editor1::Pre2_Click},
        {ui_->t8, &Editor1::t8_Click}, {ui_->t9, &Editor1::t9_Click}, {ui_->t10, &Editor1::t10_Click},
        {ui_->t11, &Editor1::t11_Click}, {ui_->templ1, &Editor1::templ1_Click},
        {ui_->color1, &Editor1::color1_Click}, {ui_->pgedesc, &Editor1::pgedesc_Click},
        {ui_->key1x, &Editor1::key1x_Click}, {ui_->fmend, &Editor1::fmend_Click},
        {ui_->files1, &Editor1::files1_Click}, {ui_->t7, &Editor1::t7_Click},
        {ui_->email1, &Editor1::email1_Click}, {ui_->co1, &Editor1::co1_Click},
        {ui_->Meta1, &Editor1::Meta1_Click}, {ui_->batchm, &Editor1::batchm_Click},
        {ui_->Ordwright1, &Editor1::Ordwright1_Click}, {ui_->calc1a, &Editor1::calc1a_Click},
        {ui_->ab1, &Editor1::ab1_Click}, {ui_->help1, &Editor1::help1_Click},
    };
    // Each table row becomes one connection, and the row's member function runs on every trigger
    // of its action.
    for (const auto &[action, slot] : menu)
        connect(action, &QAction::triggered, this, slot);

    const QList<QPair<QToolButton *, void (Editor1::*)()>> buttons = {
        {ui_->Command1, &Editor1::Command1_Click}, {ui_->Command2, &Editor1::Command2_Click},
        {ui_->Command3, &Editor1::Command3_Click}, {ui_->Command4, &Editor1::Command4_Click},
        {ui_->Command5, &Editor1::Command5_Click}, {ui_->Command6, &Editor1::Command6_Click},
        {ui_->Command7, &Editor1::Command7_Click}, {ui_->Command8, &Editor1::Command8_Click},
        {ui_->Command9, &Editor1::Command9_Click}, {ui_->Command10, &Editor1::Command10_Click},
        {ui_->Command11, &Editor1::Command11_Click}, {ui_->Command12, &Editor1::Command12_Click},
        {ui_->Command13, &Editor1::Command13_Click}, {ui_->Command14, &Editor1::Command14_Click},
        {ui_->Command15, &Editor1::Command15_Click}, {ui_->Command16, &Editor1::Command16_Click},
        {ui_->Command17, &Editor1::Command17_Click}, {ui_->Command18, &Editor1::Command18_Click},
        {ui_->Command19, &Editor1::Command19_Click}, {ui_->Command20, &Editor1::Command20_Click},
        {ui_->Command21, &Editor1::Command21_Click}, {ui_->Command22, &Editor1::Command22_Click},
        {ui_->Command23, &Editor1::Command23_Click}, {ui_->Command24, &Editor1::Command24_Click},
        {ui_->Command25, &Editor1::Command25_Click}, {ui_->Command26, &Editor1::Command26_Click},
        {ui_->Command27, &Editor1::Command27_Click}, {ui_->Command28, &Editor1::Command28_Click},
        {ui_->Command29, &Editor1::Command29_Click}, {ui_->Command30, &Editor1::Command30_Click},
        {ui_->Command31, &Editor1::Command31_Click}, {ui_->Command33, &Editor1::Command33_Click},
        {ui_->Command34, &Editor1::Command34_Click}, {ui_->Command35, &Editor1::Command35_Click},
    };
    for (const auto &[button, slot] : buttons)
        connect(button, &QToolButton::clicked, this, slot);
}

// ---- Window events ---------------------------------------------------------------------

void Editor1::Form_Load()
{
    // The frame, when there is one, takes the editor's icon.
    if (shared_.frame)
        shared_.frame->setWindowIcon(windowIcon());
    // The title shows the current folder until a file is opened or saved.
    setTitleLine(TitleBase + QStringLiteral("Path = ") + Platform::currentFolder());
    ui_->EditorClient->update();
    // SSTab1 stays hidden until Form_Activate has sized, placed and shown it.
    SSTab1->hide();
}

void Editor1::Form_Activate()
{
    ui_->EditorClient->update();
    // The document keeps its modified mark: an activation saves nothing.
    const double innerW = Twips::fromPixelsX(width());
    const double innerH = Twips::fromPixelsY(height());
    // Positions are from the window's top; the client area starts below the toolbar.
    const int clientTop = ui_->EditorClient->y();
    // Text1 sits 100 twips in from the left and 1680 twips down from the window's top, with 100
    // twips kept free on the right and 100 below. A window 9000 by 7000 twips gives a box 8800 by
    // 5220 twips. clientTop is subtracted because Text1 is placed inside the client area.
    Text1->setGeometry(Twips::toPixelsX(100), Twips::toPixelsY(1680) - clientTop,
                       Twips::toPixelsX(innerW - 200), Twips::toPixelsY(innerH - 1780));
    const double outerW = Twips::fromPixelsX(frameGeometry().width());
    // The panel is 98% of the frame's outer width, centred: an outer width of 10000 twips gives a
    // panel 9800 wide, 100 in. The tab strip is 98% of the panel, centred in it: 9604 wide, 98 in.
    // Tops and heights stay as they are.
    const double panelW = outerW * 98 / 100;
    const double tabW = panelW * 98 / 100;
    Picture2->setGeometry(Twips::toPixelsX((outerW - panelW) / 2), Picture2->y(),
                          Twips::toPixelsX(panelW), Picture2->height());
    SSTab1->setGeometry(Twips::toPixelsX((panelW - tabW) / 2), SSTab1->y(),
                        Twips::toPixelsX(tabW), SSTab1->height());
    Toolbar1->update();
    SSTab1->show();
}

void Editor1::Form_Resize()
{
    // Each resize turns both Undo and Redo off; the next accepted snapshot turns Undo on again.
    setUndoButtons(false, false);
    Toolbar1->update();
}

void Editor1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Editor1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The hook is made once, so later shows return here and the area's signal is never connected
    // twice.
    if (activationHooked_)
        return;
    // As a child of the frame the window is activated through its area.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest MDI area among the ancestors is used; a window with none is activated
        // through event() instead.
        if (auto *area = qobject_cast<QMdiArea *>(w)) {
            activationHooked_ = true;
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
                if (sub && sub->widget() == this)
                    Form_Activate();
            });
            // When the window is already the active subwindow the signal has already passed, so
            // Form_Activate is queued for the next pass of the event loop, after the show
            // completes.
            if (area->activeSubWindow() && area->activeSubWindow()->widget() == this)
                QTimer::singleShot(0, this, &Editor1::Form_Activate);
            return;
        }
    }
}

bool Editor1::event(QEvent *event)
{
    // Only a top-level window runs Form_Activate on WindowActivate; inside an MDI area, the
    // subWindowActivated connection made in showEvent does it.
    if (event->type() == QEvent::WindowActivate && isWindow())
        Form_Activate();
    return QMainWindow::event(event);
}

bool Editor1::eventFilter(QObject *watched, QEvent *event)
{
    // Tiles are drawn when the client area gets a paint event; the event still goes on to the base
    // filter, so normal painting follows.
    if (watched == ui_->EditorClient && event->type() == QEvent::Paint)
        TileBackground(ui_->EditorClient, TileBoxes::Standard);
    return QMainWindow::eventFilter(watched, event);
}

void Editor1::closeEvent(QCloseEvent *event)
{
    // askToSave gives an empty text when nothing is modified, Yes after a successful save, or No.
    // Only Cancel keeps the window open.
    if (askToSave() == QLatin1String("Cancel")) {
        event->ignore();
        return;
    }
    // The document goes with the window.
    shared_.Modified = false;
    shared_.DocFileName.clear();
    event->accept();
}

void Editor1::Text1_Change()
{
    // Runs after every mirrored change, including those made by undo, redo, loading and
    // setWholeText. Callers that must end unmodified therefore clear Modified after their change.
    shared_.Modified = true;
    takeUndoSnapshot();
}

void Editor1::SSTab1_DblClick()
{
    if (documentOpen())
        Text1->setFocus();
}

void Editor1::Toolbar1_ButtonClick(QAction *button)
{
    // FromWindow is set for every button before the key is looked at.
    shared_.FromWindow = WinEditor;
    const QString key = button->property("key").toString();
    if (key == QLatin1String("Meta1")) {
        Meta1_Click();
    } else if (key == QLatin1String("Ordwrighter")) {
        switchTo(WinDesigner);
    } else if (key == QLatin1String("Calc1")) {
        switchTo(WinCalculator);
    } else if (key == QLatin1String("Help1b")) {
        ShowHelp(shared_);
    } else if (key == QLatin1String("New1b")) {
        new1_Click();
    } else if (key == QLatin1String("Open1b")) {
        op1_Click();
        // Open is followed by a snapshot of whatever text is shown, whether or not a file was
        // loaded.
        takeUndoSnapshot();
    } else if (key == QLatin1String("Print1b")) {
        print1_Click();
    } else if (key == QLatin1String("Openbrowse1")) {
        ViewInBrowser();
    } else if (!documentOpen()) {
        return;
    } else if (key == QLatin1String("Save1b")) {
        save1_Click();
    } else if (key == QLatin1String("Cut1b")) {
        cut1_Click();
    } else if (key == QLatin1String("Copy1b")) {
        copy1_Click();
    } else if (key == QLatin1String("Paste1b")) {
        Paste1_Click();
    } else if (key == QLatin1String("Undo1b")) {
        UndoIt();
    } else if (key == QLatin1String("Redo1b")) {
        RedoIt();
    }
}

QAction *Editor1::toolbarButton(int position) const
{
    const QList<QAction *> all = Toolbar1->actions();
    // Positions count from 1 over all toolbar actions; 0 or a position past the last, such as 15
    // on a bar of 14 actions, gives null.
    return position >= 1 && position <= all.size() ? all[position - 1] : nullptr;
}

void Editor1::setUndoButtons(bool undo, bool redo)
{
    // The 13th and 14th toolbar actions are the ones switched; on a shorter bar the missing one is
    // left alone.
    if (QAction *a = toolbarButton(13))
        a->setEnabled(undo);
    if (QAction *a = toolbarButton(14))
        a->setEnabled(redo);
}

void Editor1::setTitleLine(const QString &line)
{
    // The title goes on the frame; with no frame it is not shown anywhere.
    if (shared_.frame)
        shared_.frame->setWindowTitle(line);
}

void Editor1::switchTo(qint16 code)
{
    // ToWindow is set even without a switcher, and in that case nothing switches.
    shared_.ToWindow = code;
    if (shared_.switcher)
        shared_.switcher->SwitchWindow();
}

// ---- DocumentTarget ----------------------------------------------------------------------

bool Editor1::documentOpen() const
{
    // Text1's visibility is the only open-document flag.
    return !Text1->isHidden();
}

void Editor1::showDocument()
{
    Text1->show();
}

void Editor1::focusDocument()
{
    if (documentOpen())
        Text1->setFocus();
}

void Editor1::replaceWithNewPage(const QString &page)
{
    // The file is forgotten first, so the changed() that follows leaves a modified document with
    // no name, and the next Save asks for one.
    forgetFile();
    // The page's CR LF line breaks become the document's own form before the mirror takes it.
    mirror_->setWholeText(DocText(TextBox::toDocument(page)));
}

void Editor1::takeUndoSnapshot()
{
    // The snapshot is taken from the mirror, so the document is not read; SaveUndo then records
    // it.
    state_->UndoText = mirror_->text();
    SaveUndo();
}

// ---- Undo history and clipboard ------------------------------------------------------------

void Editor1::SaveUndo()
{
    // Undo is enabled and Redo disabled only when the history reports that it took the entry.
    if (history().SaveUndo(state_->UndoText))
        setUndoButtons(true, false);
}

void Editor1::caretToEnd()
{
    // Moves the caret after the last character, so after Undo or Redo the caret sits at the end.
    QTextCursor c = Text1->textCursor();
    c.movePosition(QTextCursor::End);
    Text1->setTextCursor(c);
}

void Editor1::showCurrentEntry()
{
    // A copy: the change handler runs inside and may write the history.
    const DocText entry = history().current();
    // The runner gets the size of the replacement. For example, 900,000 characters removed plus
    // 150,000 inserted is 1,050,000, at or above BusyStepFrom, so the change runs under the wait
    // cursor; 10,000 and 10,000 run directly.
    mirror_->changeTo(entry, [](const DocText::Difference &difference, const std::function<void()> &change) {
        // Replacing most of a large document (a step back over an Open) takes as long as opening.
        if (difference.removed + difference.inserted >= BusyStepFrom)
            whileBusy(change);
        else
            change();
    });
}

void Editor1::UndoIt()
{
    UndoHistory &h = history();
    // Nothing happens when the history cannot step back.
    if (!h.stepBack())
        return;
    showCurrentEntry();
    // At the first entry there is nothing more to undo, so Undo goes off and Redo stays on;
    // anywhere else both are on.
    if (h.UndoIdx() == 0)
        setUndoButtons(false, true);
    else
        setUndoButtons(true, true);
    Text1->setFocus();
    caretToEnd();
}

void Editor1::RedoIt()
{
    UndoHistory &h = history();
    // Nothing happens when the history cannot step forward.
    if (!h.stepForward())
        return;
    showCurrentEntry();
    Text1->setFocus();
    caretToEnd();
    // At LastSlot there is nothing further to redo, so Redo goes off; otherwise both are on.
    if (h.UndoIdx() == UndoHistory::LastSlot)
        toolbarButton(14)->setEnabled(false);
    else
        setUndoButtons(true, true);
    // This second check also turns Redo off when the slot after the new index is empty, which ends
    // the entries before LastSlot.
    if (h.slot(h.UndoIdx() + 1).isEmpty())
        toolbarButton(14)->setEnabled(false);
}

void Editor1::SelectAllText()
{
    // The selection runs from 0 over the box's whole length.
    text_->setSelStart(0);
    text_->setSelLength(int(text_->length()));
}

void Editor1::CutText()
{
    // With nothing selected, both the clipboard and the text stay as they are.
    if (text_->selLength() == 0)
        return;
    // The snapshot before the cut keeps the text as it was as an entry; the change itself then
    // records the text after the cut.
    takeUndoSnapshot();
    QGuiApplication::clipboard()->setText(text_->selText());
    text_->replaceSelection(QString());
}

void Editor1::CopyText()
{
    // Copy writes to the clipboard only when there is a selection, and it never takes a snapshot.
    if (text_->selLength() > 0)
        QGuiApplication::clipboard()->setText(text_->selText());
}

void Editor1::PasteText()
{
    takeUndoSnapshot();
    // A clipboard without text gives an empty text.
    text_->replaceSelection(QGuiApplication::clipboard()->text());
}

// ---- Tag insertion -------------------------------------------------------------------------

bool Editor1::needDocument()
{
    if (documentOpen())
        return true;
    // Without a document, message 25 is shown and the caller stops.
    shared_.EditMsgNo = 25;
    EditMsg(shared_);
    return false;
}

void Editor1::AddTags()
{
    if (!needDocument())
        return;
    // The pair is looked up by the TagCode that pairTag set just before.
    const TagTable::Pair tags = TagTable::pair(shared_.TagCode);
    takeUndoSnapshot();
    // The selection is wrapped: with "x" selected the result is opening, x, closing; with no
    // selection the two tags go in side by side at the caret.
    text_->replaceSelection(tags.opening + text_->selText() + tags.closing);
    Text1->setFocus();
}

void Editor1::AddSingleTag()
{
    if (!needDocument())
        return;
    takeUndoSnapshot();
    // The single tag replaces the selection, if there is one.
    text_->replaceSelection(TagTable::single(shared_.TagCode));
    Text1->setFocus();
}

void Editor1::pairTag(qint16 code)
{
    // TagCode lives in the shared state, so the chosen code stays there after the insert.
    shared_.TagCode = code;
    AddTags();
}

void Editor1::singleTag(qint16 code)
{
    shared_.TagCode = code;
    AddSingleTag();
}

// ---- Document files ------------------------------------------------------------------------

QString Editor1::wholeText() const
{
    // Built from the mirror and converted by TextBox::fromDocument out of the document's
    // paragraph-separator form, without reading Text1.
    return TextBox::fromDocument(mirror_->text().toString());
}

void Editor1::showFileError(const QString &what, const QString &path, const QString &reason)
{
    // The error lines are joined with CR LF: the heading, then the path, then the reason.
    shared_.dialogs->messageBox(this, what + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + reason, 16,
                                QStringLiteral("File Error"));
}

QString Editor1::SavePrompt(const QString &filter)
{
    // Loops until an answer ends it: No or Cancel is returned as given, and Yes only after the
    // text has been written. A cancelled name dialog or a failed write asks the question again.
    for (;;) {
        shared_.EditMsgNo = 1;
        EditMsg(shared_);
        if (shared_.LastAnswer != QLatin1String("Yes"))
            return shared_.LastAnswer;
        // The dialog starts with no file name, so a document that already has a name is still
        // asked for one here.
        Dialog1.filter = filter;
        Dialog1.fileName.clear();
        FileRequest request;
        request.filter = filter;
        request.startFolder = Dialog1.startFolder;
        const QString name = askSaveName(request);
        if (name.isEmpty())
            continue;
        Dialog1.fileName = name;
        // SaveText keeps the exact text that is written.
        SaveText = mirror_->text();
        if (writeDocument(name, SaveText)) {
            shared_.LastAnswer = QStringLiteral("Yes");
            return shared_.LastAnswer;
        }
        // Not written: the question comes again, and Cancel keeps everything as it was.
    }
}

bool Editor1::writeDocument(const QString &name, const DocText &text)
{
    // Trailing blanks are trimmed from the name, and the trimmed name is what becomes DocFileName.
    const QString target = trimTrailingBlanks(name);
    QString error;
    // The write runs under the wait cursor, in the file form kept from the last load.
    const bool written = whileBusy([&] { return DocumentFile::write(target, text, docForm_, &error); });
    // On failure, the file name, Modified and the title stay as they were.
    if (!written) {
        showFileError(QStringLiteral("The file could not be saved:"), target, error);
        return false;
    }
    shared_.DocFileName = target;
    shared_.Modified = false;
    setTitleLine(TitleBase + QStringLiteral("File = ") + shared_.DocFileName);
    return true;
}

bool Editor1::SaveFile()
{
    // Writes the current text under the stored name.
    return writeDocument(shared_.DocFileName, mirror_->text());
}

bool Editor1::WriteSaveText()
{
    // Writes SaveText, the text captured at the last save made through a dialog, not the text
    // shown now.
    return writeDocument(shared_.DocFileName, SaveText);
}

bool Editor1::LoadFile()
{
    // On failure the error is shown, the title is left as it was and false is returned, so the
    // caller can restore the previous name.
    QString error;
    // Filling the text box takes as long as reading the file, so the wait covers both.
    const bool loaded = whileBusy([&] {
        const DocumentFile::ReadResult file = DocumentFile::read(shared_.DocFileName);
        if (!file.ok) {
            error = file.error;
            return false;
        }
        // The form that was read is kept, so the next write uses it.
        docForm_ = file.form;
        // The box shows the document from here on; shown before it is filled, as a box shown
        // afterwards would lay out the whole text again for its first size.
        Text1->show();
        // The sizes differ only when reading changed the text; the text as read then goes into the
        // history first, so one Undo brings it back.
        if (file.asRead.size() != file.text.size()) {
            // The text as read is one history entry, the trimmed text the next; only the
            // trimmed one needs to reach the text box.
            shared_.Modified = true;
            state_->UndoText = DocText(file.asRead);
            SaveUndo();
        }
        // changed() from setWholeText runs Text1_Change, and takeUndoSnapshot then records the
        // text now shown.
        mirror_->setWholeText(DocText(file.text));
        takeUndoSnapshot();
        return true;
    });
    if (!loaded) {
        showFileError(QStringLiteral("The file could not be opened:"), shared_.DocFileName, error);
        return false;
    }
    setTitleLine(TitleBase + QStringLiteral("File = ") + shared_.DocFileName);
    return true;
}

void Editor1::makeDocumentFolderCurrent()
{
    // Takes the folder part of the file name. The drive is set first, then the folder, but only
    // when the folder part is not empty.
    const QString docFolder = DocumentFile::GetFolder(shared_.DocFileName, Platform::separator());
    // A folder that cannot be made current leaves the current one.
    Platform::setCurrentDrive(Platform::driveOf(docFolder));
    if (!docFolder.isEmpty())
        Platform::setCurrentFolder(docFolder);
}

void Editor1::OpenCmd()
{
    // A modified document is offered for saving first; only Cancel stops the open.
    if (shared_.Modified && SavePrompt(DocumentFile::WebAndTextFilter) == QLatin1String("Cancel"))
        return;
    // The open dialog starts in the current folder.
    Dialog1.startFolder = Platform::currentFolder();
    Dialog1.filter = DocumentFile::WebAndTextFilter;
    Dialog1.fileName.clear();
    FileRequest request;
    request.startFolder = Dialog1.startFolder;
    request.filter = Dialog1.filter;
    const QString name = shared_.dialogs->openFile(this, request);
    // A cancelled dialog gives an empty name and leaves the document as it was.
    if (name.isEmpty())
        return;
    Dialog1.fileName = name;
    // The old name is kept so that a failed load can put it back.
    const QString before = shared_.DocFileName;
    shared_.DocFileName = name;
    if (!LoadFile()) {
        shared_.DocFileName = before;
        return;
    }
    // After a successful load the file's folder becomes current, and the document counts as
    // modified.
    makeDocumentFolderCurrent();
    shared_.Modified = true;
    Text1->setFocus();
}

void Editor1::SaveCmd()
{
    Dialog1.startFolder = Platform::currentFolder();
    // An empty text is never saved, not even under an existing name.
    if (mirror_->text().isEmpty())
        return;
    // Without a file name, the save dialog asks for one and the saved text is kept in SaveText;
    // with a name, the file is written in place.
    if (shared_.DocFileName.isEmpty()) {
        Dialog1.fileName.clear();
        Dialog1.filter = DocumentFile::WebAndTextFilter;
        FileRequest request;
        request.startFolder = Dialog1.startFolder;
        request.filter = Dialog1.filter;
        const QString name = askSaveName(request);
        if (name.isEmpty())
            return;
        Dialog1.fileName = name;
        SaveText = mirror_->text();
        if (!writeDocument(name, SaveText))
            return;
    } else if (!SaveFile()) {
        return;
    }
    // The folder becomes current only after a successful write.
    makeDocumentFolderCurrent();
}

void Editor1::SaveAsCmd()
{
    Dialog1.startFolder = Platform::currentFolder();
    Dialog1.filter = DocumentFile::WebAndTextFilter;
    FileRequest request;
    request.startFolder = Dialog1.startFolder;
    request.filter = Dialog1.filter;
    // Save As suggests the last name picked in a dialog.
    request.fileName = Dialog1.fileName;
    const QString name = askSaveName(request);
    if (name.isEmpty())
        return;
    Dialog1.fileName = name;
    SaveText = mirror_->text();
    if (!writeDocument(name, SaveText))
        return;
    makeDocumentFolderCurrent();
}

QString Editor1::askSaveName(FileRequest request)
{
    // The request is a copy, and overwrite confirmation is turned off on it before the dialog is
    // shown.
    request.confirmOverwrite = false;
    return shared_.dialogs->saveFile(this, request);
}

void Editor1::forgetFile()
{
    shared_.DocFileName.clear();
    // The form goes back to its default, so a later save does not reuse a loaded file's form.
    docForm_ = DocumentFile::FileForm();
}

void Editor1::BrowseProjectFolder()
{
    const QString folder = PickFolder(*shared_.dialogs, this, QStringLiteral("Browse for Project Folder..."));
    if (folder.isEmpty())
        return;
    // The folder counts only when both its drive and the folder itself can be made current;
    // otherwise message 26 is shown and ProjFolder is left as it was.
    if (!Platform::setCurrentDrive(Platform::driveOf(folder)) || !Platform::setCurrentFolder(folder)) {
        shared_.EditMsgNo = 26;
        EditMsg(shared_);
        return;
    }
    shared_.ProjFolder = folder;
}

void Editor1::NewCmd()
{
    // Yes has already saved, No drops the changes by clearing Modified, and Cancel stops.
    if (shared_.Modified) {
        const QString answer = SavePrompt(DocumentFile::WebFilter);
        if (answer == QLatin1String("Cancel"))
            return;
        if (answer == QLatin1String("No"))
            shared_.Modified = false;
    }
    // ProjFolder is cleared so that only a folder picked now lets the new document start; if none
    // is picked, the old document stays.
    shared_.ProjFolder.clear();
    BrowseProjectFolder();
    if (shared_.ProjFolder.isEmpty())
        return;
    // Text1 is shown before the text is emptied. Emptying it sets Modified through changed(),
    // which is cleared again below once the file is forgotten.
    Text1->show();
    mirror_->setWholeText(DocText());
    setWindowTitle(QString());
    setTitleLine(TitleBase + QStringLiteral("New file - Current Directory = ") + Platform::currentFolder());
    forgetFile();
    shared_.Modified = false;
    // The new document starts with Undo and Redo off.
    setUndoButtons(false, false);
    Text1->setFocus();
}

// ---- Menu items ----------------------------------------------------------------------------

void Editor1::new1_Click() { NewCmd(); }
void Editor1::op1_Click() { OpenCmd(); }
void Editor1::save1_Click() { SaveCmd(); }
void Editor1::save2_Click() { SaveAsCmd(); }

QPrinter &Editor1::printer()
{
    // Made on first use and kept, so setup choices carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void Editor1::print0_Click()
{
    Dialog1.flags = 64;
    // Cancel changes nothing; what was set up is the printer's own.
    shared_.dialogs->printerSetup(this, &printer());
    // Focus goes back to the document, when one is open, whatever the outcome.
    focusDocument();
}

void Editor1::print1_Click()
{
    // With an empty text there is nothing to print and no dialog shows.
    if (mirror_->text().isEmpty())
        return;
    Dialog1.CancelError = true;
    // Whether a selection exists decides both the dialog flags and what is printed.
    const bool hasSelection = text_->selLength() > 0;
    Dialog1.flags = hasSelection ? 265 : 264;
    bool selectionOnly = false;
    bool printed = false;
    // Printing happens only when the dialog is accepted, and printed is true only when the printer
    // ends in a state other than Error.
    if (shared_.dialogs->printDialog(this, &printer(), hasSelection, &selectionOnly)) {
        // The range picked in the dialog does not matter: a selection is what is printed.
        printed = whileBusy([&] {
            printPlainText(&printer(), hasSelection ? text_->selText() : wholeText());
            return printer().printerState() != QPrinter::Error;
        });
    }
    // CancelError is reset whether or not anything was printed.
    Dialog1.CancelError = false;
    if (!printed)
        focusDocument();
}

void Editor1::closefile_Click()
{
    // Only Cancel keeps the file open.
    if (askToSave() == QLatin1String("Cancel"))
        return;
    // Emptying the text marks it modified through Text1_Change. Modified is cleared afterwards,
    // and Text1 is hidden, which makes documentOpen() false.
    mirror_->setWholeText(DocText());
    forgetFile();
    setTitleLine(TitleBase + QStringLiteral("Path = ") + Platform::currentFolder()
                 + QStringLiteral(" {No File Currently Open}"));
    setUndoButtons(false, false);
    shared_.Modified = false;
    Text1->hide();
}

void Editor1::Exit1_Click()
{
    const QString answer = askToSave();
    if (answer == QLatin1String("Cancel"))
        return;
    // "No" ends the program with the document unsaved; nothing further is asked.
    if (shared_.EndProgram)
        shared_.EndProgram();
}

void Editor1::ViewInBrowser()
{
    // The browser needs a saved, unmodified file; otherwise message 24 is shown.
    if (shared_.DocFileName.isEmpty() || shared_.Modified) {
        shared_.EditMsgNo = 24;
        EditMsg(shared_);
        return;
    }
    shared_.BrowseFile = shared_.DocFileName;
    // With no default browser known, the browser setup window opens instead, with the program
    // folder as the work folder.
    if (shared_.DefaultBrowser.isEmpty()) {
        shared_.WorkFolder = Platform::programFolder();
        shared_.FromWindow = WinEditor;
        switchTo(WinBrowserSet);
        return;
    }
    RunBrowser(shared_);
}

QString Editor1::askToSave()
{
    // Returns an empty text when there is nothing to save; otherwise it returns SavePrompt's
    // answer.
    return shared_.Modified ? SavePrompt(DocumentFile::WebFilter) : QString();
}

void Editor1::browser2x_Click()
{
    // Opens the browser setup window with the current folder as the work folder.
    shared_.FromWindow = WinEditor;
    shared_.WorkFolder = Platform::currentFolder();
    switchTo(WinBrowserSet);
}

void Editor1::undo2_Click()
{
    // Like the other edit items, Undo does nothing while no document is open.
    if (documentOpen())
        UndoIt();
}

void Editor1::sela_Click()
{
    if (documentOpen())
        SelectAllText();
}

void Editor1::cut1_Click()
{
    if (documentOpen())
        CutText();
}

void Editor1::copy1_Click()
{
    if (documentOpen())
        CopyText();
}

void Editor1::Paste1_Click()
{
    if (documentOpen())
        PasteText();
}

// Each tag menu item passes a fixed tag code; the Command buttons below repeat several of the same
// codes.
void Editor1::t1_Click() { pairTag(1); }
void Editor1::t2_Click() { pairTag(2); }
void Editor1::U1_Click() { pairTag(12); }
void Editor1::h1_Click() { pairTag(13); }
void Editor1::h2_Click() { pairTag(14); }
void Editor1::h3_Click() { pairTag(15); }
void Editor1::sup2_Click() { pairTag(18); }
void Editor1::subs2_Click() { pairTag(19); }
void Editor1::t3_Click() { pairTag(7); }
void Editor1::t4_Click() { pairTag(8); }
void Editor1::t5_Click() { singleTag(29); }
void Editor1::t6_Click() { singleTag(30); }
void Editor1::nbsp_Click() { singleTag(31); }
void Editor1::BlQuote_Click() { pairTag(26); }
void Editor1::Pre2_Click() { pairTag(17); }
void Editor1::t8_Click() { pairTag(3); }
void Editor1::t9_Click() { pairTag(4); }
void Editor1::t10_Click() { pairTag(6); }
void Editor1::t11_Click() { pairTag(5); }
void Editor1::co1_Click() { pairTag(16); }

void Editor1::templ1_Click()
{
    // Only Cancel stops. No empties the text before the page head window opens in new-page mode,
    // Yes has already saved, and an unmodified text stays as it is.
    const QString answer = askToSave();
    if (answer == QLatin1String("Cancel"))
        return;
    if (answer == QLatin1String("No"))
        mirror_->setWholeText(DocText());
    shared_.NewPageMode = true;
    shared_.FromWindow = WinEditor;
    switchTo(WinPageHead);
}

void Editor1::color1_Click()
{
    // Opens the same page head window, but with NewPageMode off.
    shared_.NewPageMode = false;
    shared_.FromWindow = WinEditor;
    switchTo(WinPageHead);
}

void Editor1::openMetaText(const QString &kind)
{
    // Meta text needs an open document, and MetaKind tells the window which kind was asked for:
    // description or keyword.
    if (!needDocument())
        return;
    shared_.MetaKind = kind;
    shared_.FromWindow = WinEditor;
    switchTo(WinMetaText);
}

void Editor1::pgedesc_Click() { openMetaText(QStringLiteral("description")); }
void Editor1::key1x_Click() { openMetaText(QStringLiteral("keyword")); }

void Editor1::fmend_Click()
{
    if (!needDocument())
        return;
    // The selection is replaced by what CommandText::formEnd makes of it.
    text_->replaceSelection(CommandText::formEnd(text_->selText()));
}

// Files uses the same link-insert handler as Command1.
void Editor1::files1_Click() { Command1_Click(); }

void Editor1::t7_Click()
{
    if (!needDocument())
        return;
    // Both BasePath and WorkFolder become the current folder before the image window opens.
    shared_.BasePath = shared_.WorkFolder = Platform::currentFolder();
    shared_.FromWindow = WinEditor;
    switchTo(WinImage);
}

void Editor1::email1_Click()
{
    if (!needDocument())
        return;
    shared_.FromWindow = WinEditor;
    switchTo(WinMailLink);
}

void Editor1::Meta1_Click()
{
    // Meta1 and batchm open the same window and differ only in ToolRequest.
    shared_.ToolRequest = 43;
    shared_.FromWindow = WinEditor;
    switchTo(WinTagloomer);
}

void Editor1::batchm_Click()
{
    shared_.ToolRequest = 10;
    shared_.FromWindow = WinEditor;
    switchTo(WinTagloomer);
}

void Editor1::Ordwright1_Click()
{
    shared_.FromWindow = WinEditor;
    switchTo(WinDesigner);
}

void Editor1::calc1a_Click()
{
    // Unlike the toolbar's Calc1, this leaves FromWindow as it is.
    switchTo(WinCalculator);
}

void Editor1::ab1_Click()
{
    // Shown by the editor itself, at the about box's own position.
    if (shared_.switcher)
        shared_.switcher->showModal(WinAbout, frmAbout::storedPosition());
}

void Editor1::help1_Click()
{
    ShowHelp(shared_);
}

// ---- Tag buttons ---------------------------------------------------------------------------

void Editor1::Command1_Click()
{
    if (!needDocument())
        return;
    const QString folder = Platform::currentFolder();
    Dialog1.fileName.clear();
    Dialog1.startFolder = folder;
    Dialog1.filter = DocumentFile::WebFilter;
    // BasePath is the current folder with one trailing separator: a folder already ending in the
    // separator is kept, and any other gets one appended.
    shared_.BasePath = folder.endsWith(Platform::separator()) ? folder : folder + Platform::separator();
    FileRequest request;
    request.startFolder = Dialog1.startFolder;
    request.filter = Dialog1.filter;
    shared_.TargetPath = shared_.dialogs->openFile(this, request);
    // A cancelled dialog returns focus and inserts nothing.
    if (shared_.TargetPath.isEmpty()) {
        Text1->setFocus();
        return;
    }
    Dialog1.fileName = shared_.TargetPath;
    // BasePath's drive and folder are made current before ComputeRelPath runs.
    Platform::setCurrentDrive(Platform::driveOf(shared_.BasePath));
    Platform::setCurrentFolder(shared_.BasePath);
    QStringList workList;
    // A link goes in only when ComputeRelPath gives a non-empty result; the link uses RelPath and
    // wraps the selection.
    if (!ComputeRelPath(shared_, workList).isEmpty()) {
        takeUndoSnapshot();
        text_->replaceSelection(CommandText::hyperlink(shared_.RelPath, text_->selText()));
    }
    Text1->setFocus();
}
// These buttons repeat the menu's tag codes; Command2, for example, inserts what t1 inserts.
void Editor1::Command2_Click() { pairTag(1); }
void Editor1::Command3_Click() { pairTag(2); }
void Editor1::Command4_Click() { pairTag(12); }
void Editor1::Command5_Click() { pairTag(8); }
void Editor1::Command6_Click() { singleTag(29); }
void Editor1::Command7_Click() { singleTag(30); }
void Editor1::Command8_Click() { singleTag(31); }
void Editor1::Command9_Click() { pairTag(7); }
void Editor1::Command10_Click() { pairTag(3); }
void Editor1::Command11_Click() { pairTag(4); }
void Editor1::Command12_Click() { pairTag(6); }
void Editor1::Command13_Click() { pairTag(5); }
void Editor1::Command14_Click() { pairTag(16); }
void Editor1::Command15_Click() { t7_Click(); }
void Editor1::Command16_Click() { pairTag(13); }
void Editor1::Command17_Click() { pairTag(14); }
void Editor1::Command18_Click() { pairTag(15); }
void Editor1::Command19_Click() { email1_Click(); }
void Editor1::Command20_Click() { pairTag(17); }
void Editor1::Command21_Click() { pairTag(18); }
void Editor1::Command22_Click() { pairTag(19); }
void Editor1::Command23_Click() { pairTag(20); }
void Editor1::Command24_Click() { pairTag(21); }
void Editor1::Command25_Click() { pairTag(22); }
void Editor1::Command26_Click() { pairTag(23); }
void Editor1::Command27_Click() { pairTag(24); }
void Editor1::Command28_Click() { singleTag(32); }
void Editor1::Command29_Click() { pairTag(25); }
void Editor1::Command30_Click()
{
    if (!needDocument())
        return;
    Dialog1.flags = 257;
    Dialog1.CancelError = true;
    // Each pick starts from Times New Roman at size 10, whatever was chosen before.
    Dialog1.font.face = QStringLiteral("Times New Roman");
    Dialog1.font.size = 10;
    // On a choice, the font is kept, its colour is stored as hex in ColorHex and padded by PadHex,
    // and the selection is wrapped by CommandText::fontWizard; a cancel leaves the text unchanged.
    if (const std::optional<FontChoice> chosen = shared_.dialogs->pickFont(this, Dialog1.font)) {
        Dialog1.font = *chosen;
        shared_.ColorHex = colorValueHex(chosen->color);
        PadHex(shared_);
        text_->replaceSelection(CommandText::fontWizard(*chosen, text_->selText()));
    }
    // CancelError is reset and focus returns whether or not a font was chosen.
    Dialog1.CancelError = false;
    Text1->setFocus();
}
void Editor1::Command31_Click() { templ1_Click(); }
void Editor1::Command33_Click() { pairTag(1); }
void Editor1::Command34_Click() { pairTag(2); }
void Editor1::Command35_Click() { pairTag(12); }
