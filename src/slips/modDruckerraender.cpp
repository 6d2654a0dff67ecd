/*
 * Turns one printer's page and printable area into whole-millimetre margins, left in two globals
 * for the slip layout and in MeldungText for the caller to show. Both steps that can fail come
 * before the first assignment, so an early return leaves the earlier margins, bin and text
 * standing.
 */
#include "slips/modDruckerraender.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSubroutinen.h"
#include "platform/codec1252.h"
#include "platform/drucker.h"

#include <cmath>

namespace scheine {

int DruckerRandLinks = 0;
int DruckerRandOben = 0;

namespace {
int ganz(double mm) { return static_cast<int>(std::nearbyint(mm)); }
} // namespace

Ergebnis Druckerraender_ermitteln(const QString& drucker)
{
    if (const Ergebnis bereit = platform::DruckerBereit(drucker); !bereit)
        return bereit;
    const ErgebnisMit<platform::Druckbereich> seite = platform::DruckbereichVon(drucker);
    if (!seite)
        return seite.status();
    const int W = ganz(seite->breite);
    const int H = ganz(seite->hoehe);
    const int L = ganz(seite->links);
    const int T = ganz(seite->oben);
    // The right margin is what the rounded page leaves after the rounded left margin and the exact
    // printable width. With 4.4 mm on both sides of a 210 mm page, L is 4 and 206 - 201.2 = 4.8
    // gives R = 5, not 4.
    const int R = ganz((W - L) - (seite->breite - seite->links - seite->rechts));
    const int B = ganz((H - T) - (seite->hoehe - seite->oben - seite->unten));

    const int bin = static_cast<int>(std::nearbyint(Val(ReadINI(QStringLiteral("PRINTER"), QStringLiteral("PaperBinNumber"),
                                                                 QString(), IniDatei, 2048))));
    // Must come before the text below, which reads the bin back from the selection; with 0 or no
    // key the selection keeps its bin.
    if (bin > 0)
        platform::aktuellerDrucker().bin = bin;

    MeldungText = drucker + platform::CRLF + platform::CRLF + QStringLiteral("Papiergröße %1 x %2 mm ").arg(W).arg(H) + platform::CRLF + platform::CRLF +
                  QStringLiteral("Paierzuführ_Nr: %1").arg(platform::aktuellerDrucker().bin) + platform::CRLF + platform::CRLF +
                  QStringLiteral("nicht bedruckbarer Rand") + platform::CRLF + platform::CRLF +
                  QStringLiteral("Links:       %1 mm").arg(L) + platform::CRLF + QStringLiteral("Rechts:     %1 mm").arg(R) + platform::CRLF +
                  QStringLiteral("Oben:       %1 mm").arg(T) + platform::CRLF + QStringLiteral("Unten:      %1 mm").arg(B) + platform::CRLF + platform::CRLF;
    DruckerRandLinks = L * 10;
    DruckerRandOben = T * 10;
    return Ergebnis::ok();
}

} // namespace scheine
