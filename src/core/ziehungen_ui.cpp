#include "core/ziehungen_ui.h"

#include "core/modSevMsgbox.h"

void ZiehungsFehlerZeigen(const Ergebnis& e)
{
    if (e.istFehler() && !e.grund.isEmpty())
        ShowPlainMsgBox(e.grund, vbCritical, e.titel);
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
    if (e.istFehler())
        ShowMsgBox(e.grund, vbCritical, e.titel);
}
