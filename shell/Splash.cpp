#include "Splash.h"

#include "Platform.h"
#include "Twips.h"
#include "VersionInfo.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Converts x and w with the horizontal scale and y and h with the vertical one, each on its own.
QRect twipsRect(int x, int y, int w, int h)
{
    return QRect(Twips::toPixelsX(x), Twips::toPixelsY(y), Twips::toPixelsX(w), Twips::toPixelsY(h));
}
} // namespace

frmSplash::frmSplash(std::function<void()> showMainFrame, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Frame1(new QFrame(this))
    , Timer1(new QTimer(this))
    , Image2(new QLabel(Frame1))
    , Image4(new QLabel(Frame1))
    , lblVersion(new QLabel(Frame1))
    , lblCopyright(new QLabel(Frame1))
    , showMainFrame_(std::move(showMainFrame))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Tagloom"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/program.png")));
    setFixedSize(Twips::toPixelsX(4155), Twips::toPixelsY(3645));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0x00));
    setPalette(p);

    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The frame sits 120 twips from the left and 90 from the top and leaves 150 at the right and
    // 210 at the bottom: 3885 by 3345 twips inside the 4155 by 3645 window.
    Frame1->setGeometry(twipsRect(120, 90, 4155 - 120 - 150, 3645 - 90 - 210));
    Frame1->setAutoFillBackground(true);
    QPalette fp = Frame1->palette();
    fp.setColor(QPalette::Window, Qt::black);
    Frame1->setPalette(fp);
    // QFrame has no click signal, so the splash filters the frame's mouse events itself in
    // eventFilter.
    Frame1->installEventFilter(this);

    // The width is read after setGeometry, so the pictures and labels below are centred in the
    // frame's real pixel width.
    const int frameW = Frame1->width();
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(QPixmap(QStringLiteral(":/pictures/splash_top.bmp")));
    Image4->setScaledContents(true);
    Image4->setGeometry(QRect(QPoint((frameW - Twips::toPixelsX(1680)) / 2, Twips::toPixelsY(180)),
                              QSize(Twips::toPixelsX(1680), Twips::toPixelsY(750))));

    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    QFont vf(QStringLiteral("Verdana"));
    vf.setPointSizeF(8.25);
    vf.setBold(true);
    lblVersion->setFont(vf);
    lblVersion->setGeometry(0, Image4->geometry().bottom() + Twips::toPixelsY(150), frameW, Twips::toPixelsY(300));

    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setAlignment(Qt::AlignCenter);
    lblCopyright->setStyleSheet(QStringLiteral("color: #008080; background: transparent;"));
    QFont cf(QStringLiteral("MS Sans Serif"));
    cf.setPointSizeF(8.25);
    cf.setBold(true);
    cf.setItalic(true);
    lblCopyright->setFont(cf);
    lblCopyright->setGeometry(0, lblVersion->geometry().bottom() + Twips::toPixelsY(60), frameW, Twips::toPixelsY(300));

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/splash_bottom.bmp")));
    Image2->setScaledContents(true);
    // The bottom picture is centred across the frame, and its lower edge stays 120 twips above the
    // frame's bottom whatever the frame's pixel height.
    Image2->setGeometry(QRect(QPoint((frameW - Twips::toPixelsX(3210)) / 2,
                                     Frame1->height() - Twips::toPixelsY(1005) - Twips::toPixelsY(120)),
                              QSize(Twips::toPixelsX(3210), Twips::toPixelsY(1005))));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Single shot, so the timeout arrives at most once; finish also stops the timer when a click
    // or a key comes first.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    // screen() can be null; when it is not, the window is moved so that its centre falls on the
    // screen's centre.
    if (const QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    Form_Load();
}

void frmSplash::Form_Load()
{
    // The current folder becomes the root of the drive it was on, so later relative file names
    // resolve from that root.
    Platform::setCurrentFolder(Platform::rootOfDrive(Platform::driveOf(Platform::currentFolder())));
    const VersionInfo v = VersionInfo::current();
    lblVersion->setText(v.versionLine());
    lblCopyright->setText(v.copyrightLine());
    Timer1->start();
}

void frmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The start-up window takes the keyboard, so that a key press can end it.
    activateWindow();
}

void frmSplash::Timer1_Timer() { finish(); }
void frmSplash::Frame1_Click() { finish(); }
void frmSplash::Frame1_DblClick() { finish(); }

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Only keys that produce a character end the splash.
    if (!event->text().isEmpty())
        finish();
    else
        QWidget::keyPressEvent(event);
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse releases and double-clicks on the frame are handled; presses pass on, so a click
    // counts once the button comes up.
    if (watched == Frame1 && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        auto *me = static_cast<QMouseEvent *>(event);
        // Only the frame's bare area counts; its pictures and labels have no handlers.
        if (!Frame1->childAt(me->position().toPoint()) && Frame1->rect().contains(me->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonDblClick)
                Frame1_DblClick();
            else
                Frame1_Click();
        }
        // Every release and double-click on the frame is consumed, including one over a picture or
        // label, or one released outside after a drag.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::finish()
{
    // The timer, a click and a key can all arrive; the flag makes the caller's step run only once.
    if (finished_)
        return;
    finished_ = true;
    Timer1->stop();
    if (showMainFrame_)
        showMainFrame_();
    close();
    // The splash deletes itself after close, so the caller must not keep a pointer to it.
    deleteLater();
}
