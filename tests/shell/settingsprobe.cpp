// Start-up's settings read, and with a browser given Set Browser's write, on the folders given;
// prints what it found. The settings tests start it as a process of its own, so that it can run
// as another user and so that a file that blocks cannot stop the test run.
//
//   settingsprobe <program folder> <per-user folder> [browser]
//   prints "read:<DefaultBrowser>", then "written:<folder>" or "written:" when nowhere.

#include "Platform.h"
#include "Settings.h"
#include "Shared.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    Platform::setProgramFolder(args.at(1));
    Platform::setUserDataFolder(args.at(2));
    QTextStream out(stdout);
    Shared shared;
    ReadSettings(shared);
    out << "read:" << shared.DefaultBrowser << '\n';
    if (args.size() > 3) {
        shared.DefaultBrowser = args.at(3);
        out << "written:" << (WriteSettings(shared) ? shared.SettingsFolder : QString()) << '\n';
    }
    return 0;
}
