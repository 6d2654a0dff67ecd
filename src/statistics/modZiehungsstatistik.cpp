/*
 * Turns the stored draws into frequency tables, a weighted ranking of the numbers 1..70 and, per
 * draw position, the numbers absent longest, and prepares these results as chart points, titles
 * and lists. The draw analysis and the ranking share gruppenSummen for rows, columns, decades and
 * final digits, and both pass their counts with a draw matrix to Statistik_Uebernehmen. Draws are
 * numbered from 1 with the oldest first, so draw r is element r - 1 of the vector but row r of the
 * matrix. The chart functions work only on finished results and read no draws.
 */
#include "statistics/modZiehungsstatistik.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modZiehungen.h"
#include "core/zahlenbrett.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace statistik {

using platform::DiagrammPunkt;

// An empty path stands for the program's own draw file.
std::vector<ZiehungsSatz> Ziehungen_lesen(const QString& pfad)
{
    return readAllZiehungen(pfad.isEmpty() ? KenoDatPfad() : pfad);
}

// ---------------------------------------------------------------------------------------------
// Draw analysis

Ergebnis VonBis_pruefen(int von, int bis)
{
    // Equal bounds pass and mean a single draw.
    if (von > bis)
        return Ergebnis::fehler(QStringLiteral("Der Von-Wert darf nicht größer sein als der Bis-Wert."));
    return Ergebnis::ok();
}

namespace {

// The rows and columns of the statistics: the board along the rows, whatever the state's slip.
constexpr brett::Anordnung kGruppen = brett::Anordnung::Zeilenweise;

// The group sums of a frequency table.
template <class Z>
void gruppenSummen(const std::array<Z, 71>& h, std::array<Z, 11>& reihen, std::array<Z, 8>& spalten,
                   std::array<Z, 8>& dekaden, std::array<Z, 10>& endziffern)
{
    // Rows, columns and decades start at index 1 and leave slot 0 at zero, while final digits use
    // 0..9 directly. By the captions in Auswertung_Punkte, number 10 counts in row 2 (8 - 14),
    // column 3, decade 1 and final digit 0.
    reihen.fill(0);
    spalten.fill(0);
    dekaden.fill(0);
    endziffern.fill(0);
    for (int z = 1; z <= 70; ++z) {
        reihen[brett::reiheVon(z, kGruppen) + 1] += h[z];
        spalten[brett::spalteVon(z, kGruppen) + 1] += h[z];
        dekaden[brett::dekadeVon(z) + 1] += h[z];
        endziffern[brett::endzifferVon(z)] += h[z];
    }
}

// A bound of a row, column or decade in a description: below 10 two blanks and the digit.
QString grenze(int v) { return v < 10 ? QStringLiteral("  %1").arg(v) : QString::number(v); }

} // namespace

// Counts the numbers of the draws von..bis and derives the group sums from those counts, so all
// tables cover the same draws.
Zaehlung Auswertung_berechnen(const std::vector<ZiehungsSatz>& ziehungen, int von, int bis)
{
    Zaehlung z;
    z.n = static_cast<int>(ziehungen.size());
    // 0 as the upper bound means up to the latest draw.
    if (bis == 0)
        bis = z.n;
    // After clamping, 0..500 over 100 draws becomes 1..100. If von lies beyond the last draw, the
    // loop doesn't run and ziehungsAnzahl is 0 instead of negative.
    von = std::max(von, 1);
    bis = std::min(bis, z.n);
    z.von = von;
    z.bis = bis;
    z.ziehungsAnzahl = std::max(0, bis - von + 1);
    for (int r = von; r <= bis; ++r) {
        const ZiehungsSatz& s = ziehungen[static_cast<size_t>(r - 1)];
        for (uint8_t zahl : s.z)
            if (gueltig(zahl))
                ++z.haeufigkeit[zahl];
        // Overwritten on every pass, so the date of draw bis remains in the end.
        z.letzteDatum = s.datumText();
    }
    std::array<int32_t, 11> reihen{};
    gruppenSummen(z.haeufigkeit, reihen, z.spalten, z.dekaden, z.endziffern);
    z.reihen = reihen;
    // Marks the latest draw of the whole list, even when the analysed range ends earlier. The
    // check on n is needed because back() on an empty vector is undefined.
    if (z.n > 0)
        for (uint8_t zahl : ziehungen.back().z)
            if (gueltig(zahl))
                z.neueste[zahl] = 1;
    return z;
}

