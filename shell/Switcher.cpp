/*
 * Keeps one record per window code, holding its kind, its factory and a guarded pointer to the
 * loaded widget. window builds a widget on first request, puts children into the frame and
 * announces the load; unload closes and forgets; showModal runs a dialog or a plain window
 * modally, then forgets and deletes it. SwitchWindow reads ToWindow and FromWindow from the shared
 * object and chooses, per code, a centred or upper-third modal, a maximised frame child, or the
 * missing-tool message. Placements are reckoned in pixels from the primary screen and the window's
 * outer size, title bar and borders included.
 */
#include "Switcher.h"

#include "Dialogs.h"
#include "MdiFrame.h"
#include "Messages.h"
#include "VersionInfo.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <cmath>

Switcher::Switcher(Shared &shared, QObject *parent)
    : QObject(parent)
    , shared_(shared)
{
    // Windows reach the switcher through the shared object, as TiledDialog::unloadSelf does.
    shared_.switcher = this;
}

void Switcher::registerWindow(qint16 code, Kind kind, Factory factory)
{
    // operator[] creates the record when it is new; registering a code again replaces its kind and
    // factory but keeps any widget already loaded.
    Record &r = records_[code];
    r.kind = kind;
    r.factory = std::move(factory);
}

QWidget *Switcher::loaded(qint16 code) const
{
    const auto it = records_.constFind(code);
    // The QPointer turns null when its widget is destroyed, so a deleted window reads as not
    // loaded.
    return it == records_.constEnd() ? nullptr : it->widget.data();
}

QWidget *Switcher::window(qint16 code)
{
    auto it = records_.find(code);
    // A code without a record or a factory loads nothing.
    if (it == records_.end() || !it->factory)
        return nullptr;
    if (it->widget)
        return it->widget;
    QWidget *w = it->factory(shared_);
    // A factory that returns null leaves the record without a widget, so the next request tries
    // the factory again.
    if (!w)
        return nullptr;
    // The factory may have registered windows; look the record up again.
    records_[code].widget = w;
    // Only a child-kind window joins the frame's MDI area, and only when a frame exists; otherwise
    // it stays a top-level window.
    if (records_[code].kind == Kind::Child && shared_.frame)
        shared_.frame->addChild(w);
    emit windowLoaded(code, w);
    return w;
}

bool Switcher::unload(qint16 code)
{
    auto it = records_.find(code);
    if (it == records_.end() || !it->widget)
        return true;
    QWidget *w = it->widget;
    QWidget *closing = w;
    // A frame child is closed through its MDI sub-window, so that the wrapper it sits in closes
    // too.
    if (it->kind == Kind::Child && shared_.frame) {
        if (QMdiSubWindow *sub = shared_.frame->subWindowOf(w))
            closing = sub;
    }
    // close() returns false when the window ignores its close event; the record then keeps the
    // widget and the caller must not go on.
    if (!closing->close())
        return false;
    records_[code].widget = nullptr;
    // Only a widget closed directly is scheduled for deletion here.
    if (closing == w)
        w->deleteLater();
    return true;
}

void Switcher::showModal(qint16 code, std::optional<QPoint> position)
{
    QWidget *w = window(code);
    if (!w)
        return;
    if (position)
        w->move(*position);
    // A dialog can be unloaded or deleted while exec runs; the guard tells whether the widget is
    // still alive afterwards.
    QPointer<QWidget> guard(w);
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        dialog->exec();
    } else {
        // A plain window is shown modally until it closes.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Deleting on close destroys the window when the user closes it, and that ends the local
        // event loop above.
        w->setAttribute(Qt::WA_DeleteOnClose);
        loop.exec();
    }
    // The record is cleared only when it still holds this very widget; one unloaded or replaced
    // during the modal run is left alone.
    if (guard && records_.value(code).widget == guard) {
        records_[code].widget = nullptr;
        guard->deleteLater();
    }
}

QPoint Switcher::centred(const QSize &screen, const QSize &window)
{
    const double top = (screen.height() - window.height()) / 2.0;
    const double left = (screen.width() - window.width()) / 2.0;
    // Screen 1024 by 768 and window 301 by 200 give left 361.5, floored to 361, and top 284; a
    // window wider than the screen by 5 gets left -3.
    return QPoint(int(std::floor(left)), int(std::floor(top)));
}

QPoint Switcher::upperThird(const QSize &screen, const QSize &window)
{
    const double top = (screen.height() - window.height()) / 3.0;
    const double left = (screen.width() - window.width()) / 2.0;
    // The same screen and window give top (768 - 200) / 3 = 189.33, floored to 189, so the window
    // sits above the centre.
    return QPoint(int(std::floor(left)), int(std::floor(top)));
}

