#include "history/transfermeldung_ui.h"

#include "core/hauptfenster_ui.h"
#include "core/modSevMsgbox.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"

namespace {

const QString kVerbindungsfehler = QStringLiteral("Internet-Verbindungsfehler");

bool zuZeigen(const Ergebnis& lauf) { return lauf.istFehler() && !lauf.grund.isEmpty(); }

} // namespace

platform::Progress FtpStatus(platform::LangerBefehl& lauf)
{
    return [&lauf](qint64, qint64, const QString& text) {
        if (!text.isNull())
            hauptfenster::panelText(3, text);
        return lauf(0, 0);
    };
}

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
