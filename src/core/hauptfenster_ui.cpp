/*
 * Passes requests from child windows on to the one registered main window through a shared
 * pointer. setze must have run before a call can reach that window, and must be given nullptr
 * before the window is destroyed. While the pointer is null, calls do nothing, return a neutral
 * value or take a fallback of their own. The number hand-over also fills the global selection
 * before it asks the window to show it.
 */
#include "core/hauptfenster_ui.h"

#include "core/globals.h"
#include "core/modGrid.h"
#include "core/modZiehungen.h"
#include "platform/modal_ui.h"

#include <QDialog>
#include <QLabel>
#include <QWidget>

namespace hauptfenster {

namespace {
// Not owned: nothing here deletes the window.
Hauptfenster* g_fenster = nullptr;
}

void setze(Hauptfenster* fenster) { g_fenster = fenster; }

Hauptfenster* aktuell() { return g_fenster; }

QWidget* Fenster() { return g_fenster ? g_fenster->Fenster() : nullptr; }

void Grid1_fill(const QString& datei)
{
    if (g_fenster)
        g_fenster->Grid1_fill(datei);
}

QString New_Plus5Nr(qint64 zeile)
{
    return g_fenster ? g_fenster->New_Plus5Nr(zeile) : QStringLiteral("00000");
}

void Close4Replace()
{
    if (g_fenster)
        g_fenster->Close4Replace();
}

QAction* mnuWin(int index) { return g_fenster ? g_fenster->mnuWin(index) : nullptr; }

QLabel* Panel(int index) { return g_fenster ? g_fenster->Panel(index) : nullptr; }

void panelText(int index, const QString& text)
{
    if (g_fenster)
        g_fenster->panelText(index, text);
}

void panelZeitweilig(int index, const QString& text)
{
    if (g_fenster)
        g_fenster->panelZeitweilig(index, text);
}

void panelZeitweiligEnde(int index)
{
    if (g_fenster)
        g_fenster->panelZeitweiligEnde(index);
}

QString Panel2Text() { return g_fenster ? g_fenster->Panel2Text() : QString(); }

void Panels_Zuruecksetzen()
{
    if (g_fenster)
        g_fenster->Panels_Zuruecksetzen();
}

QString Tag() { return g_fenster ? g_fenster->uebergabeText() : QString(); }

void SetTag(const QString& text)
{
    if (g_fenster)
        g_fenster->setUebergabeText(text);
}

int ShowModal(QDialog* dialog)
{
    if (g_fenster)
        return g_fenster->ShowModal(dialog);
    return platform::execModal(dialog);
}

void watchChild(QWidget* fenster)
{
    // fenster must not be null and must have been created with new, because without a main window
    // Qt deletes it on close.
    if (g_fenster)
        g_fenster->watchChild(fenster);
    else
        fenster->setAttribute(Qt::WA_DeleteOnClose);
}

QString Get_LAST_RECORD(bool oSortiert)
{
    if (g_fenster)
        return g_fenster->Get_LAST_RECORD(oSortiert);
    return grid::letzteZiehungText(oSortiert ? KenoSortDatPfad() : KenoDatPfad(), nullptr);
}

bool Grid1_Sichtbar() { return g_fenster && g_fenster->Grid1_Sichtbar(); }

void Grid1_ZeileOben(qint64 zeile)
{
    if (g_fenster)
        g_fenster->Grid1_ZeileOben(zeile);
}

void Zahlenauswahl_Zeigen(const std::vector<int>& zahlen)
{
    // A hand-over is there to show its numbers: the list the number selection remembers
    // would be restored in their place, so it yields to them.
    WahlzahlenText.clear();
    WahlFlags.fill(0);
    // One slot more than there are numbers, since index 0 is unused: {17, 3, 45} becomes {0, 17,
    // 3, 45}. zahlen must not be Wahlzahlen itself, as assign overwrites it before the loop reads
    // it.
    Wahlzahlen.assign(zahlen.size() + 1, 0);
    for (size_t i = 0; i < zahlen.size(); ++i) {
        const int z = zahlen[i];
        // Keeps the index inside the array. A value outside the range still enters Wahlzahlen, and
        // a duplicate keeps both its list entries but sets one flag.
        if (z >= 1 && z <= 70)
            WahlFlags[static_cast<size_t>(z)] = 1;
        Wahlzahlen[i + 1] = z;
    }
    if (g_fenster)
        g_fenster->Zahlenauswahl_Zeigen();
}

void Zahlenauswahl_Zeigen()
{
    if (g_fenster)
        g_fenster->Zahlenauswahl_Zeigen();
}

void KenoTyp_Zeigen()
{
    if (g_fenster)
        g_fenster->KenoTyp_Zeigen();
}

void Farben_Anwenden()
{
    if (g_fenster)
        g_fenster->Farben_Anwenden();
}

void Toolbar_Aussehen(int groesse, bool mitTiteln)
{
    if (g_fenster)
        g_fenster->Toolbar_Aussehen(groesse, mitTiteln);
}

} // namespace hauptfenster
