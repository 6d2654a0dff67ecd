#include "history/transfermeldung_ui.h"

#include "core/modSevMsgbox.h"
#include "platform/msgbox.h"

namespace {

const QString kVerbindungsfehler = QStringLiteral("Internet-Verbindungsfehler");

bool zuZeigen(const Ergebnis& lauf) { return lauf.istFehler() && !lauf.grund.isEmpty(); }

} // namespace

void DownloadMeldungZeigen(const Ergebnis& lauf)
{
    if (zuZeigen(lauf))
        ShowMsgBox(lauf.grund, vbCritical, QStringLiteral("Fehler beim Download"));
}

void UpdateMeldungZeigen(const Ergebnis& lauf)
{
    if (zuZeigen(lauf))
        ShowMsgBox(lauf.grund, vbInformation, kVerbindungsfehler);
}

void UploadMeldungZeigen(const Ergebnis& lauf)
{
    if (zuZeigen(lauf))
        ShowPlainMsgBox(lauf.grund, vbInformation, kVerbindungsfehler);
}
