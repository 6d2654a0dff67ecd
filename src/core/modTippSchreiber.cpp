#include "core/modTippSchreiber.h"

#include "core/records.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "platform/fileerror.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Ergebnis TippListenSchreiber::oeffnen(bool leeren)
{
    // Unbuffered: every write goes to the disk at once, so a failed one is seen at its call
    // and cut back, never left for a later flush.
    if (!datei_.open(QIODevice::ReadWrite | QIODevice::Unbuffered
                     | (leeren ? QIODevice::Truncate : QIODevice::OpenModeFlag{}))) {
        fehler_ = platform::dateifehlerText(datei_);
        if (fehler_.isEmpty())
            fehler_ = platform::dateifehlerText(QFileDevice::OpenError, QString());
        return Ergebnis::fehler(fehler_);
    }
    geoeffnet_ = true;
    // A torn last record of an earlier writer is not ours to keep.
    const qint64 groesse = datei_.size();
    laenge_ = groesse / TippSatz::Size * TippSatz::Size;
    if (laenge_ != groesse && ::ftruncate(datei_.handle(), laenge_) != 0) {
        fehler_ = platform::dateifehlerText(QFileDevice::ResizeError, QString::fromLocal8Bit(std::strerror(errno)));
        datei_.close();
        return Ergebnis::fehler(fehler_);
    }
    return Ergebnis::ok();
}

bool TippListenSchreiber::schreibe(const char* saetze, int64_t anzahl)
{
    const qint64 len = anzahl * TippSatz::Size;
    if (len <= 0)
        return true;
    if (!datei_.isOpen()) {
        fehler_ = platform::dateifehlerText(QFileDevice::WriteError, QString());
        return false;
    }
    const int fd = datei_.handle();
    QString grund;
    if (::lseek(fd, laenge_, SEEK_SET) != laenge_)
        grund = platform::dateifehlerText(QFileDevice::PositionError, QString::fromLocal8Bit(std::strerror(errno)));
    else if (const Ergebnis e = platform::dateiSchreiben(fd, saetze, len); !e)
        grund = e.grund;
    if (grund.isEmpty()) {
        laenge_ += len;
        return true;
    }
    fehler_ = grund;
    // What went to the disk in part is cut back to the last whole record; should even that
    // fail, the list is taken as long as it really is, so that the message names its end.
    if (::ftruncate(fd, laenge_) != 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0)
            laenge_ = st.st_size / TippSatz::Size * TippSatz::Size;
    }
    return false;
}

bool TippListenSchreiber::leeren()
{
    const int64_t n = gepuffert_;
    gepuffert_ = 0;
    if (!fehler_.isEmpty())
        return false;
    return schreibe(block_.get(), n);
}

Ergebnis TippListenSchreiber::schliessen()
{
    if (datei_.isOpen() && gepuffert_ > 0)
        leeren();
    gepuffert_ = 0;
    block_.reset();
    datei_.close();
    return fehler_.isEmpty() ? Ergebnis::ok() : Ergebnis::fehler(fehler_);
}

QString TippListenSchreiber::abbruchMeldung() const
{
    if (!geoeffnet_)
        return QStringLiteral("Die Tippliste kann nicht geöffnet werden: ") + fehler_;
    return QStringLiteral("Die Tippliste konnte nicht vollständig geschrieben werden: ") + fehler_
           + QStringLiteral("\r\nSie endet mit Tippreihe ") + formatAnzahl(anzahl()) + QLatin1Char('.');
}

Ergebnis TippListenSchreiber::platzPruefen(const QString& path, int64_t rows)
{
    const qint64 frei = platform::freeDiskSpace(QFileInfo(path).absolutePath());
    const qint64 noetig = rows * TippSatz::Size;
    if (frei < 0 || noetig <= frei)
        return Ergebnis::ok();
    return Ergebnis::fehler(
        QStringLiteral("Für %1 Tippreihen (%2) ist auf dem Datenträger nicht genügend Speicherplatz frei (frei: %3).")
            .arg(formatAnzahl(rows), platform::groesseText(noetig), platform::groesseText(frei)));
}
