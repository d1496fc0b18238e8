// The default-browser dialog moving to a folder of many programs, up to the paint of its program
// list, beside a bare QDir::entryList of the same folder filled into a bare QListWidget, by turns
// in the same run: medians of the rounds.
// Run: QT_QPA_PLATFORM=offscreen ./bench_programlist [--quick]
#include "BrowserSet.h"
#include "ScriptedDialogs.h"
#include "Shared.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Time from the start of the call to the end of the paint of list that follows it.
double shownMs(QListWidget *list, const std::function<void()> &call)
{
    QElapsedTimer t;
    t.start();
    call();
    QCoreApplication::processEvents();
    list->viewport()->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// count programs, every tenth file of them not executable, in the order the disk gives.
bool makePrograms(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("prog%1.exe").arg(i, 6, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write("x", 1) != 1)
            return false;
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (i % 10 != 0)
            p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        f.setPermissions(p);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // --quick: a small folder and one round, so that a build can run it once in a moment.
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int rounds = quick ? 1 : 7;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);

    ScriptedDialogs dialogs;
    Shared shared;
    shared.dialogs = &dialogs;
    BrowserSet dialog(shared);
    dialog.show();
    QListWidget bare;
    bare.resize(dialog.List1->size());
    bare.show();
    QListWidget bareUniform;
    bareUniform.setUniformItemSizes(true);
    bareUniform.resize(dialog.List1->size());
    bareUniform.show();
    QCoreApplication::processEvents();

    std::printf("Default-browser dialog moving to a folder of programs (9 in 10 executable), up to the paint of "
                "its list, beside QDir::entryList (executable files, by name without case) and "
                "QListWidget::addItems (medians of %d):\n",
                rounds);
    const QList<int> sizes = quick ? QList<int>{1'000} : QList<int>{10'000, 50'000};
    for (const int size : sizes) {
        const QString folder = dir.filePath(QStringLiteral("programs%1").arg(size));
        if (!makePrograms(folder, size)) {
            std::fprintf(stderr, "could not make %d files in %s\n", size, qPrintable(folder));
            return 1;
        }
        QVector<double> dialogMs, bareMs, bareUniformMs;
        int listed = 0, bareListed = 0;
        const auto bareFill = [&](QListWidget &list) {
            list.clear();
            QCoreApplication::processEvents();
            return shownMs(&list, [&] {
                list.addItems(QDir(folder).entryList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase));
            });
        };
        for (int round = 0; round < rounds; ++round) {
            // The dialog lists only when its folder changes.
            dialog.Dir1->setPath(elsewhere);
            QCoreApplication::processEvents();
            dialogMs.append(shownMs(dialog.List1, [&] { dialog.Dir1->setPath(folder); }));
            listed = dialog.List1->count();
            bareMs.append(bareFill(bare));
            bareListed = bare.count();
            bareUniformMs.append(bareFill(bareUniform));
        }
        if (listed != bareListed) {
            std::fprintf(stderr, "the dialog lists %d programs, the bare listing %d\n", listed, bareListed);
            return 1;
        }
        const double d = median(dialogMs), b = median(bareMs), u = median(bareUniformMs);
        std::printf("  %6d files, %6d programs: dialog %.1f ms; bare %.1f ms, ratio %.2f; bare with uniform item "
                    "sizes %.1f ms, ratio %.2f\n",
                    size, listed, d, b, d / b, u, d / u);
    }
    return 0;
}
