#pragma once

#include <QByteArray>
#include <QString>

class TestEnv;

// A small disk of one kind ("tmpfs", or an "ext4", "ext2", "btrfs" or "xfs" image) mounted in
// env, unmounted when it goes out of scope, so that a failed check never leaves it mounted.
// Mounting needs root; where the disk cannot be had, why() says so for a skip. An ext image
// can keep a share of its blocks (a percentage) for root, as disks commonly do. btrfs writes
// every overwritten block anew (copy on write).
class SmallDisk {
public:
    SmallDisk(const TestEnv &env, const QString &kind, int keptForRoot = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Where the disk is mounted.
    QString path() const { return path_; }

    // Bytes free for a user other than root.
    qint64 available() const;
    // Bytes free for root, the blocks kept for it included.
    qint64 freeForRoot() const;
    // Takes all but about bytes of the free space others have; with 0, every byte a file can
    // still get, so that the next block anyone asks for is refused.
    bool fillLeaving(qint64 bytes);
    // Mounts the disk again, read-only.
    bool remountReadOnly();

    // When every page was last modified: long past, so that any change to a page shows,
    // whatever the clock's resolution.
    static constexpr qint64 pageTime = 1'000'000'000LL * 1'000'000'000;

    // A page "site/page.htm" of the disk in a folder only root may write; anyone may write the
    // page. Empty where it could not be made.
    QString page(const QByteArray &bytes) const;

private:
    QString path_;
    QString home_;
    QString why_;
    bool mounted_ = false;
};
