#include "history/transfermeldung_ui.h"

#include "core/hauptfenster_ui.h"
#include "core/modSevMsgbox.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"

namespace {

const QString kVerbindungsfehler = QStringLiteral("Internet-Verbindungsfehler");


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
