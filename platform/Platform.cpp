#include "Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>
#include <QWidget>

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

#include <algorithm>

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
QString &userDataFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

namespace Platform {

QChar separator() { return QDir::separator(); }

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString &folder) { programFolderOverride() = folder; }

void setUserDataFolder(const QString &folder) { userDataFolderOverride() = folder; }

QString userDataFolder()
{
    if (!userDataFolderOverride().isEmpty())
        return userDataFolderOverride();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

#ifdef Q_OS_WIN
QStringList drives()
{
    QStringList out;
    for (const QFileInfo &fi : QDir::drives())
        out << fi.absolutePath().left(2).toLower();
    return out;
}

QString driveOf(const QString &path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2).toLower();
    return driveOf(QDir::currentPath());
}

QString rootOfDrive(const QString &drive) { return drive.left(2) + QLatin1Char('\\'); }

bool setCurrentDrive(const QString &drive)
{
    // The current folder of another drive is not tracked; its root stands in for it.
    if (driveOf(QDir::currentPath()) == drive.left(2).toLower())
        return true;
    return QDir::setCurrent(rootOfDrive(drive));
}

QString programsFolder() { return QStringLiteral("c:\\Program Files\\"); }
#else
QStringList drives() { return {QStringLiteral("/")}; }
QString driveOf(const QString &) { return QStringLiteral("/"); }
QString rootOfDrive(const QString &) { return QStringLiteral("/"); }
bool setCurrentDrive(const QString &) { return true; }
QString programsFolder() { return QStringLiteral("/usr/bin"); }
#endif

bool driveReadable(const QString &drive)
{
    return QFileInfo(rootOfDrive(drive)).isReadable();
}

QString currentFolder() { return QDir::toNativeSeparators(QDir::currentPath()); }

bool setCurrentFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(folder);
    if (!fi.isDir() || !fi.isExecutable())
        return false;
    return QDir::setCurrent(folder);
}

QStringList programFiles(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isHidden())
            continue;
#ifdef Q_OS_WIN
        if (fi.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) != 0)
            continue;
#else
        if (!fi.isExecutable())
            continue;
#endif
        out << fi.fileName();
    }
    sortNames(out);
    return out;
}

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

bool startProgram(const QString &program, const QString &argument, QString *error)
{
    QString arg = argument;
    while (arg.startsWith(QLatin1Char(' ')))
        arg.remove(0, 1);
    const QFileInfo fi(program);
    if (program.isEmpty() || !fi.exists() || fi.isDir()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "The program %1 was not found.").arg(program);
        return false;
    }
    QStringList args;
    if (!arg.isEmpty())
        args << arg;
    if (!QProcess::startDetached(program, args)) {
        if (error)
            *error = QCoreApplication::translate("Platform", "The program %1 could not be started.").arg(program);
        return false;
    }
    return true;
}

bool openWithViewer(const QString &path, QString *error)
{
#ifdef Q_OS_WIN
    return startProgram(QStringLiteral("hh.exe"), path, error);
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "No viewer was found to open %1.").arg(path);
        return false;
    }
    return startProgram(opener, path, error);
#endif
}

void beep() { QApplication::beep(); }

void installFontSubstitutes()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")};
    for (const char *name : {"MS Sans Serif", "Verdana", "Tahoma", "BankGothic Md BT"})
        QFont::insertSubstitutions(QLatin1String(name), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
}

void setTopmost(QWidget *window)
{
    if (window)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {

bool minimised(const QWidget *w) { return w->windowState() & Qt::WindowMinimized; }

// Windows the user sees and works in; popups, tooltips and the splash screen come and go.
bool ordinaryWindow(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The window that owns w (the one its parent lies in), if any.
QWidget *ownerOf(const QWidget *w)
{
    QWidget *parent = w->parentWidget();
    return parent ? parent->window() : nullptr;
}

bool owns(const QWidget *owner, const QWidget *w)
{
    for (const QWidget *o = ownerOf(w); o; o = ownerOf(o)) {
        if (o == owner)
            return true;
    }
    return false;
}

// Whether modal keeps window from input. What the modal window owns (its own message boxes)
// lies above it; a window-modal one blocks only the windows that own it.
bool blocks(const QWidget *modal, const QWidget *window)
{
    if (window == modal || owns(modal, window))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    return owns(window, modal);
}

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
#endif

// Asks the window manager to show a minimised window again without giving it the focus. X
// window managers focus a window that is mapped again, as Qt restores one; dropping its hidden
// state shows it as it was. False where there is no such way.
bool restoreWithoutFocus(QWidget *window)
{
#if defined(HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
    if (!c || !window->windowHandle())
        return false;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(window->winId());
    ev.type = internAtom(c, "_NET_WM_STATE");
    ev.data.data32[0] = 0;   // remove
    ev.data.data32[1] = internAtom(c, "_NET_WM_STATE_HIDDEN");
    ev.data.data32[3] = 1;   // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
    return true;
#else
    Q_UNUSED(window)
    return false;
#endif
}

// Watches every object of the program: the dialogs Qt makes inside its static functions and
// the message boxes are reached too.
class MinimisedModals final : public QObject {
public:
    explicit MinimisedModals(QObject *parent)
        : QObject(parent)
    {
        // Long enough for a window manager to have minimised or restored a whole group, and
        // for the focus to have gone where it goes.
        settle_.setSingleShot(true);
        settle_.setInterval(250);
        connect(&settle_, &QTimer::timeout, this, &MinimisedModals::look);
    }
    bool pending() const { return settle_.isActive(); }
    void setSettleTime(int ms) { settle_.setInterval(ms); }
    void settleNow()
    {
        if (!settle_.isActive())
            return;
        settle_.stop();
        look();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            settle_.start();
        return false;
    }

private:
    void look()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        QWidgetList hidden;
        for (QWidget *w : windows) {
            if (ordinaryWindow(w) && w->windowModality() != Qt::NonModal && w->isVisible() && minimised(w))
                hidden.append(w);
        }
        // The program is active while one of its windows holds the focus.
        const bool active = QApplication::activeWindow() != nullptr;
        for (QWidget *modal : hidden) {
            const bool leavesBlockedWindowShown = std::any_of(windows.begin(), windows.end(), [modal](const QWidget *w) {
                return ordinaryWindow(w) && w->isVisible() && !minimised(w) && blocks(modal, w);
            });
            if (!leavesBlockedWindowShown)
                continue;
            if (!active && restoreWithoutFocus(modal))
                continue;
            modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
            modal->raise();
            if (active)
                modal->activateWindow();
        }
    }

    QTimer settle_;
};

// One for the application, gone with it.
QPointer<MinimisedModals> &minimisedModals()
{
    static QPointer<MinimisedModals> watch;
    return watch;
}

} // namespace

void watchMinimisedModals()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || minimisedModals())
        return;
    minimisedModals() = new MinimisedModals(app);
    app->installEventFilter(minimisedModals());
}

bool minimisedModalsPending()
{
    return minimisedModals() && minimisedModals()->pending();
}

void setMinimisedModalsSettleTime(int ms)
{
    if (minimisedModals())
        minimisedModals()->setSettleTime(ms);
}

void settleMinimisedModals()
{
    if (minimisedModals())
        minimisedModals()->settleNow();
}

void setNoIcon(QWidget *window)
{
    // A null icon would fall back to the parent's; a clear one shows nothing.
    QPixmap clear(32, 32);
    clear.fill(Qt::transparent);
    window->setWindowIcon(QIcon(clear));
}

} // namespace Platform
