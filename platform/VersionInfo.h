#pragma once

#include <QString>

// The build's version information, compiled in.
struct VersionInfo {
    QString title;
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString legalCopyright;
    QString fileDescription;

    static VersionInfo current();
    // "Version 2.5.7"
    QString versionLine() const;
    // "Copyright © <legal copyright>"
    QString copyrightLine() const;
};
