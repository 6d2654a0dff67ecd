#include "selection/modTippSchreiber.h"

#include "core/recordtext.h"
#include "platform/fileerror.h"

using recordtext::formatAnzahl;

TipplistenSchreiber::~TipplistenSchreiber() { schliessen(); }

bool TipplistenSchreiber::oeffnen(const QString& pfad)
{
    fehler_.clear();
    geschrieben_ = gepuffert_ = 0;
    datei_.setFileName(pfad);
    if (!datei_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        fehler_ = platform::dateifehlerText(datei_);
        return false;
    }
    vorher_ = datei_.size() / TippSatz::Size;
    puffer_.resize(BlockSaetze * TippSatz::Size);
    return true;
}

bool TipplistenSchreiber::leeren()
{
    if (!fehler_.isEmpty() || !datei_.isOpen())
        return false;
    if (gepuffert_ == 0)
        return true;
    const qint64 pos = (vorher_ + geschrieben_) * TippSatz::Size;
    const qint64 len = gepuffert_ * TippSatz::Size;
    const qint64 zuwachs = std::max<qint64>(0, pos + len - datei_.size());
    const qint64 erlaubt = platform::takeDiskSpace(zuwachs);
    qint64 saetze = gepuffert_;
    if (erlaubt < zuwachs) {
        fehler_ = platform::datentraegerVollText();
        saetze = std::max<qint64>(0, (erlaubt - (zuwachs - len)) / TippSatz::Size);
    }
    gepuffert_ = 0;
    if (saetze > 0) {
        const qint64 bytes = saetze * TippSatz::Size;
        if (!datei_.seek(pos) || datei_.write(puffer_.constData(), bytes) != bytes) {
            if (fehler_.isEmpty())
                fehler_ = platform::dateifehlerText(datei_);
            // Whatever reached the disk of this block is cut back to the last whole record
            // written before it.
            datei_.resize(pos);
            return false;
        }
        geschrieben_ += saetze;
    }
    return fehler_.isEmpty();
}

bool TipplistenSchreiber::schliessen()
{
    if (!datei_.isOpen())
        return fehler_.isEmpty();
    leeren();
    gepuffert_ = 0;
    datei_.close();
    puffer_.clear();
    puffer_.squeeze();
    return fehler_.isEmpty();
}

QString TipplistenSchreiber::platzPruefen(const QString& pfad, qint64 rows)
{
    const qint64 frei = platform::freeDiskSpace(pfad);
    const qint64 noetig = rows * TippSatz::Size;
    if (frei < 0 || noetig <= frei)
        return QString();
    return QStringLiteral("Für %1 Tippreihen (%2 Bytes) ist auf dem Datenträger nicht genügend Speicherplatz frei (frei: %3 Bytes).")
        .arg(formatAnzahl(rows), formatAnzahl(noetig), formatAnzahl(frei));
}
