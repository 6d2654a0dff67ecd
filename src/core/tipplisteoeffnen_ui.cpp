#include "core/tipplisteoeffnen_ui.h"

#include "core/modDateien.h"
#include "core/modGrid.h"
#include "core/modSevMsgbox.h"
#include "core/modTippliste.h"
#include "platform/codec1252.h"
#include "platform/filedialog.h"
#include "platform/langerbefehl_ui.h"

namespace {
using platform::CRLF;
}

bool kenoEndung(const QString& name)
{
    return name.right(5).compare(QLatin1String(".KENO"), Qt::CaseInsensitive) == 0;
}

void KonvertierungsfehlerZeigen(const Ergebnis& e)
{
    FehlerZeigen(e, vbCritical);
}

bool TipplisteAnnehmen(const QString& name, const Konvertierung& konvertieren,
                       const platform::LangerBefehlTeile* pruefTeile, grid::ScheinNrVorrat* vorrat)
{
    if (!FileExists(name))
        return true;
    auto trotzdemOeffnen = [&](const QString& grund, const QString& folge) {
        return ShowMsgBox(QStringLiteral("Die Datei ") + name + QStringLiteral(" ist keine gültige Tippliste:") + CRLF
                              + grund + CRLF + folge + CRLF + CRLF
                              + QStringLiteral("Möchten Sie die Datei trotzdem als Tippliste öffnen?"),
                          vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Keine gültige Tippliste"))
               == vbYes;
    };
    // A list dated before the new layout is converted, unless it reads as a current list (a
    // copy that kept its old date): converting that would destroy it.
    const bool alt = kenoEndung(name) && Tippliste_ist_alt(name) && !SiehtAusWieAktuelleListe(name);
    if (alt) {
        if (!SiehtAusWieAlteListe(name)
            && !trotzdemOeffnen(QStringLiteral("Sie ist älter als das heutige Format der Tipplisten, enthält aber "
                                               "Werte, die keine Zahlen von 1 bis 70 sind."),
                                QStringLiteral("Beim Öffnen wird sie umgewandelt; diese Werte gehen dabei verloren.")))
            return false;
        // Not converted (a failure, reported here, or a cancel): the rows are still ten bytes
        // long and would be misread as current rows.
        const Ergebnis e = konvertieren ? konvertieren(name) : Tippliste_konvertieren(name);
        KonvertierungsfehlerZeigen(e);
        // The converted rows carry no slip numbers yet: those in use are collected on the
        // worker, as for a current list, so the grid's first screen need not read the list.
        if (e.istOk() && pruefTeile && vorrat) {
            platform::LangerBefehl lauf(*pruefTeile);
            lauf.imHintergrund([&](const platform::Progress&) { vorrat->aufbauen(name); });
        }
        return e.istOk() || GetFileLen(name) < TippSatzAlt::Size;
    }
    auto pruefen = [&] {
        if (!pruefTeile)
            return TipplistePruefen(name);
        platform::LangerBefehl lauf(*pruefTeile);
        return lauf.imHintergrund([&](const platform::Progress&) {
            Ergebnis b = TipplistePruefen(name);
            if (vorrat && b)
                vorrat->aufbauen(name);
            return b;
        });
    };
    if (const Ergebnis b = pruefen(); !b)
        return trotzdemOeffnen(b.grund, QStringLiteral("Reihen, die keine Tipps sein können, werden nicht verändert."));
    return true;
}

QString TipplisteWaehlen(const QString& titel, const QString& filter, const platform::LangerBefehlTeile& teile)
{
    platform::FileDialogRequest r;
    r.title = titel;
    r.initialFolder = TippsOrdner();
    r.filter = filter;
    r.filterIndex = 1;
    r.mustExist = false;
    const auto antwort = platform::showFileDialog(r);
    if (!antwort || antwort->path.isEmpty())
        return QString();
    const bool annehmen = TipplisteAnnehmen(
        antwort->path,
        [&teile](const QString& name) {
            platform::LangerBefehl lauf(teile);
            return lauf.imHintergrund([&](const platform::Progress& p) { return Tippliste_konvertieren(name, p); });
        },
        &teile);
    return annehmen ? antwort->path : QString();
}
