/*
 * Turns a slip record and the settings into print positions in twips, then prints crosses at them.
 * Scheinlayout_berechnen checks the settings, works everything out in a local layout and hands it
 * over only when no step failed. Number and type-box positions are relative to a tip field, so the
 * printing functions add the field's offset and the slip origin; stake, draw and Plus 5 positions
 * are already complete. A layout must be calculated before the printing functions can use it.
 */
#include "slips/modScheinlayout.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSubroutinen.h"
#include "slips/modScheinLand.h"

#include <QStringList>
#include <cmath>

namespace scheine {

int EinzelEinsatzLayout = 0;

namespace {

int T(int zehntel) { return MmZehntelToTwips(zehntel); }

// Sums and products the slip's record keeps in 16 bits: the first one out of range makes the
// whole layout fail, naming what it was.
struct Rechnung16 {
    QString fehler;
    int operator()(long long v, const char* was)
    {
        if ((v < -32768 || v > 32767) && fehler.isEmpty())
            fehler = QString::fromUtf8(was);
        // The value is returned even when it is out of range, so the calculation runs on; fehler
        // must be looked at before the results are used.
        return static_cast<int>(v);
    }
};

int rund(double v) { return static_cast<int>(std::nearbyint(v)); }

// Rounds down below zero too: halb(-3) is -2, where integer division would give -1.
int halb(int v) { return static_cast<int>(std::floor(v / 2.0)); }

// The paper path the feed settings place the slip in: an A4 sheet, tenths of a millimetre.
constexpr int kA4Breite = 2100;
constexpr int kA4Laenge = 2970;

QString mmText(int zehntel) { return QString::number(zehntel / 10.0).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Ok when the slip fits the A4 paper path its feed settings move it in; else the German reason.
Ergebnis papierfuehrungPruefen(const ScheinParameterSatz& p, bool laengs)
{
    auto passtNicht = [](int mass, int pfad, const char* einstellung) {
        return Ergebnis::fehler(
            QStringLiteral("Der Spielschein passt mit %1 mm nicht in die Papierführung von %2 mm, von der die "
                           "Einstellung \"%3\" ausgeht. Bitte prüfen Sie die Maße und die Einstellungen in den "
                           "Druckereinstellungen.")
                .arg(mmText(mass), mmText(pfad), QString::fromUtf8(einstellung)));
    };
    if (laengs && p.Breite > kA4Breite)
        return passtNicht(p.Breite, kA4Breite, "Senkrecht (längs)");
    // Only the centred feed needs this limit in portrait: at the right stop the page is as wide as
    // the slip is long, and no gap to 210 mm is calculated.
    if (!laengs && p.Zufuhr != 0 && p.Laenge > kA4Breite)
        return passtNicht(p.Laenge, kA4Breite, "Papierführung druckerzentriert");
    if (p.Verschieben == 1 && (laengs ? p.Laenge : p.Breite) > kA4Laenge)
        return passtNicht(laengs ? p.Laenge : p.Breite, kA4Laenge, "Ausdruck nach hinten schieben");
    return Ergebnis::ok();
}

} // namespace

int MmZehntelToTwips(int zehntel)
{
    const double x = zehntel / 100.0 * 1440.0 / 2.54;
    // Results beyond 32767 twips either way become 0: 5779 tenths still give 32763, 5780 already
    // give 0.
    if (x < -32767 || x > 32767)
        return 0;
    return rund(x);
}

Ergebnis Scheinlayout_berechnen(const ScheinParameterSatz& p, const QString& land, const QString& ini,
                                const QString& landIni, Scheinlayout& out)
{
    const LandSchein& staat = LandScheinFuer(land);
    Scheinlayout l;
    Rechnung16 r16;

    // A missing or empty key reads as 0, no correction; only a number outside 16 bits fails. A
    // value of 10, one millimetre, becomes 57 twips.
    auto kalibrierung = [&](const char* key) -> std::optional<int> {
        const auto v = Zahl16(ReadINI(QStringLiteral("DRUCKER"), QString::fromLatin1(key), QString(), landIni, 2048));
        if (!v)
            return std::nullopt;
        return T(*v);
    };
    const auto kLOpt = kalibrierung("BORDER_LEFT");
    const auto kTOpt = kalibrierung("BORDER_TOP");
    if (!kLOpt || !kTOpt)
        return Ergebnis::fehler(QStringLiteral("Die Justierung des Ausdrucks (BORDER_LEFT, BORDER_TOP in ") + landIni +
                                QStringLiteral(") liegt außerhalb des möglichen Bereichs."));
    const int kL = *kLOpt;
    const int kT = *kTOpt;

    const int N = p.TippsJeScheinVerteilung[0];
    const int R = p.TippsJeScheinVerteilung[1];
    const int P = p.TippsJeScheinVerteilung[2];
    if (N < 1 || N > 11)
        return Ergebnis::fehler(QStringLiteral("Das Spielschein-Layout hat %1 Tippfelder; möglich sind 1 bis 11.").arg(N));
    // R and P are also tested on their own, since -2 rows of -3 fields would give a product of 6
    // and pass.
    if (static_cast<long long>(R) * P < N || R < 1 || P < 1)
        return Ergebnis::fehler(
            QStringLiteral("Das Spielschein-Layout hat %1 Tippfelder, aber nur %2 Zeile(n) mit je %3 Tippfeldern.")
                .arg(N)
                .arg(R)
                .arg(P));
    l.LetzterFeldIndex = N - 1;

    // An orientation other than 2 is the lying slip, as the set-up window shows it.
    const bool laengs = p.Orientation == 2;
    // Settings are 16-bit values like the record's; a larger one (a damaged file) is refused.
    const auto laengeOpt = Zahl16(ReadINI(QStringLiteral("Schein"), QString::fromUtf8("Länge"), QString(), ini, 2048));
    const auto breiteOpt = Zahl16(ReadINI(QStringLiteral("Schein"), QStringLiteral("Breite"), QString(), ini, 2048));
    if (!laengeOpt || !breiteOpt)
        return Ergebnis::fehler(QString::fromUtf8("Das Maß des Spielscheins (Länge, Breite in ") + ini +
                                QStringLiteral(") liegt außerhalb des möglichen Bereichs."));
    const int seiteLaenge = *laengeOpt;
    const int seiteBreite = *breiteOpt;
    if (const Ergebnis e = papierfuehrungPruefen(p, laengs); !e)
        return e;
    // The page takes the full path width when the slip's place within it has to be worked out. The
    // paper size stays in tenths of a millimetre, unlike the twip positions.
    l.papierBreite = laengs || p.Zufuhr != 0 ? kA4Breite : seiteLaenge;
    l.papierHoehe = p.Verschieben == 1 ? kA4Laenge : laengs ? seiteLaenge : seiteBreite;
    l.orientation = laengs ? 2 : 1;
    l.paperBin = Zahl16(ReadINI(QStringLiteral("PRINTER"), QStringLiteral("PaperBinNumber"), QString(), ini, 2048)).value_or(0);

    l.EinzelEinsatzLayout = staat.einsatzJeFeld ? -1 : 0;
    l.Zeile2Abstand = T(staat.zeile2Abstand);

    int sY = 0;
    int sX = 0;
    if (laengs) {
        // At the right stop the whole gap lies before the slip, when centred half of it: a slip
        // 1000 wide leaves 1100, which is 6236 twips, so sY is 6236 or 3118.
        const int v = T(r16(kA4Breite - p.Breite, "Breite"));
        sY = p.Zufuhr == 0 ? v : halb(v);
    } else if (p.Zufuhr != 0) {
        sX = halb(T(r16(kA4Breite - p.Laenge, "Länge")));
    }

    // kT and kL are left out of the origin because NumPos and BoxPos already contain them; the
    // printing functions add both, so the correction would count twice.
    l.ScheinUrsprungY = T(r16(p.RandTop - p.NotPrintTop, "Rand oben")) + sY;
    l.ScheinUrsprungX = T(r16(p.RandLeft - p.NotPrintLeft, "Rand links")) + sX;

    // 378 gives 2143 twips and, divided by the nine row steps, a rounded step of 238.
    const int zp = rund(T(p.Abs_1_64) / 9.0);
    const int sp = rund(T(p.Abs_1_7) / 6.0);

    // Number 12 has i = 11: in columns of ten it stands in row 1, column 1, otherwise in row 1,
    // column 4, all counted from 0.
    for (int i = 0; i < 70; ++i) {
        if (staat.zehnerSpalten)
            l.NumPos[i] = {r16(static_cast<long long>(i % 10) * zp + kT, "Zahlenraster"), (i / 10) * sp + kL};
        else
            l.NumPos[i] = {(i / 7) * zp + kT, r16(static_cast<long long>(i % 7) * sp + kL, "Zahlenraster")};
    }

    const int fr = rund(T(p.Abs_T1_T5) / 2.0);
    // Index P begins the second row: with P = 5, index 5 goes back to the left edge, Zeile2Abstand
    // lower.
    for (int f = 0; f < N; ++f) {
        if (f < P)
            l.FieldPos[f] = {0, r16(static_cast<long long>(f) * fr, "Abstand Spiel 1 zu Spiel 3")};
        else
            l.FieldPos[f] = {l.Zeile2Abstand, r16(static_cast<long long>(f - P) * fr, "Abstand Spiel 1 zu Spiel 3")};
    }

    // Box j belongs to type j + 2. It takes its left from the columns of the number grid, and its
    // top is t or one number row below.
    const int t = T(p.AnzTop);
    for (int j = 0; j < 9; ++j) {
        const Typfeld& b = staat.typFeld[j];
        const int y = b.zeile == 0 ? r16(static_cast<long long>(t) + kT, "Anzahl Kreuze")
                                   : r16(static_cast<long long>(t) + zp + kT, "Anzahl Kreuze");
        l.BoxPos[j] = {y, r16(static_cast<long long>(b.spalte) * sp + kL, "Anzahl Kreuze")};
    }

    const auto oOpt = Zahl16(ReadINI(QStringLiteral("SCHEINNUMMER"), QStringLiteral("OBEN"), QString(), landIni, 2048));
    const auto gOpt = Zahl16(ReadINI(QStringLiteral("SCHEINNUMMER"), QStringLiteral("LINKS"), QString(), landIni, 2048));
    if (!oOpt || !gOpt)
        return Ergebnis::fehler(QStringLiteral("Die Position der Spielscheinnummer (OBEN, LINKS in ") + landIni +
                                QStringLiteral(") liegt außerhalb des möglichen Bereichs."));
    const int o = *oOpt;
    const int g = *gOpt;
    // One coordinate other than 0 is enough to print the number; "0" and "0" mean off.
    l.scheinNrDrucken = o != 0 || g != 0;
    // The slip number is measured on the slip like every other mark: without the printer's
    // margins taken off it would stand their width lower and further right, on the number grid.
    l.ScheinNrPos = {T(o - p.NotPrintTop) + sY + kT, T(g - p.NotPrintLeft) + sX + kL};

    // Both helpers return complete page positions with margin, feed shift and correction, so
    // ScheinUrsprungY and ScheinUrsprungX must not be added to them again.
    auto oben = [&](int wert, const char* was) { return T(r16(wert - p.NotPrintTop, was)) + sY + kT; };
    auto links = [&](int wert, const char* was) { return T(r16(wert - p.NotPrintLeft, was)) + sX + kL; };

    l.Plus5Pos = {oben(p.Plus5Parameter[0], "Plus 5"), oben(p.Plus5Parameter[1], "Plus 5"),
                  links(p.Plus5Parameter[2], "Plus 5"), links(p.Plus5Parameter[3], "Plus 5")};

    const std::array<int16_t, 4> einsatzLinks = {p.EinsatzLinks1[0], p.EinsatzLinks2[0], p.EinsatzLinks5[0],
                                                 p.EinsatzLinks10[0]};
    if (l.EinzelEinsatzLayout == 0) {
        for (int k = 0; k < 4; ++k) {
            l.StakePos[k] = oben(p.EinsatzOben, "Spieleinsatz");
            l.StakePos[4 + k] = links(einsatzLinks[k], "Spieleinsatz");
        }
    } else {
        // Each field gets four boxes of its own: with P = 5, index 6 is column 1 of the second
        // row, so its boxes stand fr further right and Zeile2Abstand lower than those of index 0.
        l.StakePosJeFeld.assign(N, {});
        for (int f = 0; f < N; ++f) {
            const bool zweiteReihe = f >= P;
            const int spalte = zweiteReihe ? f - P : f;
            for (int k = 0; k < 4; ++k)
                l.StakePosJeFeld[f][k] = {oben(p.EinsatzOben, "Spieleinsatz") + (zweiteReihe ? l.Zeile2Abstand : 0),
                                          links(einsatzLinks[k], "Spieleinsatz") + spalte * fr};
        }
    }

    const int B = oben(p.LaufzeitParameter[0], "Teilnahme");
    for (int j = 0; j <= 10; ++j)
        l.DrawPos[j] = B;
    // DrawPos holds the tops at 0..10 and the lefts at 11..21. With several field rows, options 5
    // to 9 drop by 210 twips; this comes before the state's rule, which may overwrite some of
    // these tops.
    if (R > 1)
        for (int j = 5; j <= 9; ++j)
            l.DrawPos[j] = l.DrawPos[j - 5] + T(37);
    switch (staat.ziehungsregel) {
    case Ziehungsregel::Plus5Zeile:
        for (int j = 6; j <= 10; ++j)
            l.DrawPos[j] = l.Plus5Pos[0];
        break;
    case Ziehungsregel::Vier_bis_Acht:
        for (int j = 4; j <= 8; ++j)
            l.DrawPos[j] = B + zp;
        break;
    case Ziehungsregel::Sieben_bis_Zehn:
        for (int j = 7; j <= 10; ++j)
            l.DrawPos[j] = B + zp;
        break;
    case Ziehungsregel::Keine:
        break;
    }
    for (int j = 0; j <= 10; ++j)
        l.DrawPos[11 + j] = links(p.LaufzeitParameter[1 + j], "Teilnahme");

    // Has to follow the steps that set the positions it moves. The index a picks the axis: 0 moves
    // tops in portrait, 1 moves lefts in landscape, which lie 11, 4 or 2 places further on in the
    // flat arrays. A portrait slip 1000 wide moves by 1970, or 11169 twips.
    if (p.Verschieben == 1) {
        const bool quer = !laengs;
        const int v = T(r16(kA4Laenge - (quer ? p.Breite : p.Laenge), quer ? "Breite" : "Länge"));
        const int a = quer ? 0 : 1;
        for (int j = 0; j <= 10; ++j)
            l.DrawPos[j + 11 * a] += v;
        for (int k = 0; k < 4; ++k)
            l.StakePos[k + 4 * a] += v;
        for (auto& feld : l.StakePosJeFeld)
            for (Pos& s : feld)
                s[a] += v;
        l.Plus5Pos[2 * a] += v;
        l.Plus5Pos[2 * a + 1] += v;
        // BoxPos and NumPos carry the shift for their fields; moving FieldPos or the origin as
        // well would count it twice.
        for (Pos& b : l.BoxPos)
            b[a] += v;
        for (Pos& n : l.NumPos)
            n[a] += v;
    }

    if (!r16.fehler.isEmpty())
        return Ergebnis::fehler(QStringLiteral("Die Spielschein-Maße (%1) ergeben eine Druckposition außerhalb des "
                                               "möglichen Bereichs. Bitte prüfen Sie die Maße in den Druckereinstellungen.")
                                    .arg(r16.fehler));
    out = std::move(l);
    return Ergebnis::ok();
}

// Works on the program-wide state, so ReadFromINI must have filled it. EinzelEinsatzLayout changes
// only on success.
Ergebnis Scheinlayout_berechnen(Scheinlayout& out)
{
    const Ergebnis e = Scheinlayout_berechnen(ScheinParameter, Bundesland, IniDatei, LandINI(), out);
    if (e)
        EinzelEinsatzLayout = out.EinzelEinsatzLayout;
    return e;
}

void Tippfeld_drucken(const Scheinlayout& l, platform::Markenziel& ziel, int f, const QString& zahlen)
{
    if (f < 0 || f > l.LetzterFeldIndex || f >= static_cast<int>(l.FieldPos.size()))
        return;
    const QStringList teile = zahlen.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Pos& feld = l.FieldPos[f];
    int anzahl = 0;
    for (const QString& t : teile) {
        bool ok = false;
        const int n = t.toInt(&ok);
        // Text that is no number from 1 to 70 is passed over and not counted, which also keeps n -
        // 1 a valid index.
        if (!ok || n < 1 || n > 70)
            continue;
        ++anzahl;
        ziel.marke(l.NumPos[n - 1][0] + feld[0] + l.ScheinUrsprungY, l.NumPos[n - 1][1] + feld[1] + l.ScheinUrsprungX,
                   QStringLiteral("X"), false);
    }
    // "3 17 42" counts 3 and so marks BoxPos[1]. One number alone, or more than ten, gets crosses
    // but no type box; a repeated number counts each time.
    if (anzahl >= 2 && anzahl <= 10) {
        const Pos& b = l.BoxPos[anzahl - 2];
        ziel.marke(b[0] + feld[0] + l.ScheinUrsprungY, b[1] + feld[1] + l.ScheinUrsprungX, QStringLiteral("X"), false);
    }
}

void Teilnahme_drucken(const Scheinlayout& l, platform::Markenziel& ziel, const QString& teilnahme,
                       const QString& einsatzJeFeld, const QString& scheinText)
{
    // The flags go by position: 0 and 1 are Plus 5 "ja" and "nein", 2 to 5 the stakes 1, 2, 5 and
    // 10, 6 to 16 the draw options 0 to 10.
    const QStringList w = teilnahme.split(QLatin1Char(','));
    const QStringList e = einsatzJeFeld.isEmpty() ? QStringList() : einsatzJeFeld.split(QLatin1Char(','));
    // Only an exact "1" sets a cross, and a flag beyond the end of a short list counts as off.
    auto an = [&](const QStringList& liste, int i) { return i < liste.size() && liste[i] == QLatin1String("1"); };
    const QString X = QStringLiteral("X");

    if (!scheinText.isEmpty() && l.scheinNrDrucken)
        ziel.marke(l.ScheinNrPos[0], l.ScheinNrPos[1], QStringLiteral("# ") + scheinText, true);
    if (an(w, 0))
        ziel.marke(l.Plus5Pos[0], l.Plus5Pos[2], X, false);
    if (an(w, 1))
        ziel.marke(l.Plus5Pos[1], l.Plus5Pos[3], X, false);
    if (l.EinzelEinsatzLayout == 0) {
        for (int k = 0; k < 4; ++k)
            if (an(w, 2 + k))
                ziel.marke(l.StakePos[k], l.StakePos[4 + k], X, false);
    } else {
        for (int f = 0; f <= l.LetzterFeldIndex && f < static_cast<int>(l.StakePosJeFeld.size()); ++f) {
            // Four flags belong to each field, so index 1 needs 8 entries; the first field without
            // a full set ends the stakes.
            if (e.size() < 4 * f + 4)
                break;
            for (int k = 0; k < 4; ++k)
                if (an(e, 4 * f + k))
                    ziel.marke(l.StakePosJeFeld[f][k][0], l.StakePosJeFeld[f][k][1], X, false);
        }
    }
    for (int j = 0; j <= 10; ++j)
        if (an(w, 6 + j))
            ziel.marke(l.DrawPos[j], l.DrawPos[11 + j], X, false);
}

void Probedruck_drucken(const Scheinlayout& l, platform::Markenziel& ziel, const QString& maske, const QString& scheinText)
{
    // The six ones tick both Plus 5 boxes and the four stakes, so maske has to begin with the flag
    // of draw option 0.
    const QString teilnahme = QStringLiteral("1,1,1,1,1,1,") + maske;
    const QString X = QStringLiteral("X");
    for (int f = 0; f <= l.LetzterFeldIndex; ++f) {
        const Pos& feld = l.FieldPos[f];
        for (int n = 0; n < 70; ++n)
            ziel.marke(l.NumPos[n][0] + feld[0] + l.ScheinUrsprungY, l.NumPos[n][1] + feld[1] + l.ScheinUrsprungX, X, false);
        for (const Pos& b : l.BoxPos)
            ziel.marke(b[0] + feld[0] + l.ScheinUrsprungY, b[1] + feld[1] + l.ScheinUrsprungX, X, false);
    }
    QString einsatz;
    if (l.EinzelEinsatzLayout != 0) {
        QStringList e;
        for (int i = 0; i < 4 * (l.LetzterFeldIndex + 1); ++i)
            e << QStringLiteral("1");
        einsatz = e.join(QLatin1Char(','));
    }
    Teilnahme_drucken(l, ziel, teilnahme, einsatz, scheinText);
    // Tippfeld_drucken and Teilnahme_drucken leave the document open; the test print ends its own.
    ziel.dokumentEnde();
}

} // namespace scheine
