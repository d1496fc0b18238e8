#include "VersionInfo.h"

VersionInfo VersionInfo::current()
{
    VersionInfo v;
    v.title = QStringLiteral(APP_TITLE);
    v.major = APP_VERSION_MAJOR;
    v.minor = APP_VERSION_MINOR;
    // The revision field takes the patch number.
    v.revision = APP_VERSION_PATCH;
    v.legalCopyright = QStringLiteral(APP_COPYRIGHT);
    v.fileDescription = QStringLiteral(APP_DESCRIPTION);
    return v;
}

QString VersionInfo::versionLine() const
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString VersionInfo::copyrightLine() const
{
    return QStringLiteral("Copyright \u00A9 ") + legalCopyright;
}
