#include "DesignerWindows.h"

#include "Switcher.h"

#include <QLabel>
#include <QMainWindow>

void registerDesignerWindows(Switcher &switcher)
{
    // A plain window holds the designer's place until it is built.
    switcher.registerWindow(WinDesigner, Switcher::Kind::Child, [](Shared &) {
        auto *w = new QMainWindow;
        w->setObjectName(QStringLiteral("OrdwrightF"));
        w->setCentralWidget(new QLabel(QStringLiteral("Order-form designer"), w));
        return w;
    });
}
