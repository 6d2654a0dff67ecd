#include "history/archivmeldung_ui.h"

#include "core/modSevMsgbox.h"
#include "platform/msgbox.h"

void ArchivMeldungZeigen(const ErgebnisMit<ArchivSchritt>& schritt)
{
    if (!schritt.istOk())
        ShowMsgBox(schritt.grund, vbCritical, schritt->titel);
    else if (!schritt->hinweis.isEmpty())
        ShowMsgBox(schritt->hinweis, vbExclamation, QStringLiteral("Fehler beim Speichern der Ziehungsdaten"));
}
