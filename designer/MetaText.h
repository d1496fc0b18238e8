#pragma once

#include <QString>

// Clean-up of a page title, description or keyword list before it goes into a page head:
// one line, and a blank after every comma.

// Every CR or LF becomes a blank, except one directly followed by an LF, which goes.
QString testitSpace(const QString &workText);
// A comma not followed by a blank gets one.
QString testitComma(const QString &workText);
// testitSpace, then testitComma.
QString CleanMetaText(const QString &text);