namespace {

// The draw matrix 0..N with 1s only inside von..bis.
std::vector<std::array<uint8_t, 71>> matrix(const std::vector<ZiehungsSatz>& ziehungen, int von, int bis)
{
    // One row per draw plus an empty row 0, so that the row index equals the draw number. The size
    // doesn't depend on the range; rows outside it stay zero.
    std::vector<std::array<uint8_t, 71>> m(ziehungen.size() + 1, std::array<uint8_t, 71>{});
    for (int r = std::max(von, 1); r <= bis && r <= static_cast<int>(ziehungen.size()); ++r)
        for (uint8_t zahl : ziehungen[static_cast<size_t>(r - 1)].z)
            if (gueltig(zahl))
                m[static_cast<size_t>(r)][zahl] = 1;
    return m;
}

} // namespace

// Uses the bounds kept in z, which are already clamped, so matrix and counts describe the same
// draws.
std::vector<std::array<uint8_t, 71>> Auswertung_Matrix(const std::vector<ZiehungsSatz>& ziehungen, const Zaehlung& z)
{
    return matrix(ziehungen, z.von, z.bis);
}

// Builds the matrix on the spot and passes it to the overload below, which takes a ready one.
void Auswertung_uebernehmen(const Zaehlung& z, const std::vector<ZiehungsSatz>& ziehungen)
{
    Auswertung_uebernehmen(z, Auswertung_Matrix(ziehungen, z));
}

// Moves the matrix on, so the caller gives it up. This lets a caller build it beforehand with
// Auswertung_Matrix and hand it over without a copy.
void Auswertung_uebernehmen(const Zaehlung& z, std::vector<std::array<uint8_t, 71>>&& matrix)
{
    // An empty range has no last draw, so no date is passed on. The second test also excludes
    // 0..0, which would satisfy the first.
    const bool mitDatum = z.bis >= z.von && z.bis >= 1;
    Statistik_Uebernehmen({z.haeufigkeit, std::move(matrix), z.bis, mitDatum ? std::optional(z.letzteDatum) : std::nullopt});
}

// Builds one point per number or group: axis label, value, description and the text at the point.
// For single numbers that text appears only if the number was in the latest draw; for groups it
// repeats the count.
QVector<DiagrammPunkt> Auswertung_Punkte(const Zaehlung& z, Diagramm d, int labelSchritt)
{
    QVector<DiagrammPunkt> p;
    const auto wert = [](auto v) { return QString::number(v); };
    switch (d) {
    case Diagramm::Zahlen:
        for (int i = 1; i <= 70; ++i) {
            const int32_t v = z.haeufigkeit[i];
            // A step of 0 or less gives no labels, and testing it first also prevents a division
            // by zero.
            p.push_back({labelSchritt > 0 && i % labelSchritt == 0 ? QString::number(i) : QString(), v,
                         QStringLiteral("Zahl %1: %2 x ").arg(i).arg(v), z.neueste[i] ? QString::number(i) : QString()});
        }
        break;
    case Diagramm::Reihen:
        for (int i = 1; i <= 10; ++i) {
            const int32_t v = z.reihen[i];
            // A row holds seven numbers: row 2 runs from 7 * 2 - 6 = 8 to 14.
            p.push_back({QStringLiteral("Rh. %1").arg(i), v,
                         QStringLiteral("Reihe %1 - %2: %3 x").arg(grenze(7 * i - 6), grenze(7 * i), wert(v)), wert(v)});
        }
        break;
    case Diagramm::Spalten:
        for (int i = 1; i <= 7; ++i) {
            const int32_t v = z.spalten[i];
            // Names the top and bottom number of the column; ten rows of seven put them 63 apart,
            // as 3 and 66.
            p.push_back({QStringLiteral("Sp. %1").arg(i), v,
                         QStringLiteral("Spalte%1 - %2: %3 x").arg(grenze(i), grenze(i + 63), wert(v)), wert(v)});
        }
        break;
    case Diagramm::Endziffern:
        for (int i = 1; i <= 10; ++i) {
            // The table starts at digit 0 while the loop starts at 1, hence i - 1 for both index
            // and label.
            const int32_t v = z.endziffern[i - 1];
            p.push_back({QStringLiteral("Ez. %1").arg(i - 1), v, QStringLiteral("Endziffer %1: %2 x").arg(i - 1).arg(v),
                         wert(v)});
        }
        break;
    case Diagramm::Dekaden:
        for (int i = 1; i <= 7; ++i) {
            const int32_t v = z.dekaden[i];
            // Decade 3 runs from 10 * 3 - 9 = 21 to 30.
            p.push_back({QStringLiteral("Dek. %1").arg(i), v,
                         QStringLiteral("Dekade %1 - %2: %3 x").arg(grenze(10 * i - 9), grenze(10 * i), wert(v)), wert(v)});
        }
        break;
    }
    return p;
}

