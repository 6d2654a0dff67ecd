#include "platform/atomicfile.h"

#include "platform/fileerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qint64 kPuffer = 256 * 1024;
constexpr qint64 kAnstoss = 8 * 1024 * 1024;   // bytes after which their write-back is started
constexpr qint64 kStueck = 2 * 1024 * 1024;    // bytes waited for at a time before a report
constexpr int kNamenslaenge = 8;               // letters or digits between ".~" and "~"

QString workFileName(const QString& ziel)
{
    static const char zeichen[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString name = ziel + QStringLiteral(".~");
    for (int i = 0; i < kNamenslaenge; ++i)
        name += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(36)]);
    return name + QLatin1Char('~');
}

// Same file behind both: the descriptor and the name (not replaced or removed meanwhile).
bool gleicheDatei(int fd, const QByteArray& name)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::lstat(name.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes a work file when no rewrite holds it: the writer keeps it locked until it is done.
bool entferneVerwaist(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool entfernt = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && gleicheDatei(fd, name))
        entfernt = ::unlink(name.constData()) == 0;
    ::close(fd);
    return entfernt;
}

} // namespace

bool isWorkFileName(const QString& fileName)
{
    static const QRegularExpression muster(QStringLiteral("^.+\\.~[0-9a-z]{%1}~$").arg(kNamenslaenge));
    return muster.match(fileName).hasMatch();
}

int removeLeftoverWorkFiles(const QString& folder, const QString& target, bool recursive)
{
    const QString vorne = target + QStringLiteral(".~");
    int entfernt = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (!isWorkFileName(name))
            continue;
        if (!target.isEmpty() && (name.size() != vorne.size() + kNamenslaenge + 1 || !name.startsWith(vorne)))
            continue;
        if (entferneVerwaist(path))
            ++entfernt;
    }
    return entfernt;
}

bool syncFileSystemOf(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

AtomicFile::AtomicFile(const QString& target, int options) : target_(target), options_(options) {}

AtomicFile::~AtomicFile() { verwerfen(); }

bool AtomicFile::open()
{
    verwerfen();
    failed_ = false;
    fehler_.clear();
    puffer_.clear();
    // A link is followed: the file it names is replaced, the link stays. Otherwise the link
    // itself is replaced by the new file.
    ziel_ = target_;
    const QFileInfo info(target_);
    if ((options_ & FollowLink) && info.isSymLink()) {
        const QString echt = info.canonicalFilePath();
        ziel_ = echt.isEmpty() ? info.symLinkTarget() : echt;
    }
    const QFileInfo ziel(ziel_);
    const bool link = ziel.isSymLink();   // only when it is replaced itself
    if (!link && ziel.isDir()) {
        fehlschlag(QStringLiteral("Der Name bezeichnet einen Ordner, keine Datei."));
        return false;
    }
    if (!link && ziel.exists() && !ziel.isWritable()) {   // a write-protected file is not replaced
        fehlschlag(QStringLiteral("Die Datei ist schreibgeschützt."));
        return false;
    }
    if (options_ & ClearLeftovers)
        removeLeftoverWorkFiles(ziel.absolutePath(), ziel.fileName());
    // A fresh name beside the target, never an existing file; locked from the start, so no
    // clean-up takes it for a left-over.
    for (int versuch = 0; versuch < 16; ++versuch) {
        file_.setFileName(workFileName(ziel_));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (::flock(file_.handle(), LOCK_EX | LOCK_NB) != 0
                || !gleicheDatei(file_.handle(), QFile::encodeName(file_.fileName()))) {
                file_.close();   // taken away by a clean-up in the same moment: another name
                continue;
            }
            open_ = true;
            fertig_ = false;
            syncOffen_ = false;
            geschrieben_ = angestossen_ = 0;
            if (ziel.exists() && !link)
                file_.setPermissions(ziel.permissions());
            return true;
        }
        if (file_.error() != QFileDevice::OpenError || !QFileInfo::exists(file_.fileName()))
            break;
    }
    fehlschlag(anlegenFehlerText(file_, ziel.absolutePath()));
    return false;
}

void AtomicFile::fehlschlag(const QString& grund)
{
    // A failure always has a reason: an empty one would read as success to the callers.
    if (!failed_)
        fehler_ = grund.isEmpty() ? dateifehlerText(QFileDevice::WriteError, QString()) : grund;
    failed_ = true;
}

