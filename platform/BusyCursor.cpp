/*
 * Pushes Qt's wait cursor onto the application's override-cursor stack for each object's lifetime,
 * counting every construction in a file-wide counter.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int shown = 0;
}

BusyCursor::BusyCursor()
{
    ++shown;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

int BusyCursor::timesShown()
{
    // Counts constructions only; destruction never lowers it.
    return shown;
}

bool BusyCursor::showing()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}