QString Auswertung_Titel(Diagramm d, int32_t n)
{
    static const char* const art[] = {"", "Zahl", "Reihe(Septiden)", "Spalte", "Endziffer", "Dekade"};
    // Indexed by the numeric value of the enum, so the order must follow Diagramm; the empty first
    // entry fills slot 0.
    return QStringLiteral("Häufigkeit je %1 nach %2 Ziehungen").arg(QLatin1String(art[static_cast<int>(d)])).arg(n);
}

QString Auswertung_Dateiname(Diagramm d, int32_t n)
{
    static const char* const art[] = {"", "Zahlen", "Reihen", "Spalten", "Endziffern", "Dekaden"};
    // Follows the same order as the table in Auswertung_Titel. The entry at index 2 with n = 120
    // gives "Reihen(120).bmp".
    return QStringLiteral("%1(%2).bmp").arg(QLatin1String(art[static_cast<int>(d)])).arg(n);
}

QString Auswertung_Statustext(Diagramm d)
{
    switch (d) {
    case Diagramm::Zahlen: return QStringLiteral("Häufigkeit der einzelnen Zahlen");
    case Diagramm::Reihen: return QStringLiteral("Häufigkeit der Reihen");
    case Diagramm::Spalten: return QStringLiteral("Häufigkeit der Spalten");
    case Diagramm::Endziffern: return QStringLiteral("Häufigkeit der Endziffern");
    case Diagramm::Dekaden: return QStringLiteral("Häufigkeit der Dekaden");
    }
    return QString();
}

QString Auswertung_Fusszeile(const QString& datum, qint64 von, qint64 bis, qint64 anzahl)
{
    // Passing all texts in one arg call replaces the markers in a single pass, so a percent sign
    // inside an inserted text can't be taken for a marker.
    return QStringLiteral("Stand: %1 (ZhgNr. %2 bis %3 = %4 Ziehungen)")
        .arg(datum, formatAnzahl(von), formatAnzahl(bis), formatAnzahl(anzahl));
}

// ---------------------------------------------------------------------------------------------
// Number ranking

Gewichte Gewichte_lesen(const QString& text)
{
    // Accepts exactly five whole numbers from 0 to 20, with any number of blanks between them. One
    // bad value, as in "1 2 3 4 21", discards the whole text in favour of kStandardGewichte, so no
    // mixture of read and default weights arises.
    const QStringList teile = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.size() != 5)
        return kStandardGewichte;
    Gewichte g{};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const int v = teile[i].toInt(&ok);
        if (!ok || v < 0 || v > 20)
            return kStandardGewichte;
        g[static_cast<size_t>(i)] = v;
    }
    return g;
}

QString Gewichte_Text(const Gewichte& g)
{
    QStringList t;
    for (int v : g)
        t << QString::number(v);
    return t.join(QLatin1Char(' '));
}

int Gewichte_Summe(const Gewichte& g) { return std::accumulate(g.begin(), g.end(), 0); }

std::vector<RangEintrag> Rang_ordnen(const std::array<qint64, 71>& punkte)
{
    // Always 70 entries, one per number, so front() and back() are valid for callers even without
    // any draws.
    std::vector<RangEintrag> rang(70);
    for (int z = 1; z <= 70; ++z)
        rang[static_cast<size_t>(z - 1)] = {z, punkte[z], 0};
    // The entries start in ascending order and the sort is stable, so among equal points the
    // smaller number ranks first.
    std::stable_sort(rang.begin(), rang.end(), [](const RangEintrag& a, const RangEintrag& b) { return a.punkte > b.punkte; });
    const qint64 min = rang.back().punkte;
    // Shifts the points so that the last rank shows 100: points of 500 and a minimum of 480 become
    // 120 and 100.
    for (RangEintrag& e : rang)
        e.wert = e.punkte - min + 100;
    return rang;
}