bool AtomicFile::aufDiePlatte(const char* data, qint64 len)
{
    const ErgebnisMit<qint64> geschrieben = dateiSchreiben(file_.handle(), data, len);
    // Large files go to the disk while they are written, not all at the sync of commit():
    // that would hold up the caller (a window) for as long as the disk needs for them all.
    geschrieben_ += *geschrieben;
    if (geschrieben_ - angestossen_ >= kAnstoss) {
        ::sync_file_range(file_.handle(), angestossen_, geschrieben_ - angestossen_, SYNC_FILE_RANGE_WRITE);
        angestossen_ = geschrieben_;
    }
    if (!geschrieben) {
        fehlschlag(geschrieben.grund);
        return false;
    }
    return true;
}

bool AtomicFile::write(const char* data, qint64 len)
{
    if (!open_ || failed_)
        return false;
    if (puffer_.size() + len <= kPuffer) {
        puffer_.append(data, len);
        return true;
    }
    if (!puffer_.isEmpty()) {
        const bool ok = aufDiePlatte(puffer_.constData(), puffer_.size());
        puffer_.clear();
        if (!ok)
            return false;
    }
    if (len >= kPuffer)
        return aufDiePlatte(data, len);
    puffer_.append(data, len);
    return true;
}

bool AtomicFile::commit(const Progress& progress)
{
    if (!finish(true, progress))
        return false;
    if (!progress)
        return replaceTarget();
    // The rename would free a large old file in one stretch: a second link under a work-file
    // name keeps it, and it is cut back piece by piece afterwards, with reports in between.
    // An old file with names elsewhere (hard links) is left to them as it is.
    const QByteArray alt = QFile::encodeName(workFileName(ziel_));
    struct stat st {};
    const bool behalten = ::stat(QFile::encodeName(ziel_).constData(), &st) == 0 && S_ISREG(st.st_mode)
                          && st.st_nlink == 1 && st.st_size > kStueck
                          && ::link(QFile::encodeName(ziel_).constData(), alt.constData()) == 0;
    const bool ok = replaceTarget();
    if (behalten) {
        // Only once the rename is done: before, the second name is the target itself.
        const int fd = ok ? ::open(alt.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
        for (qint64 rest = st.st_size; fd >= 0 && rest > 0;) {
            rest = std::max<qint64>(0, rest - 8 * kStueck);
            if (::ftruncate(fd, rest) != 0)
                break;
            if (rest > 0)
                progress(st.st_size - rest, st.st_size);
        }
        if (fd >= 0)
            ::close(fd);
        ::unlink(alt.constData());
    }
    return ok;
}

bool AtomicFile::finish(bool sync, const Progress& progress)
{
    if (!open_)
        return false;
    if (!failed_ && !puffer_.isEmpty())
        aufDiePlatte(puffer_.constData(), puffer_.size());
    puffer_.clear();
    if (!failed_ && sync && progress) {
        // The data goes to the disk in pieces, each waited for, so the fsync below finds
        // little left to do.
        for (qint64 pos = 0; pos < geschrieben_; pos += kStueck) {
            const qint64 len = std::min(kStueck, geschrieben_ - pos);
            ::sync_file_range(file_.handle(), pos, len,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            if (pos + len < geschrieben_)
                progress(pos + len, geschrieben_);
        }
    }
    if (!failed_ && sync && ::fsync(file_.handle()) != 0)
        fehlschlag(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))));
    file_.close();
    if (!failed_ && file_.error() != QFileDevice::NoError)
        fehlschlag(dateifehlerText(file_));
    open_ = false;
    if (failed_) {
        QFile::remove(file_.fileName());
        return false;
    }
    fertig_ = true;
    return true;
}

namespace {
std::function<void()> g_vorSync;
} // namespace

void setBeforeSyncForTests(std::function<void()> probe) { g_vorSync = std::move(probe); }

