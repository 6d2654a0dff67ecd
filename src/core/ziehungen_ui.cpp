/*
 * Hands results of the draw files to the message boxes; an import shows its hint only when it
 * ended well, so never beside a failure.
 */
#include "core/ziehungen_ui.h"

#include "core/modSevMsgbox.h"

void ZiehungsFehlerZeigen(const Ergebnis& e)
{
    FehlerZeigen(e, vbCritical, QString(), true);
}

void ZiehungsImportMeldungZeigen(const ErgebnisMit<ZiehungsImport>& e)
{
    ZiehungsFehlerZeigen(e);
    if (e.istOk() && !e->hinweis.isEmpty())
        ShowPlainMsgBox(e->hinweis, e->aktuell ? vbInformation : vbExclamation,
                        QStringLiteral("Ziehungszahlen aktualisieren"));
}

void DatDateiFehlerZeigen(const Ergebnis& e)
{
    FehlerZeigen(e, vbCritical);
}
