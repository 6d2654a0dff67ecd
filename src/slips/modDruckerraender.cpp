#include "slips/modDruckerraender.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSubroutinen.h"
#include "platform/drucker.h"

#include <cmath>

int DruckerRandLinks = 0;
int DruckerRandOben = 0;

namespace {
int ganz(double mm) { return static_cast<int>(std::nearbyint(mm)); }
} // namespace

Ergebnis Druckerraender_ermitteln(const QString& drucker)
{
    if (const QString g = platform::DruckerBereit(drucker); !g.isEmpty())
        return Ergebnis::fehler(g);
    QString grund;
    const auto seite = platform::DruckbereichVon(drucker, &grund);
    if (!seite)
        return Ergebnis::fehler(grund);
    const int W = ganz(seite->breite);
    const int H = ganz(seite->hoehe);
    const int L = ganz(seite->links);
    const int T = ganz(seite->oben);
    const int R = ganz((W - L) - (seite->breite - seite->links - seite->rechts));
    const int B = ganz((H - T) - (seite->hoehe - seite->oben - seite->unten));

    const int bin = static_cast<int>(std::nearbyint(Val(ReadINI(QStringLiteral("PRINTER"), QStringLiteral("PaperBinNumber"),
                                                                 QString(), IniDatei, 2048))));
    if (bin > 0)
        platform::aktuellerDrucker().bin = bin;

    const QString crlf = QStringLiteral("\r\n");
    MeldungText = drucker + crlf + crlf + QStringLiteral("Papiergröße %1 x %2 mm ").arg(W).arg(H) + crlf + crlf +
                  QStringLiteral("Paierzuführ_Nr: %1").arg(platform::aktuellerDrucker().bin) + crlf + crlf +
                  QStringLiteral("nicht bedruckbarer Rand") + crlf + crlf +
                  QStringLiteral("Links:       %1 mm").arg(L) + crlf + QStringLiteral("Rechts:     %1 mm").arg(R) + crlf +
                  QStringLiteral("Oben:       %1 mm").arg(T) + crlf + QStringLiteral("Unten:      %1 mm").arg(B) + crlf + crlf;
    DruckerRandLinks = L * 10;
    DruckerRandOben = T * 10;
    return Ergebnis::ok();
}