static QSize screenSize()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024 by 768 is assumed.
    return s ? s->geometry().size() : QSize(1024, 768);
}

void Switcher::placeAndShowModal(qint16 code, bool centre)
{
    QWidget *w = window(code);
    if (!w)
        return;
    w->ensurePolished();
    // A window given no size yet takes its size hint, so the placement below uses a real size.
    if (!w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    QSize outer = w->frameGeometry().size();
    // A window never shown has no frame yet: take the frame window's decorations as its own.
    if (outer == w->size() && shared_.frame && shared_.frame->isVisible()) {
        const QSize decorations = shared_.frame->frameGeometry().size() - shared_.frame->size();
        // expandedTo clamps a negative difference in either direction to zero.
        outer += decorations.expandedTo(QSize(0, 0));
    }
    const QPoint at = centre ? centred(screenSize(), outer) : upperThird(screenSize(), outer);
    showModal(code, at);
}

void Switcher::placeDesignerPanel()
{
    QWidget *designer = loaded(WinDesigner);
    if (!designer || !shared_.frame)
        return;
    QWidget *panel = designer->findChild<QWidget *>(QStringLiteral("Picture31"));
    if (!panel)
        return;
    const QSize frame = shared_.frame->frameGeometry().size();
    // Both offsets are taken from the frame's outer size, to centre the panel across it and put it
    // a third of the way down.
    const double top = (frame.height() - panel->height()) / 3.0;
    const double left = (frame.width() - panel->width()) / 2.0;
    // Both are relative to the designer's client area. At start-up the frame is not shown
    // yet, so lay the designer out first: its toolbar must already take its room.
    if (QLayout *layout = designer->layout())
        layout->activate();
    QWidget *client = panel->parentWidget() ? panel->parentWidget() : designer;
    const QPoint origin = client->mapFrom(designer, QPoint(0, 0));
    // The offset is measured from the designer's top-left and turned into the panel parent's
    // coordinates before the move.
    panel->move(origin + QPoint(int(std::floor(left)), int(std::floor(top))));
}

void Switcher::maximiseChild(qint16 code)
{
    QWidget *w = window(code);
    if (!w)
        return;
    if (shared_.frame) {
        if (QMdiSubWindow *sub = shared_.frame->subWindowOf(w)) {
            if (!sub->isMaximized())
                sub->showMaximized();
            return;
        }
    }
    // Without a frame, or outside the MDI area, the window itself is maximised as a top-level
    // window.
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void Switcher::openMissingTool()
{
    // The meta-tag tool is not part of this program: say so and open the designer, so that
    // the frame is never left empty.
    shared_.dialogs->messageBox(Messages::ownerWindow(shared_),
                                tr("The meta-tag tool is not part of this program."), 64,
                                VersionInfo::current().title);
    // The follow-up call takes the designer case, so this recursion is one level deep.
    shared_.ToWindow = WinDesigner;
    SwitchWindow();
}

void Switcher::SwitchWindow()
{
    // An unset ToWindow opens nothing.
    if (!shared_.ToWindow)
        return;
    switch (*shared_.ToWindow) {
    case WinTagloomer:
        if (shared_.FromWindow == WinEditor && !unload(WinEditor))
            return; // the user kept the editor's document
        if (shared_.FromWindow == WinDesigner)
            unload(WinDesigner);
        openMissingTool();
        return;
    case WinBrowserSet:
    case WinMetaText:
    case WinImage:
    case WinMailLink:
    case WinPageHead:
        // The dialogs of the designer and editor are centred on the screen; the calculator and
        // about box below sit in the upper third.
        placeAndShowModal(*shared_.ToWindow, true);
        return;
    case WinCalculator:
    case WinAbout:
        placeAndShowModal(*shared_.ToWindow, false);
        return;
    case WinDesigner:
        maximiseChild(WinDesigner);
        // Maximising first loads the designer and sizes it, so the panel is placed against the
        // final layout.
        placeDesignerPanel();
        return;
    case WinEditor: {
        if (shared_.FromWindow == WinDesigner)
            unload(WinDesigner);
        maximiseChild(WinEditor);
        QWidget *editor = loaded(WinEditor);
        if (!editor)
            return;
        if (shared_.frame) {
            if (QMdiSubWindow *sub = shared_.frame->subWindowOf(editor)) {
                sub->show();
                shared_.frame->mdiArea()->setActiveSubWindow(sub);
            }
        } else {
            editor->show();
            editor->activateWindow();
        }
        // The child named Text1 gets the focus only when it is visible, so typing goes straight
        // into it.
        if (QWidget *text = editor->findChild<QWidget *>(QStringLiteral("Text1")); text && text->isVisible())
            text->setFocus();
        return;
    }
    // Codes without a case here, even registered ones, open nothing.
    default:
        return;
    }
}
