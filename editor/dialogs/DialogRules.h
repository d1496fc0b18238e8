#pragma once

#include <QChar>
#include <QString>

// The HTML that the editor's dialogs build, kept apart from their windows.

// The page head/body dialog's fields, as the user left them.
struct PageHeadFields {
    QString title;          // Text2
    QString description;    // Text9
    QString keywords;       // Text10
    QString bgColor;        // Text4
    QString bgImage;        // Text1
    QString textColor;      // Text5
    QString linkColor;      // Text6
    QString vlinkColor;     // Text7
    QString alinkColor;     // Text8
};

namespace DialogRules {

// The head up to the last attribute of the body tag: "<html><head>" ... "<body " and the
// attributes. The title, description and keywords come cleaned by the caller; an empty
// description or keyword list is given its placeholder, in fields too.
QString pageHead(PageHeadFields &fields);
// A whole page: the head, the body tag's end, three line breaks and the closing tags.
QString templatePage(const QString &head);
// The head and the body tag put in place of a selection, which follows them.
QString headBody(const QString &head, const QString &selection);

// <meta name="kind" content="text">, nothing escaped.
QString metaTag(const QString &kind, const QString &content);
// <a href="mailto:address">selection</a>, nothing escaped.
QString mailLink(const QString &address, const QString &selection);

// The image dialog's target: the folder (a drive root loses its trailing separator), the
// file name, and a trailing separator.
QString imageTargetPath(const QString &folder, const QString &fileName, QChar separator);
// The src value: the target relative to the base folder with "/" separators, without the
// trailing "/" that the target's separator leaves. Empty when they share no folder.
QString imageSource(const QString &basePath, const QString &targetPath, QChar separator);
// <img src="src">
QString imgTag(const QString &src);

// Appends the separator when the path does not end with one.
QString withSeparator(const QString &path, QChar separator);

// The file patterns of the image dialog: at load and after a drive change, and after a
// folder change.
inline constexpr char AllPictures[] = "*.bmp;*.ico;*.jpg;*.gif";
inline constexpr char WebPictures[] = "*.jpg;*.gif";

} // namespace DialogRules
