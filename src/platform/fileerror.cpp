/*
 * Turns failed file operations into German sentences and writes to file descriptors until all
 * bytes are out or the disk refuses. Reasons are recognised by comparing the system's text with
 * the known wording of an error number; when none matches, the Qt error code picks a more general
 * sentence. Appending writes first draw on a process-wide limit that tests can set, so a full disk
 * can be played through without filling one. Creating a folder and creating a file share the
 * sentence that names the write-protected folder.
 */
#include "platform/fileerror.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace platform {
namespace {

// Bytes the simulated disk still takes; a negative value means no limit. Atomic, since the amount
// is read and reduced in one step by whichever thread writes.
std::atomic<qint64> g_platz{-1};

// Whether text is the system's own wording of error nr (strerror, or Qt's words for it).
bool istSystemText(const QString& text, int nr)
{
    // Both wordings are compared because strerror may speak the system's language while Qt words
    // some errors itself. An empty text matches nothing.
    return !text.isEmpty() && (text == QString::fromLocal8Bit(std::strerror(nr)) || text == qt_error_string(nr));
}

} // namespace

void setDiskSpaceForTests(qint64 bytes) { g_platz = bytes; }

qint64 takeDiskSpace(qint64 len)
{
    // A failed exchange loads the current value into platz, and the loop works out the share
    // again, so two writers never take the same bytes. With a limit of 100 and len 150, 100 is
    // granted and 0 remains; the next call is granted 0. A negative limit skips the loop and
    // grants len.
    for (qint64 platz = g_platz.load(); platz >= 0;) {
        const qint64 erlaubt = std::min(len, platz);
        if (g_platz.compare_exchange_weak(platz, platz - erlaubt))
            return erlaubt;
    }
    return len;
}

qint64 freeDiskSpace(const QString& folder)
{
    if (const qint64 platz = g_platz.load(); platz >= 0)
        return platz;
    const QStorageInfo info(folder);
    return info.isValid() ? info.bytesAvailable() : -1;
}

QString mitUrsache(const QString& was, const QString& ursache)
{
    // A cause that already stands in the message is not given a second time.
    if (ursache.isEmpty() || was.contains(ursache))
        return was;
    return was + QStringLiteral("\r\n") + ursache;
}

QString datentraegerVollText()
{
    return QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz frei.");
}