// Counts over all draws, weights the counts, forms the group sums from them and adds these with
// their own weights to each number's points.
Rangfolge Rangfolge_berechnen(const std::vector<ZiehungsSatz>& ziehungen, const Gewichte& g)
{
    Rangfolge r;
    r.n = static_cast<int>(ziehungen.size());
    std::array<int32_t, 71> anzahl{};
    for (const ZiehungsSatz& s : ziehungen)
        for (uint8_t zahl : s.z)
            if (gueltig(zahl))
                ++anzahl[zahl];
    if (r.n > 0)
        r.letzteDatum = ziehungen.back().datumText();

    // The group sums are built from the weighted counts, as Haeufigkeit holds them.
    std::array<qint64, 71> gewichtet{};
    for (int z = 1; z <= 70; ++z) {
        // The table handed on later holds weighted counts, not plain ones. The points use the
        // 64-bit copy, because the group sums are multiplied by another weight.
        r.haeufigkeit[z] = g[0] * anzahl[z];
        gewichtet[z] = static_cast<qint64>(g[0]) * anzahl[z];
    }
    std::array<qint64, 11> reihen{};
    std::array<qint64, 8> spalten{}, dekaden{};
    std::array<qint64, 10> endziffern{};
    gruppenSummen(gewichtet, reihen, spalten, dekaden, endziffern);
    // g[0] is already contained in every group sum. With weights 2 1 0 0 0, a number drawn 5 times
    // in a row drawn 40 times gets 10 + 80 = 90. With g[0] = 0 all points are 0 and the ranking is
    // plain number order.
    for (int z = 1; z <= 70; ++z)
        r.punkte[z] = gewichtet[z] + g[1] * reihen[brett::reiheVon(z, kGruppen) + 1]
                      + g[2] * spalten[brett::spalteVon(z, kGruppen) + 1] + g[3] * dekaden[brett::dekadeVon(z) + 1]
                      + g[4] * endziffern[brett::endzifferVon(z)];

    r.rang = Rang_ordnen(r.punkte);
    r.max = r.rang.front().punkte;
    r.min = r.rang.back().punkte;
    return r;
}

void Rangfolge_uebernehmen(const Rangfolge& r, const std::vector<ZiehungsSatz>& ziehungen)
{
    Rangfolge_uebernehmen(r, Rangfolge_Matrix(r, ziehungen));
}

std::vector<std::array<uint8_t, 71>> Rangfolge_Matrix(const Rangfolge& r, const std::vector<ZiehungsSatz>& ziehungen)
{
    // The ranking covers all draws, so the matrix runs from 1 to r.n. r must come from the same
    // list of draws.
    return matrix(ziehungen, 1, r.n);
}

void Rangfolge_uebernehmen(const Rangfolge& r, std::vector<std::array<uint8_t, 71>>&& matrix)
{
    // Without draws there is no last date, and an empty optional is passed instead.
    Statistik_Uebernehmen({r.haeufigkeit, std::move(matrix), r.n, r.n > 0 ? std::optional(r.letzteDatum) : std::nullopt});
}

// The rank range is cut to the existing ranks, so von below 1 or bis above 70 is harmless, and a
// range turned round gives no points. The text at each point is the number itself, which
// Rangfolge_Uebergabe reads back.
QVector<DiagrammPunkt> Rangfolge_Punkte(const Rangfolge& r, int von, int bis, int labelSchritt)
{
    QVector<DiagrammPunkt> p;
    for (int rang = std::max(von, 1); rang <= bis && rang <= static_cast<int>(r.rang.size()); ++rang) {
        const RangEintrag& e = r.rang[static_cast<size_t>(rang - 1)];
        p.push_back({labelSchritt > 0 && rang % labelSchritt == 0 ? QString::number(rang) : QString(), e.wert,
                     QStringLiteral("Zahl %1: Rang %2(%3)").arg(e.zahl).arg(rang).arg(e.wert), QString::number(e.zahl)});
    }
    return p;
}

QString Rangfolge_Titel(int32_t n) { return QStringLiteral("Rangfolge der Zahlen nach %1 Ziehungen").arg(n); }

QString Rangfolge_Dateiname(int32_t n) { return QStringLiteral("Rangfolge_Zahlen(%1).bmp").arg(n); }

QString Rangfolge_Status(int n)
{
    return QStringLiteral("Berechnung der Zahlen-Rangfolge nach %1 Ziehungen beendet").arg(FormatDeutsch(n, u"##,##0"));
}

std::vector<int> Rangfolge_Uebergabe(const Rangfolge& r, int von, int bis)
{
    std::vector<int> zahlen;
    // Goes through the chart points so that the numbers handed over are those on display, in rank
    // order.
    for (const DiagrammPunkt& p : Rangfolge_Punkte(r, von, bis))
        zahlen.push_back(p.punktText.toInt());
    return zahlen;
}

