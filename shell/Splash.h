#pragma once

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QTimer;

// The start-up window: ends itself after one second, or at once on a key that produces a
// character or a click on its black frame, by running its finish step and closing.
class frmSplash final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSplash)
public:
    explicit frmSplash(std::function<void()> showMainFrame, QWidget *parent = nullptr);

    QFrame *Frame1;
    QTimer *Timer1;
    QLabel *Image2;
    QLabel *Image4;
    QLabel *lblVersion;
    QLabel *lblCopyright;

public slots:
    void Form_Load();
    void Timer1_Timer();
    void Frame1_Click();
    void Frame1_DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();

    std::function<void()> showMainFrame_;
    bool finished_ = false;
};