QString ausnahmeText(const std::exception_ptr& ausnahme)
{
    // Rethrowing is the way to learn the type behind the pointer. A null pointer must not be
    // rethrown; it falls through to the general sentence, as does an exception not derived from
    // std::exception. bad_alloc has to be caught before its base class, or it would get the
    // "Unerwarteter Fehler" wording.
    try {
        if (ausnahme)
            std::rethrow_exception(ausnahme);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Es ist nicht genügend Arbeitsspeicher frei.");
    } catch (const std::exception& e) {
        return QStringLiteral("Unerwarteter Fehler: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return QStringLiteral("Unerwarteter Fehler.");
}

namespace {

// Writes up to erlaubt bytes at pos (-1: where the descriptor stands), going on after a
// short write until the disk fails: the bytes written; Fehler with the reason when the disk
// failed.
ErgebnisMit<qint64> schreibeBis(int fd, qint64 pos, const char* data, qint64 erlaubt)
{
    // Counts across several calls: of 100 bytes the system may take 60 first, and the next call
    // then starts at data + 60 with 40 left. pwrite needs the offset added to pos as well, since
    // it does not move the descriptor's position.
    qint64 geschrieben = 0;
    while (geschrieben < erlaubt) {
        const auto rest = static_cast<size_t>(erlaubt - geschrieben);
        const ssize_t n = pos < 0 ? ::write(fd, data + geschrieben, rest)
                                  : ::pwrite(fd, data + geschrieben, rest, pos + geschrieben);
        if (n > 0) {
            geschrieben += n;
            continue;
        }
        // A signal that interrupts the call before a byte is written is no failure; the same rest
        // is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // A disk that takes nothing more says so with a short write first and an error only
        // at the next call: both are a failure, with the system's reason when it gives one.
        return {Ergebnis::fehler(n < 0 ? dateifehlerText(QFileDevice::WriteError,
                                                         QString::fromLocal8Bit(std::strerror(errno)))
                                       : datentraegerVollText()),
                geschrieben};
    }
    return geschrieben;
}

} // namespace

ErgebnisMit<qint64> dateiSchreiben(int fd, const char* data, qint64 len)
{
    const qint64 erlaubt = takeDiskSpace(len);
    const ErgebnisMit<qint64> geschrieben = schreibeBis(fd, -1, data, erlaubt);
    // Reached when the system took all it was given but the limit had cut the amount: with 100 of
    // 150 bytes allowed, 100 are written and the result is a Fehler carrying 100. An error of the
    // system itself passes through with its own reason.
    if (geschrieben && *geschrieben < len)
        return {Ergebnis::fehler(datentraegerVollText()), *geschrieben};
    return geschrieben;
}

ErgebnisMit<qint64> dateiSchreibenAn(int fd, qint64 pos, const char* data, qint64 len)
{
    // pos must not be negative here: schreibeBis takes a negative pos to mean the descriptor's
    // current position.
    return schreibeBis(fd, pos, data, len);
}

QString dateifehlerText(const QFileDevice& f) { return dateifehlerText(f.error(), f.errorString()); }

QString dateifehlerText(QFileDevice::FileError code, const QString& systemText)
{
    // The system's reasons, recognised by their text: QFile words a few of them itself (in
    // English), the others are the system's strerror in the language it speaks.
    struct Grund {
        int nr;
        const char* text;
    };
    // The sentence for ENOSPC is word for word that of datentraegerVollText, so a full disk reads
    // the same whether the system or the test limit reports it. Keep the two alike.
    static const Grund gruende[] = {
        {ENOSPC, "Auf dem Datenträger ist nicht genügend Speicherplatz frei."},
#ifdef EDQUOT
        {EDQUOT, "Der zugeteilte Speicherplatz auf dem Datenträger ist erschöpft."},
#endif
        {EACCES, "Der Zugriff auf die Datei wurde verweigert."},
        {EPERM, "Der Zugriff auf die Datei wurde verweigert."},
        {EROFS, "Der Datenträger ist schreibgeschützt."},
        {ENOENT, "Die Datei oder ihr Ordner wurde nicht gefunden."},
        {ENOTDIR, "Der Ordner der Datei wurde nicht gefunden."},
        {EISDIR, "Der Name bezeichnet einen Ordner, keine Datei."},
        {EIO, "Beim Lesen oder Schreiben des Datenträgers ist ein Fehler aufgetreten."},
        {EMFILE, "Es sind zu viele Dateien geöffnet."},
        {ENFILE, "Es sind zu viele Dateien geöffnet."},
        {ENAMETOOLONG, "Der Dateiname ist zu lang."},
        {EBUSY, "Die Datei wird gerade von einem anderen Programm benutzt."},
        {ETXTBSY, "Die Datei wird gerade von einem anderen Programm benutzt."},
        {EFBIG, "Die Datei ist zu groß."},
    };
    // The text is tried before the code because it is more exact: a WriteError may stand for a
    // full disk, a quota or a broken medium.
    for (const Grund& g : gruende)
        if (istSystemText(systemText, g.nr))
            return QString::fromUtf8(g.text);
    // A text that is already the German sentence is handed on, instead of being replaced by the
    // general one for its code.
    if (systemText == datentraegerVollText())
        return systemText;
    switch (code) {
    case QFileDevice::NoError:
        // The empty text makes mitUrsache leave its message without a cause line.
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("Die Datei konnte nicht gelesen werden.");
    case QFileDevice::WriteError:
        return QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Dem System fehlen Speicherplatz oder andere Mittel für die Datei.");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Der Zugriff auf die Datei wurde verweigert.");
    case QFileDevice::RemoveError:
        return QStringLiteral("Die Datei konnte nicht gelöscht werden.");
    case QFileDevice::RenameError:
        return QStringLiteral("Die Datei konnte nicht umbenannt werden.");
    case QFileDevice::PositionError:
        return QStringLiteral("Die Position in der Datei konnte nicht gesetzt werden.");
    case QFileDevice::ResizeError:
        return QStringLiteral("Die Größe der Datei konnte nicht geändert werden.");
    case QFileDevice::CopyError:
        return QStringLiteral("Die Datei konnte nicht kopiert werden.");
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei konnte nicht geöffnet werden.");
    default:
        return QStringLiteral("Die Datei konnte nicht bearbeitet werden.");
    }
}

namespace {

QString schreibgeschuetzt(const QString& folder)
{
    return QStringLiteral("Der Ordner ") + QDir::cleanPath(folder) + QStringLiteral(" ist schreibgeschützt.");
}

} // namespace

QString anlegenFehlerText(const QFileDevice& f, const QString& folder)
{
    // Creating a file is refused by its folder: the folder is what is write-protected.
    if (istSystemText(f.errorString(), EACCES) || istSystemText(f.errorString(), EPERM))
        return schreibgeschuetzt(folder);
    return dateifehlerText(f);
}

Ergebnis ordnerAnlegen(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return Ergebnis::ok();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(info.absoluteFilePath()).toStdString()), ec);
    // A new QFileInfo is asked, since info may still hold its answer from before the folder was
    // made. Without an error code but with no folder there, the failure is treated as ENOTDIR.
    if (!ec && QFileInfo(folder).isDir())
        return Ergebnis::ok();
    const int nr = ec ? ec.value() : ENOTDIR;
    if (nr == EACCES || nr == EPERM) {
        // The nearest folder above that exists is the one that refuses the new one.
        QString oben = info.absolutePath();
        // Climbs until a folder exists: if only /a exists, a refused /a/b/c goes from /a/b to /a,
        // and the message names /a. The root is its own parent, which ends the loop.
        while (!QFileInfo(oben).isDir() && QFileInfo(oben).absolutePath() != oben)
            oben = QFileInfo(oben).absolutePath();
        return Ergebnis::fehler(schreibgeschuetzt(oben));
    }
    return Ergebnis::fehler(mitUrsache(QStringLiteral("Der Ordner ") + QDir::cleanPath(info.absoluteFilePath())
                                           + QStringLiteral(" konnte nicht angelegt werden."),
                                       dateifehlerText(QFileDevice::OpenError, QString::fromLocal8Bit(std::strerror(nr)))));
}

QString groesseText(qint64 bytes)
{
    constexpr qint64 kMB = 1024 * 1024;
    // 67108864 gives "64 MB"; 1572864 is no whole number of megabytes and gives "1.572.864 Bytes".
    // The German locale is fixed, so the grouping does not depend on the system's settings.
    if (bytes >= kMB && bytes % kMB == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMB);
    return QLocale(QLocale::German).toString(bytes) + QStringLiteral(" Bytes");
}

} // namespace platform
