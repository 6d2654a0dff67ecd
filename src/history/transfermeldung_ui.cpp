/*
 * Hands each run's result to FehlerZeigen, which gets a different icon or title for the download
 * than for the two FTP runs.
 */
#include "history/transfermeldung_ui.h"

#include "core/modSevMsgbox.h"
#include "platform/msgbox.h"

namespace {

const QString kVerbindungsfehler = QStringLiteral("Internet-Verbindungsfehler");

} // namespace

void DownloadMeldungZeigen(const Ergebnis& lauf)
{
    FehlerZeigen(lauf, vbCritical, QStringLiteral("Fehler beim Download"));
}

void UpdateMeldungZeigen(const Ergebnis& lauf)
{
    FehlerZeigen(lauf, vbInformation, kVerbindungsfehler);
}

void UploadMeldungZeigen(const Ergebnis& lauf)
{
    FehlerZeigen(lauf, vbInformation, kVerbindungsfehler, true);
}