// ---------------------------------------------------------------------------------------------
// Longest-absent numbers

Ausbleiber Ausbleiber_berechnen(const std::vector<ZiehungsSatz>& ziehungen)
{
    Ausbleiber a;
    for (int p = 1; p <= 20; ++p) {
        std::array<bool, 71> offen;
        offen.fill(true);
        int uebrig = 70;
        // Stops as soon as one number is left. If the draws run out first, several remain, none of
        // which ever appeared at this position; with no draws all 70 do.
        for (auto it = ziehungen.rbegin(); it != ziehungen.rend() && uebrig > 1; ++it) {
            const int zahl = it->z[static_cast<size_t>(p - 1)];
            // A number is struck off only once, otherwise a repeat would lower uebrig too far and
            // end the search early.
            if (gueltig(zahl) && offen[zahl]) {
                offen[zahl] = false;
                --uebrig;
            }
        }
        for (int z = 1; z <= 70; ++z)
            if (offen[z])
                a[p].push_back(z);
    }
    return a;
}

QStringList Ausbleiber_Liste(const Ausbleiber& a)
{
    // These two heading lines are the ones Ausbleiber_Uebergabe skips, so their number must stay
    // the same in both places.
    QStringList l{QStringLiteral("längste Ausbleiber"), QString(18, QLatin1Char('='))};
    for (int p = 1; p <= 20; ++p) {
        // Position and numbers are padded to width 2 to keep the lines aligned, as in "Zhg-Pos  3:
        // 7 ".
        QString zeile = QStringLiteral("Zhg-Pos %1: ").arg(p, 2);
        for (int z : a[p])
            zeile += QStringLiteral("%1 ").arg(z, 2);
        l << zeile;
    }
    return l;
}

// Reads the numbers back from the text lines, not from the computed result, so it depends on the
// colon and blanks written by Ausbleiber_Liste.
std::vector<int> Ausbleiber_Uebergabe(const QStringList& zeilen)
{
    std::vector<int> zahlen;
    for (int i = 2; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen[i];
        const int doppelpunkt = zeile.lastIndexOf(QLatin1Char(':'));
        // Only the part after the last colon is split, which keeps the position number out of the
        // result.
        const QStringList teile = zeile.mid(doppelpunkt + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (teile.isEmpty())
            continue;
        bool ok = false;
        // Takes just the first number of a line, even if several are listed. Lines without a valid
        // number add nothing, so the result can be shorter than 20 and its index isn't the
        // position.
        const int z = teile.first().toInt(&ok);
        if (ok && gueltig(z))
            zahlen.push_back(z);
    }
    return zahlen;
}

// ---------------------------------------------------------------------------------------------
// Window layout and progress colours

std::array<QRect, 6> Uebersicht_Layout(int innenBreite, int streifenOben)
{
    const int q = (streifenOben - 120) / 5;
    // Three gaps of 60 are taken off before the width is split 3 to 2. At 1180 wide, p is 200: the
    // left charts span 60..660 and the right ones 720..1120, leaving 60 at the edge.
    const int p = (innenBreite - 180) / 5;
    const int h1 = 2 * q;
    // With q = 101, 151.5 becomes 152; with q = 103, 154.5 becomes 154.
    const int h2 = static_cast<int>(std::nearbyint(1.5 * q));   // halves to the even number
    const int w1 = 3 * p, w2 = 2 * p;
    // Slots 1..5 hold the charts; slot 0 stays an empty rectangle, so the index can be the chart's
    // number.
    std::array<QRect, 6> r{};
    r[1] = QRect(60, 60, innenBreite - 120, h1);
    r[2] = QRect(60, h1 + 120, w1, h2);
    r[3] = QRect(w1 + 120, h1 + 120, w2, h2);
    r[4] = QRect(60, h1 + h2 + 180, w1, h2);
    r[5] = QRect(w1 + 120, h1 + h2 + 180, w2, h2);
    return r;
}

std::pair<uint32_t, uint32_t> Fortschritt_Farben(int prozent)
{
    // The limits belong to the higher band: 50 is already yellow and 80 already red. The values
    // carry red in the lowest byte, as the RGB notes show.
    if (prozent < 50)
        return {0x38D535, 0xACEDAB};
    if (prozent < 80)
        return {0x40FFFF, 0x80FFFF};   // RGB(255, 255, 64), RGB(255, 255, 128)
    return {0x0000FF, 0x4040FF};       // RGB(255, 0, 0), RGB(255, 64, 64)
}

} // namespace statistik
