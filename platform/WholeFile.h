#pragma once

#include <QByteArray>
#include <QString>

// Files read and written whole. Only regular files are read or written: a named pipe would block, a device never ends.
namespace WholeFile {

// The largest file read whole. A document is held several times over (the file's bytes, the
// text, the text box, the undo history), so this keeps a large one within memory.
inline constexpr qint64 MaxReadSize = 512LL * 1024 * 1024;

// The reason given when a file's text cannot be held in memory.
QString notEnoughMemory();

// Reads the whole file into *bytes. Never blocks on a pipe and never aborts: what is not a
// regular file, is larger than maxSize or cannot be held in memory is refused, and *error
// says why, for the user ("It is a named pipe, not a file.").
bool read(const QString &path, QByteArray *bytes, QString *error, qint64 maxSize = MaxReadSize);

// Writes bytes as the whole new content of path. An existing path that is not a regular file,
// or a file without write permission, is refused. The file is replaced in one step by a new
// file, made beside the file that path names (where its links lead; a link stays a link), that
// holds every byte on the disk and the old one's owner, group, mode and extended attributes
// (its ACL among them), so a failed write leaves the old file as it was. Where the new file
// could not have all of those (the file of another user, or of a group the user is not in, or
// an attribute the user may not set; root's saves have them) or its folder lets the user make
// no file in it, the file is written in place, once the free space the disk reports holds its
// whole new length and, where the disk can, room for it is reserved; its growth is written
// before its old bytes: a full disk then leaves the old file whole too. Returns true once the
// file holds bytes. *error (where given) is set only where it returns false: the reason, and
// after a failed save in place also whether the file is unchanged or its old text was overwritten.
bool write(const QString &path, const QByteArray &bytes, QString *error);

} // namespace WholeFile
