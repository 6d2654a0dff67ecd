#pragma once
// Safe replace: every rewrite of an existing file goes to a work file in the same folder,
// which takes the target's place (atomic rename) only when it is complete and flushed to
// the disk. Work files buffer their data, so a full disk may show only at the last flush,
// which is checked like every write. The original is never deleted first; after any failure it is intact and the
// work file is gone.
//
// Work files are named "<target>.~xxxxxxxx~" (eight letters or digits) and are locked while
// they are written, so a work file left by a program that ended in the middle of a rewrite
// can be told from one being written and is removed: before the next rewrite of its target
// and at start-up (removeLeftoverWorkFiles).
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <future>
#include <vector>

namespace platform {

class AtomicFile {
public:
    enum Option {
        FollowLink = 0x1,        // a link is followed: the file it names is replaced, the link stays
        ClearLeftovers = 0x2,    // open() first removes left-over work files of the same target
    };
    explicit AtomicFile(const QString& target, int options = FollowLink | ClearLeftovers);
    ~AtomicFile();                         // not put in place: the work file is discarded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the work file cannot be created, or the target is write-protected.
    bool open();
    bool write(const char* data, qint64 len);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // finish(true), then replaceTarget(). With a progress, the wait for the disk goes piece
    // by piece and progress hears (bytes on the disk, bytes) between the pieces, so a caller
    // that reports to a window is not held for the whole file in one stretch; a large old
    // file it replaces is freed piece by piece after the rename, with reports (bytes freed,
    // bytes) between the pieces as well. Its answer is not heard (the new file is complete
    // by then).
    bool commit(const Progress& progress = {});

    // The two steps of commit(), for several files that replace their targets together:
    // finish() writes the rest, flushes (and with sync waits until the data is on the disk,
    // reporting as commit() does) and closes the work file; replaceTarget() then renames it
    // over the target.
    bool finish(bool sync = true, const Progress& progress = {});
    bool replaceTarget();
    // finish(), but the caller does not wait for the disk: the wait runs on a thread of its
    // own from now on, while the caller does other work (such as fetching the next file), and
    // the file is put in place (replaceTarget(), replaceTargetsTogether()) only once it ended.
    bool finishSyncLater();
    // After finishSyncLater(): waits until the work file is on the disk (once; true at once
    // for any other file). False with the reason when it is not, the work file then gone.
    bool syncPending();

    void cancel();                         // discard the work file, target untouched
    bool failed() const { return failed_; }
    QString target() const { return target_; }
    QString workFilePath() const { return file_.fileName(); }   // after open(): where the data goes
    QString errorString() const { return fehler_; }   // German reason of the first failure

private:
    bool aufDiePlatte(const char* data, qint64 len);
    void fehlschlag(const QString& grund);
    void verwerfen();

    QString target_;
    int options_;
    QString ziel_;                         // the file replaced: target_, or what a link names
    QFile file_;
    QByteArray puffer_;
    QString fehler_;
    bool failed_ = false;
    bool open_ = false;                    // the work file is open for writing
    bool fertig_ = false;                  // finished, waiting for replaceTarget()
    bool syncOffen_ = false;               // finished by finishSyncLater(), not yet on the disk
    std::future<int> platte_;              // its wait for the disk: 0, or the errno of the failure
    qint64 geschrieben_ = 0;               // bytes in the work file
    qint64 angestossen_ = 0;               // of which the write-back was started
};

// Puts finished work files (finish(), finishSyncLater()) in place together: all of them, or after a failed
// rename none, the targets already replaced getting their old contents back (kept under a
// work-file name until the last rename succeeded). Fehler with the German reason, which
// names the file that failed; the work files are then gone. wert is true in the rare case
// that an old content could not be put back: some targets hold their new contents until the
// next start puts the old ones back (finishInterruptedReplacement).
//
// While the renames run, a journal "Ersetzung.journal" in the folder of the first target names
// the targets and their old contents: a program ended between two renames leaves it behind.
ErgebnisMit<bool> replaceTargetsTogether(const std::vector<AtomicFile*>& dateien);

// At start-up, before the left-over work files are removed: a replacement that a crash or a
// kill ended between its renames is undone from its journal in folder, so its targets hold
// their old contents again, all of them. Ok when there was none or it is undone; else Fehler
// with the German reason (the journal then stays for the next start).
Ergebnis finishInterruptedReplacement(const QString& folder);

// Test seam: called with the target's file name before each rename of replaceTargetsTogether;
// false makes that rename fail (an empty function = none).
void setBeforeRenameForTests(std::function<bool(const QString& fileName)> probe);

// Test seam: the rename that puts a work file over a target of this file name fails, as on
// a disk that refuses it ("" = none).
void setRenameFailureForTests(const QString& fileName);

// Test seam: called on the thread of finishSyncLater() that waits for the disk, before it
// waits, as on a slow disk (an empty function = none). The function is taken as it is when
// the wait begins.
void setBeforeSyncForTests(std::function<void()> probe);

// Whole-file convenience: writes data through a work file and replaces target.
bool replaceFileContents(const QString& target, const QByteArray& data);

// Copies from over to through a work file, so to is either the old file or a whole copy.
// Fehler with the German reason when it fails (the source unreadable, a full disk, ...).
Ergebnis copyFileOver(const QString& from, const QString& to);

// In-place rewrite of a few bytes of an existing file, where replacing the whole file would
// cost too much (records edited where they stand). The new bytes go to the file unbuffered,
// so no buffer is left for a close to write after a failure was reported; every write and
// the close are checked, and when one fails the old bytes (alt, what the place held) are put
// back. The outcome says what the place holds afterwards. The file is never created.
struct AnOrt {
    enum Stand {
        Neu,           // the new bytes, written
        Alt,           // the old bytes: nothing written, or put back after a failure
        Beschaedigt,   // partly new: the old bytes could not all be put back
    };
    Stand stand = Alt;
    QString grund;     // German reason of the failure ("" with Neu)
};
AnOrt anOrtUeberschreiben(const QString& path, qint64 pos, const QByteArray& alt, const QByteArray& neu);

// Whether a file name has the form of a work file ("<name>.~xxxxxxxx~").
bool isWorkFileName(const QString& fileName);

// Removes the work files in folder that no running rewrite holds, of every target, or only
// those of the file named target (a file name in folder) when it is given. With recursive,
// the folders below are cleared as well (links to folders are not followed). Files of any
// other name are never touched. Returns how many were removed.
int removeLeftoverWorkFiles(const QString& folder, const QString& target = QString(), bool recursive = false);

// Waits until everything written to the file system that holds folder is on the disk: one
// call for many finished work files instead of one sync each.
bool syncFileSystemOf(const QString& folder);

} // namespace platform