bool AtomicFile::finishSyncLater()
{
    if (!open_)
        return false;
    if (!failed_ && !puffer_.isEmpty())
        aufDiePlatte(puffer_.constData(), puffer_.size());
    puffer_.clear();
    if (!failed_ && geschrieben_ > angestossen_)
        ::sync_file_range(file_.handle(), angestossen_, geschrieben_ - angestossen_, SYNC_FILE_RANGE_WRITE);
    // A second descriptor of the work file waits for the disk on its own thread.
    const int fd = failed_ ? -1 : ::fcntl(file_.handle(), F_DUPFD_CLOEXEC, 0);
    if (!finish(false)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    syncOffen_ = true;
    if (fd >= 0) {
        // The thread is left to itself: syncPending() waits for its answer, but a work file
        // dropped meanwhile (verwerfen) does not wait for the disk. Nothing in it throws.
        try {
            std::promise<int> antwort;
            platte_ = antwort.get_future();
            std::thread([fd, antwort = std::move(antwort), probe = g_vorSync]() mutable {
                if (probe)
                    probe();
                const int fehler = ::fsync(fd) == 0 ? 0 : errno;
                ::close(fd);
                antwort.set_value(fehler);
            }).detach();
        } catch (const std::system_error&) {
            platte_ = {};
            ::close(fd);   // no thread to be had: syncPending() waits itself
        }
    }
    return true;
}

bool AtomicFile::syncPending()
{
    if (!syncOffen_)
        return true;
    syncOffen_ = false;
    // The wait begun by finishSyncLater(), or (without a thread for it) one here.
    int fehler = platte_.valid() ? platte_.get() : -1;
    if (!fertig_ || failed_)
        return false;
    if (fehler < 0) {
        const int fd = ::open(QFile::encodeName(file_.fileName()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        fehler = fd >= 0 && ::fsync(fd) == 0 ? 0 : errno;
        if (fd >= 0)
            ::close(fd);
    }
    const bool ok = fehler == 0;
    if (!ok)
        fehlschlag(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(fehler))));
    if (!ok) {
        fertig_ = false;
        QFile::remove(file_.fileName());
    }
    return ok;
}

namespace {
QString g_umbenennenScheitert;
} // namespace

void setRenameFailureForTests(const QString& fileName) { g_umbenennenScheitert = fileName; }

bool AtomicFile::replaceTarget()
{
    if (!fertig_ || failed_ || !syncPending())
        return false;
    fertig_ = false;
    if (!g_umbenennenScheitert.isEmpty() && QFileInfo(ziel_).fileName() == g_umbenennenScheitert) {
        fehlschlag(dateifehlerText(QFileDevice::RenameError, QString()));
        QFile::remove(file_.fileName());
        return false;
    }
    // POSIX rename replaces the target in one step: a reader sees the old or the new file.
    if (std::rename(QFile::encodeName(file_.fileName()).constData(), QFile::encodeName(ziel_).constData()) != 0) {
        fehlschlag(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(file_.fileName());
        return false;
    }
    return true;
}

void AtomicFile::cancel() { verwerfen(); }

void AtomicFile::verwerfen()
{
    puffer_.clear();
    if (open_) {
        file_.close();
        QFile::remove(file_.fileName());
        open_ = false;
    }
    if (fertig_) {
        QFile::remove(file_.fileName());
        fertig_ = false;
    }
    syncOffen_ = false;
    // The work file is gone; a wait for the disk still running ends on its own thread and
    // closes its descriptor there.
    platte_ = {};
}

namespace {

// The journal of a replacement of several files: one line per target, "<target>\t<backup>"
// (no backup: the target did not exist). It is on the disk before the first rename and
// removed only when every target is new or every target is old again.
QString journalPfad(const QString& ordner) { return QDir(ordner).filePath(QStringLiteral("Ersetzung.journal")); }

bool umbenennen(const QString& von, const QString& nach)
{
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

// Puts the old contents back: every backup still there takes its target's place, every target
// that had none is removed. (A target whose backup is gone already holds its old contents.)
bool zuruecksetzen(const std::vector<std::pair<QString, QString>>& alte)
{
    bool ok = true;
    for (const auto& [ziel, sicherung] : alte) {
        if (sicherung.isEmpty()) {
            if (QFileInfo(ziel).isFile() && !QFile::remove(ziel))
                ok = false;
            continue;
        }
        if (!QFileInfo::exists(sicherung))
            continue;
        // rename(2) between two names of one file does nothing: the backup name then goes
        if (!umbenennen(sicherung, ziel) || (QFileInfo::exists(sicherung) && !QFile::remove(sicherung)))
            ok = false;
    }
    return ok;
}

std::function<bool(const QString&)> g_vorUmbenennen;

} // namespace

void setBeforeRenameForTests(std::function<bool(const QString&)> probe) { g_vorUmbenennen = std::move(probe); }

ErgebnisMit<bool> replaceTargetsTogether(const std::vector<AtomicFile*>& dateien)
{
    if (dateien.empty())
        return Ergebnis::ok();
    // The old contents stay under a second name (a hard link, else a copy) until every new
    // file is in place; the journal names them, so that a start after a crash between the
    // renames can put them back (finishInterruptedReplacement).
    std::vector<std::pair<QString, QString>> alte;   // target, backup ("" = none)
    const QString ordner = QFileInfo(dateien.front()->target()).absolutePath();
    const QString journal = journalPfad(ordner);
    bool journalDa = false;
    const auto aufgeben = [&](const QString& warum) {
        for (const auto& a : alte)
            if (!a.second.isEmpty())
                QFile::remove(a.second);
        if (journalDa)
            QFile::remove(journal);
        for (AtomicFile* d : dateien)
            d->cancel();
        return Ergebnis::fehler(warum);
    };
    // A replacement whose old contents could not all be put back is undone first: its journal
    // is not overwritten.
    if (const Ergebnis e = finishInterruptedReplacement(ordner); !e)
        return aufgeben(e.grund);
    QByteArray zeilen;
    for (AtomicFile* d : dateien) {
        const QString ziel = QFileInfo(d->target()).isSymLink() ? QFileInfo(d->target()).canonicalFilePath()
                                                                  : QFileInfo(d->target()).absoluteFilePath();
        QString sicherung;
        if (QFileInfo(ziel).isFile()) {
            sicherung = workFileName(ziel);
            if (::link(QFile::encodeName(ziel).constData(), QFile::encodeName(sicherung).constData()) != 0) {
                if (const Ergebnis e = copyFileOver(ziel, sicherung); !e)
                    return aufgeben(QStringLiteral("Die Datei %1 konnte nicht gesichert werden (%2).").arg(ziel, e.grund));
            }
        }
        alte.emplace_back(ziel, sicherung);
        zeilen += ziel.toUtf8() + '\t' + sicherung.toUtf8() + '\n';
    }
    // The journal and every new file are on the disk before the first rename. Their waits for
    // the disk run side by side: the files' since finishSyncLater(), the journal's from here.
    AtomicFile tagebuch(journal);
    const auto ohneJournal = [&] {
        tagebuch.cancel();
        QFile::remove(journal);
        return aufgeben(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(journal));
    };
    if (!tagebuch.open() || !tagebuch.write(zeilen) || !tagebuch.finishSyncLater())
        return ohneJournal();
    for (AtomicFile* d : dateien)
        if (!d->syncPending())
            return aufgeben(QStringLiteral("Die Datei %1 konnte nicht ersetzt werden (%2).").arg(d->target(), d->errorString()));
    if (!tagebuch.replaceTarget())
        return ohneJournal();
    journalDa = true;
    for (size_t i = 0; i < dateien.size(); ++i) {
        const bool probeOk = !g_vorUmbenennen || g_vorUmbenennen(QFileInfo(dateien[i]->target()).fileName());
        if (probeOk && dateien[i]->replaceTarget())
            continue;
        const QString warum = QStringLiteral("Die Datei %1 konnte nicht ersetzt werden (%2).")
                                  .arg(dateien[i]->target(),
                                       probeOk ? dateien[i]->errorString()
                                               : dateifehlerText(QFileDevice::RenameError, QString()));
        for (AtomicFile* d : dateien)
            d->cancel();
        // Those already replaced get their old contents back.
        if (!zuruecksetzen(alte)) {
            // The journal stays: the next start puts the old contents back.
            return {Ergebnis::fehler(warum + QStringLiteral("\r\nEinige der anderen Dateien konnten nicht zurückgesetzt "
                                                            "werden; das geschieht beim nächsten Programmstart.")),
                    true};
        }
        return aufgeben(warum);
    }
    QFile::remove(journal);
    for (const auto& a : alte)
        if (!a.second.isEmpty())
            QFile::remove(a.second);
    return Ergebnis::ok();
}

Ergebnis finishInterruptedReplacement(const QString& ordner)
{
    const QString journal = journalPfad(ordner);
    QFile f(journal);
    if (!f.exists())
        return Ergebnis::ok();
    if (!f.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2).").arg(journal, dateifehlerText(f)));
    std::vector<std::pair<QString, QString>> alte;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const int tab = zeile.indexOf('\t');
        if (tab > 0)
            alte.emplace_back(QString::fromUtf8(zeile.left(tab)), QString::fromUtf8(zeile.mid(tab + 1)));
    }
    f.close();
    QStringList ziele;
    for (const auto& a : alte)
        ziele << QDir::toNativeSeparators(a.first);
    if (!zuruecksetzen(alte))
        return Ergebnis::fehler(QStringLiteral("Eine abgebrochene Änderung der Dateien\r\n%1\r\nkonnte nicht rückgängig "
                                               "gemacht werden. Bitte laden Sie die Ziehungsdaten neu herunter.")
                                    .arg(ziele.join(QStringLiteral("\r\n"))));
    QFile::remove(journal);
    return Ergebnis::ok();
}

Ergebnis copyFileOver(const QString& from, const QString& to)
{
    // Every failure below names its reason.
    const auto grund = [](const QString& g, QFileDevice::FileError art) {
        return g.isEmpty() ? dateifehlerText(art, QString()) : g;
    };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(grund(dateifehlerText(in), QFileDevice::OpenError));
    AtomicFile out(to);
    if (!out.open())
        return Ergebnis::fehler(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            return Ergebnis::fehler(grund(dateifehlerText(in), QFileDevice::ReadError));
        if (!out.write(chunk))
            return Ergebnis::fehler(out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        return Ergebnis::fehler(grund(dateifehlerText(in), QFileDevice::ReadError));
    if (!out.commit())
        return Ergebnis::fehler(out.errorString());
    return Ergebnis::ok();
}

namespace {

// Closes fd; Fehler with the reason when the system reports a failure (a write it could not
// complete), the descriptor being closed all the same.
Ergebnis schliesse(int fd)
{
    if (::close(fd) == 0)
        return Ergebnis::ok();
    return Ergebnis::fehler(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))));
}

int oeffneZumSchreiben(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
}

} // namespace

AnOrt anOrtUeberschreiben(const QString& path, qint64 pos, const QByteArray& alt, const QByteArray& neu)
{
    AnOrt a;
    const qint64 len = std::min(alt.size(), neu.size());
    const int fd = oeffneZumSchreiben(path);
    if (fd < 0) {
        a.grund = dateifehlerText(QFileDevice::OpenError, QString::fromLocal8Bit(std::strerror(errno)));
        return a;
    }
    const ErgebnisMit<qint64> geschrieben = dateiSchreibenAn(fd, pos, neu.constData(), len);
    if (geschrieben) {
        const Ergebnis zu = schliesse(fd);
        if (zu) {
            a.stand = AnOrt::Neu;
            return a;
        }
        // The close reports a write that did not reach the disk: the old bytes are put back
        // through a new descriptor, so that the place holds what it held before.
        a.grund = zu.grund;
        const int zurueck = oeffneZumSchreiben(path);
        const bool ok = zurueck >= 0 && dateiSchreibenAn(zurueck, pos, alt.constData(), len).istOk();
        const bool wiederZu = zurueck >= 0 && schliesse(zurueck).istOk();
        a.stand = ok && wiederZu ? AnOrt::Alt : AnOrt::Beschaedigt;
        return a;
    }
    // A write failed: the bytes written so far get their old contents back.
    a.grund = geschrieben.grund;
    const bool ok = dateiSchreibenAn(fd, pos, alt.constData(), *geschrieben).istOk();
    const bool zu = schliesse(fd).istOk();
    a.stand = *geschrieben == 0 || (ok && zu) ? AnOrt::Alt : AnOrt::Beschaedigt;
    return a;
}

bool replaceFileContents(const QString& target, const QByteArray& data)
{
    AtomicFile f(target);
    if (!f.open())
        return false;
    f.write(data);
    return f.commit();
}

} // namespace platform
