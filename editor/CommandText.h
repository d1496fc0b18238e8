#pragma once

#include "Dialogs.h"

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

// The HTML the editor's commands put in place of the selection.
namespace CommandText {

// The Font Wizard's text: "<font  face=... Size=... Color=...>" around the selection, with the
// effects nested b, font, strike, i, u (outermost first).
QString fontWizard(const FontChoice &font, const QString &selection);

// A size in points as the tag writes it: "10", "10.5".
QString pointSize(double size);

// A link to relPath around the selection.
QString hyperlink(const QString &relPath, const QString &selection);

// The closing tags of a page after the selection.
QString formEnd(const QString &selection);

} // namespace CommandText

// The document printPlainText prints: text (CR LF line breaks) in 10-point Courier New,
// wrapped anywhere while a line holds a long run without a blank, as the editor's box does.
std::unique_ptr<QTextDocument> printDocument(const QString &text);

// Prints text (CR LF line breaks) as plain text on printer, 2 cm inside the printable area,
// and nothing else: no page numbers.
void printPlainText(QPrinter *printer, const QString &text);
