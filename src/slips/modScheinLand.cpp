/*
 * Builds the table of state slips on first use and answers lookups from it. eintrag supplies the
 * common defaults, tabelle overrides what differs in each state, and alle keeps the one finished
 * copy. Lookups return references to static data, so a caller may hold them for the whole run. The
 * order of the push_back calls is the order LandNamen returns, so a new or moved entry shifts the
 * positions after it.
 */
#include "slips/modScheinLand.h"

#include "core/modLAND.h"

#include <vector>

namespace scheine {

namespace {

// The KENO-type boxes: types 2 to 5 in columns 2 to 5, types 6 to 10 in columns 1 to 5 below.
std::array<Typfeld, 9> typfelder(int ersteZeileVon, int ersteZeileBis, int spalteErsteZeile, int spalteZweiteZeile)
{
    std::array<Typfeld, 9> t{};
    for (int typ = 2; typ <= 10; ++typ) {
        if (typ >= ersteZeileVon && typ <= ersteZeileBis)
            t[typ - 2] = {0, spalteErsteZeile + typ - ersteZeileVon};
        else
            t[typ - 2] = {1, spalteZweiteZeile + typ - ersteZeileBis - 1};
    }
    return t;
}

const QString kLabelsDesign[5] = {
    QStringLiteral("< Rand links - 12  Ziehungen"), QStringLiteral("< Rand links - 18  Ziehungen"),
    QStringLiteral("< Rand links - 24  Ziehungen"), QStringLiteral("< Rand links - 30  Ziehungen"),
    QStringLiteral("< Rand links - ABO")};

QString links(const char* anzahl) { return QStringLiteral("< Rand links - ") + QLatin1String(anzahl) + QStringLiteral("  Ziehungen"); }

std::array<QString, 5> labels(std::initializer_list<const char*> geaendert)
{
    std::array<QString, 5> l;
    for (int i = 0; i < 5; ++i)
        l[i] = kLabelsDesign[i];
    int i = 0;
    // Replaces labels from the front and keeps the rest: three entries leave "30" and "ABO" as
    // designed. More than five would write past the array.
    for (const char* g : geaendert)
        l[i++] = links(g);
    return l;
}

std::array<QString, 11> optionen(std::initializer_list<const char*> ab6)
{
    std::array<QString, 11> o = {"1", "2", "3", "4", "5", "6", "12", "18", "24", "30", "ABO"};
    // Options 0 to 5 are fixed, so replacing starts at index 6 and has room for five captions.
    // {"7", "14", "28"} gives 7, 14, 28, 30, ABO.
    int i = 6;
    for (const char* g : ab6)
        o[i++] = QString::fromLatin1(g);
    return o;
}

LandSchein eintrag(const char* name, int reihen, int jeReihe)
{
    LandSchein s;
    s.name = QString::fromUtf8(name);
    // The field count is looked up by name here, once; an entry copied from another state keeps
    // that state's count.
    s.tippfelder = TippsJeScheinFuer(s.name);
    s.feldreihen = reihen;
    s.felderJeReihe = jeReihe;
    s.typFeld = typfelder(2, 5, 2, 1);
    s.optionen = optionen({});
    s.laufzeitLabels = labels({});
    return s;
}

std::vector<LandSchein> tabelle()
{
    const char* const mit7 = "  7";    // "< Rand links -   7  Ziehungen"
    const char* const mit7kurz = " 7"; // "< Rand links -  7  Ziehungen"
    std::vector<LandSchein> t;
    // One row of five fields, with the same mask for the test slip and the print dialog.
    auto standard = [&](const char* name, const char* maske) {
        LandSchein s = eintrag(name, 1, 5);
        s.probedruckMaske = QString::fromLatin1(maske);
        s.druckMaske = s.probedruckMaske;
        return s;
    };

    LandSchein bw = standard("Baden-Württemberg", "1,1,1,1,1,1,1,1,1,0,0");
    bw.einsatzJeFeld = true;
    bw.laufzeitLabels = labels({mit7, "14", "28"});
    bw.optionen = optionen({"7", "14", "28"});
    t.push_back(bw);

    // The two masks differ in flag 9 alone: option "30" is off for the test slip and on in the
    // dialog.
    LandSchein by = eintrag("Bayern", 2, 3);
    by.einsatzJeFeld = true;
    by.probedruckMaske = QStringLiteral("0,1,1,1,1,1,1,1,1,0,1");
    by.druckMaske = QStringLiteral("0,1,1,1,1,1,1,1,1,1,1");
    by.laufzeitLabels = labels({mit7, "14", "28"});
    by.optionen = optionen({"7", "14", "28"});
    t.push_back(by);

    LandSchein be = eintrag("Berlin", 2, 4);
    be.zehnerSpalten = true;
    be.zeile2Abstand = 720;
    be.typFeld = typfelder(2, 4, 4, 1);
    be.ziehungsregel = Ziehungsregel::Sieben_bis_Zehn;
    be.probedruckMaske = be.druckMaske = QStringLiteral("1,1,1,1,1,1,1,1,1,1,1");
    // Four labels are replaced, the fifth stays "ABO", matching the captions below.
    be.laufzeitLabels = labels({mit7, "14", "21", "28"});
    be.optionen = optionen({"7", "14", "21", "28", "ABO"});
    t.push_back(be);

    LandSchein bb = standard("Brandenburg", "1,1,1,1,1,1,1,1,1,0,1");
    bb.zehnerSpalten = true;
    t.push_back(bb);

    LandSchein hb = eintrag("Bremen", 1, 6);
    hb.einsatzJeFeld = true;
    // Types 2 and 3 take columns 5 and 6 of the first line, types 4 to 10 columns 0 to 6 of the
    // second.
    hb.typFeld = typfelder(2, 3, 5, 0);
    hb.probedruckMaske = hb.druckMaske = QStringLiteral("1,1,1,1,1,1,1,1,1,0,0");
    hb.laufzeitLabels = labels({mit7kurz, "14", "28"});
    hb.optionen = optionen({"7", "14", "28"});
    t.push_back(hb);

    // Flags 7, 9 and 10 are off: "18", "30" and "ABO".
    t.push_back(standard("Hamburg", "1,1,1,1,1,1,1,0,1,0,0"));

    // A copy carries over everything set on bw so far, so later changes to bw's block also reach
    // Hessen, Rheinland-Pfalz, Saarland and Thüringen.
    LandSchein he = bw;
    he.name = QStringLiteral("Hessen");
    t.push_back(he);

    t.push_back(standard("Mecklenburg-Vorpommern", "1,1,1,1,1,1,1,1,1,0,1"));

    LandSchein ni = standard("Niedersachsen", "1,1,1,1,1,1,1,1,1,0,0");
    ni.laufzeitLabels = labels({mit7kurz, "14", "28"});
    ni.optionen = optionen({"7", "14", "28"});
    t.push_back(ni);

    LandSchein nw = standard("Nordrhein-Westfalen", "1,1,1,1,1,1,1,1,1,1,1");
    nw.ziehungsregel = Ziehungsregel::Plus5Zeile;
    // All five labels are replaced, so this state shows no "ABO".
    nw.laufzeitLabels = labels({mit7, "14", "21", "28", "35"});
    nw.optionen = optionen({"7", "14", "21", "28", "35"});
    t.push_back(nw);

    LandSchein rp = bw;
    rp.name = QStringLiteral("Rheinland-Pfalz");
    t.push_back(rp);

    LandSchein sl = bw;
    sl.name = QStringLiteral("Saarland");
    sl.zehnerSpalten = true;
    t.push_back(sl);

    t.push_back(standard("Sachsen", "0,1,1,1,1,1,1,1,1,0,0"));
    t.push_back(standard("Sachsen-Anhalt", "1,1,1,1,1,1,1,1,1,1,1"));
    t.push_back(standard("Schleswig-Holstein", "1,1,1,1,1,1,1,0,1,0,0"));

    LandSchein th = bw;
    th.name = QString::fromUtf8("Thüringen");
    th.ziehungsregel = Ziehungsregel::Vier_bis_Acht;
    t.push_back(th);
    return t;
}

const std::vector<LandSchein>& alle()
{
    // Built on the first call rather than at program start, because eintrag reads kLabelsDesign,
    // which has to be constructed by then.
    static const std::vector<LandSchein> t = tabelle();
    return t;
}

} // namespace

const LandSchein& LandScheinFuer(const QString& land)
{
    for (const LandSchein& s : alle())
        if (s.name == land)
            return s;
    // Static because a reference to it is returned. Its masks stay empty.
    static const LandSchein standardSchein = eintrag("", 1, 5);
    return standardSchein;
}

QString LabelAbstandWaagrecht(const LandSchein& s)
{
    // Both captions span the same six column steps: 61 heads the seventh column of ten, 7 ends the
    // first row of seven.
    return s.zehnerSpalten ? QStringLiteral("< Abstand der Zahl 1 zur Zahl 61 - waagrecht")
                           : QStringLiteral("< Abstand der Zahl 1 zur Zahl 7 - waagrecht");
}

QString LabelAbstandSenkrecht(const LandSchein& s)
{
    // Nine row steps either way: 10 ends the first column of ten, 64 = 9 * 7 + 1 starts the tenth
    // row of seven.
    return s.zehnerSpalten ? QStringLiteral("< Abstand der Zahl 1 zur Zahl 10 - senkrecht")
                           : QStringLiteral("< Abstand der Zahl 1 zur Zahl 64 - senkrecht");
}

QString LabelAnzahlKreuze(const LandSchein& s)
{
    // 21 and 3 are the same place in the two grids, the third column of the first row.
    return s.zehnerSpalten ? QStringLiteral("< Abstand Zahl 21 auf Anzahl Kreuze 2")
                           : QStringLiteral("< Abstand Zahl 3 auf Anzahl Kreuze 2");
}

QStringList LandNamen()
{
    QStringList l;
    for (const LandSchein& s : alle())
        l << s.name;
    return l;
}

} // namespace scheine
