#include "core/modTippSchreiber.h"

#include "core/records.h"
#include "core/recordtext.h"
#include "platform/fileerror.h"

#include <QFileInfo>

bool TippListenSchreiber::oeffnen(bool leeren)
{
    if (!datei_.open(QIODevice::ReadWrite | (leeren ? QIODevice::Truncate : QIODevice::OpenModeFlag{}))) {
        fehler_ = platform::dateifehlerText(datei_);
        return false;
    }
    // A torn last record of an earlier writer is not ours to keep.
    laenge_ = datei_.size() / TippSatz::Size * TippSatz::Size;
    if (laenge_ != datei_.size() && !datei_.resize(laenge_)) {
        fehler_ = platform::dateifehlerText(datei_);
        datei_.close();
        return false;
    }
    return true;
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
    if (platform::takeDiskSpace(len) < len) {
        fehler_ = platform::datentraegerVollText();
        datei_.resize(laenge_);
        return false;
    }
    if (!datei_.seek(laenge_) || datei_.write(saetze, len) != len || !datei_.flush()) {
        fehler_ = platform::dateifehlerText(datei_);
        datei_.resize(laenge_);
        return false;
    }
    laenge_ += len;
    return true;
}

bool TippListenSchreiber::leeren()
{
    const int64_t n = gepuffert_;
    gepuffert_ = 0;
    if (!fehler_.isEmpty())
        return false;
    return schreibe(block_.get(), n);
}

bool TippListenSchreiber::schliessen()
{
    if (datei_.isOpen() && gepuffert_ > 0)
        leeren();
    gepuffert_ = 0;
    block_.reset();
    datei_.close();
    return fehler_.isEmpty();
}

QString TippListenSchreiber::platzPruefen(const QString& path, int64_t rows)
{
    const qint64 frei = platform::freeDiskSpace(QFileInfo(path).absolutePath());
    const qint64 noetig = rows * TippSatz::Size;
    if (frei < 0 || noetig <= frei)
        return QString();
    return QStringLiteral("Für %1 Tippreihen (%2) ist auf dem Datenträger nicht genügend Speicherplatz frei (frei: %3).")
        .arg(recordtext::formatAnzahl(rows), platform::groesseText(noetig), platform::groesseText(frei));
}
