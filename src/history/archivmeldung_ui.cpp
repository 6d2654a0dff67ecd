/*
 * Shows the messages of an archive step one by one; the parts are read even when the step failed,
 * and its own failure or warning comes last.
 */
#include "history/archivmeldung_ui.h"

#include "core/modSevMsgbox.h"
#include "core/ziehungen_ui.h"
#include "platform/msgbox.h"

void ArchivMeldungZeigen(const ErgebnisMit<ArchivSchritt>& schritt)
{
    ZiehungsImportMeldungZeigen(schritt->import);
    for (const Ergebnis& e : schritt->textformen)
        ZiehungsFehlerZeigen(e);
    if (!schritt.istOk())
        ShowMsgBox(schritt.grund, vbCritical, schritt.titel);
    else if (!schritt->hinweis.isEmpty())
        ShowMsgBox(schritt->hinweis, vbExclamation, QStringLiteral("Fehler beim Speichern der Ziehungsdaten"));
}
