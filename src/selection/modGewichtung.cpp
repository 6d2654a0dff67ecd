// The weights of the random choice and the choice itself (members of Zahlenauswahl).
#include "selection/modZahlenauswahl.h"

#include "core/globals.h"
#include "core/modSubroutinen.h"
#include "core/modZiehungen.h"
#include "core/records.h"
#include "core/modZufall.h"
#include "platform/codec1252.h"
#include "platform/profile.h"
#include "selection/modVorhersage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace auswahl {

namespace {

// A weight as its box holds it: up to three digits. A larger value (a hand-edited settings
// file) is held to 999, so the sum of all 70 stays small.
constexpr int32_t kGroessteGewichtung = 999;

int32_t gewichtAusText(const QString& text)
{
    const double v = std::round(Val(text));
    if (!(v > 0))
        return 0;
    return v >= kGroessteGewichtung ? kGroessteGewichtung : static_cast<int32_t>(v);
}

} // namespace

std::array<int32_t, 71> GewichteNachAusbleibern(const QString& kenoSortDat)
{
    std::array<int32_t, 71> w{};
    const std::vector<ZiehungsSatz> ziehungen = readAllZiehungen(kenoSortDat);
    if (ziehungen.empty()) {
        for (int n = 1; n <= 70; ++n)
            w[n] = 10;
        return w;
    }
    std::array<bool, 71> gesehen{};
    int nochNicht = 70;
    int32_t gelesen = 0;
    for (auto it = ziehungen.rbegin(); it != ziehungen.rend() && nochNicht > 0; ++it) {
        ++gelesen;
        for (int n = 1; n <= 70; ++n)
            if (!gesehen[n])
                ++w[n];
        for (uint8_t z : it->z)
            if (z >= 1 && z <= 70 && !gesehen[z]) {
                gesehen[z] = true;
                --nochNicht;
            }
    }
    // A number never drawn counts one draw more than the whole history read.
    int32_t groesste = 0;
    for (int n = 1; n <= 70; ++n) {
        if (!gesehen[n])
            w[n] = gelesen + 1;
        groesste = std::max(groesste, w[n]);
    }
    const int32_t faktor = std::max<int32_t>(1, 999 / groesste);
    for (int n = 1; n <= 70; ++n)
        w[n] *= faktor;
    return w;
}

void Zahlenauswahl::optGewichtung_Klick(int index)
{
    optGewichtung = index;
    Zahlengewicht.fill(0);
    switch (index) {
    case 0:
        for (int n = 1; n <= 70; ++n)
            Zahlengewicht[n] = 10;
        break;
    case 1:
        for (int n = 1; n <= 70; ++n)
            Zahlengewicht[n] = std::max<int32_t>(0, Haeufigkeit[n]);
        break;
    case 2:
        Zahlengewicht = GewichteNachAusbleibern(KenoSortDatPfad());
        break;
    case 3: {
        const QString text = platform::GetPrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"),
                                                               QString(), IniDatei);
        if (text.isEmpty()) {
            for (int n = 1; n <= 70; ++n) {
                Zahlengewicht[n] = 20;
                txtGewicht[n] = QStringLiteral("20");
            }
        } else {
            const QStringList teile = text.split(QLatin1Char(','));
            for (int n = 1; n <= 70 && n <= teile.size(); ++n) {
                Zahlengewicht[n] = gewichtAusText(teile[n - 1]);
                txtGewicht[n] = QString::number(Zahlengewicht[n]);
            }
        }
        break;
    }
    case 4:
        for (int n = 1; n <= 70; ++n)
            Zahlengewicht[n] = std::max<int32_t>(0, GaussVerteilung[1][n]);
        break;
    default:
        break;
    }
    Build_Gewichtung();
}

void Zahlenauswahl::Build_Gewichtung()
{
    Gewichtssumme = 0;
    untereGrenze[0] = obereGrenze[0] = 0;
    for (int n = 1; n <= 70; ++n) {
        untereGrenze[n] = obereGrenze[n - 1] + 1;
        obereGrenze[n] = obereGrenze[n - 1] + Zahlengewicht[n];
        Gewichtssumme += Zahlengewicht[n];
    }
}

Ergebnis Zahlenauswahl::Save_Gewichtung()
{
    QStringList texte;
    for (int n = 1; n <= 70; ++n) {
        Zahlengewicht[n] = gewichtAusText(txtGewicht[n]);
        texte << QString::number(Zahlengewicht[n]);
    }
    // Every number keeps its own place, an empty box included (as 0).
    if (!platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), texte.join(QLatin1Char(',')),
                                             IniDatei))
        return Ergebnis::fehler(QStringLiteral("Die eigenen Gewichte konnten nicht in %1 gespeichert werden.").arg(IniDatei));
    GewichtGeaendert = false;
    return Ergebnis::ok();
}

void Zahlenauswahl::GewichtungsAnzeige_Klick(bool an)
{
    chkGewichtungsAnzeige = an;
    bool blockiert = false;
    for (int n = 1; n <= 70; ++n)
        blockiert = blockiert || kugel(n) == Kugel::Blockiert;
    // The groups rest in the work file while the balls show weights; they are saved before
    // the board is released, so that they come back when the weights are hidden again.
    if (an) {
        for (int g = 0; g < 10; ++g)
            ruhendeGruppen[g] = txtGRP[g];
        gruppenRuhen = true;
        schreiben = Save_Gruppen(TempIniPfad());
    }
    if (blockiert)
        Reset_Auswahl();
    Build_Gewichtung();
    if (!an) {
        FreieZahlen = 70;
        for (int g = 0; g < 10; ++g)
            if (chkBlockeGruppe[g] != 0)
                BlockeGruppe_Klick(g, 0);
        if (gruppenRuhen)
            gruppenSetzen(ruhendeGruppen);
        else
            Load_Gruppen(TempIniPfad());
        gruppenRuhen = false;
    }
    gewichtsfelderSichtbar = optGewichtung == 3;
    panel3.clear();
}

bool Zahlenauswahl::waehlbar(int n) const
{
    return Zahlengewicht[n] > 0 && !gesperrt(n) && zeigtZahl(n);
}

ErgebnisMit<int> Zahlenauswahl::Zufall_Vorbereiten(int gewuenscht)
{
    // Every start of the choice begins with an empty list.
    const QString listeVorher = WahlzahlenText;
    const QString panel4Vorher = panel4;
    WahlzahlenText.clear();
    panel4.clear();
    if (chkGewichtungsAnzeige)
        GewichtungsAnzeige_Klick(false);
    if (GewichtGeaendert)
        schreiben = Save_Gewichtung();
    Build_Gewichtung();
    for (int g = 0; g < 10; ++g)
        Set_Gruppensperre(g, chkBlockeGruppe[g]);
    gewichtsfelderSichtbar = false;
    if (FreieZahlen == 0)
        return Ergebnis::fehler();

    for (int g = 0; g < 10; ++g) {
        if (chkBlockeGruppe[g] != 1)
            continue;
        Get_Gruppe(g);
        for (int n : GruppenZahlen(GruppenText[g]))
            Gruppensperre[n][g] = 1;
    }
    int frei = 0;
    for (int n = 1; n <= 70; ++n)
        frei += waehlbar(n);
    if (frei == 0) {
        // Nothing can be picked: say why, and leave the board, the list and the count as they were.
        WahlzahlenText = listeVorher;
        panel4 = panel4Vorher;
        // The draw counts are those of the last count or analysis; a history emptied since
        // holds no draw whatever they still say.
        QString grund;
        if (Gewichtssumme > 0)
            grund = QStringLiteral("Keine der freien Zahlen hat eine Gewichtung über 0.");
        else if (optGewichtung == 1 && (AnzahlZiehungen <= 0 || recordCount(KenoDatPfad(), ZiehungsSatz::Size) <= 0))
            grund = QStringLiteral("Es sind keine Ziehungen vorhanden, aus denen sich die Gewichtung ergibt: Jede Zahl hat die Gewichtung 0.");
        else
            grund = QStringLiteral("Alle Zahlen haben die Gewichtung 0.");
        return Ergebnis::fehler(grund + platform::CRLF
                                + QStringLiteral("Wählen Sie eine andere Gewichtung, damit Zahlen zufällig gewählt werden können."));
    }
    return std::min(std::max(0, gewuenscht), frei);
}

Ergebnis Zahlenauswahl::Zufall_Waehlen(int anzahl, const platform::Progress& progress)
{
    for (int n = 1; n <= 70; ++n)
        if (kugel(n) == Kugel::Gewaehlt)
            Toggle_Kugel(n);
    WahlzahlenText.clear();
    AuswahlZufall_Mischen();

    std::array<bool, 71> gezogen{};
    // Numbers that a try can still pick: only a number of weight above 0 that is free and not
    // yet picked. When none is left (fewer such numbers than wanted) the choice ends with what
    // it has, instead of repeating tries that cannot succeed.
    const auto nochWaehlbar = [&] {
        for (int n = 1; n <= 70; ++n)
            if (!gezogen[n] && waehlbar(n))
                return true;
        return false;
    };
    int o = 0;
    int gewaehlt = 0;
    bool abbruch = false;
    for (int i = 1; i <= anzahl && nochWaehlbar(); ++i) {
        for (;;) {
            const int64_t t = static_cast<int64_t>(AuswahlZufall() * double(Gewichtssumme)) + 1;
            const auto it = std::lower_bound(obereGrenze.begin() + 1, obereGrenze.end(), t);
            if (it != obereGrenze.end())
                o = static_cast<int>(it - obereGrenze.begin());
            const bool verworfen = o == 0 || gezogen[o] || !waehlbar(o);
            if (abbruch)
                return Ergebnis::abgebrochen();
            abbruch = !progress(i - 1, anzahl);
            if (!verworfen) {
                gezogen[o] = true;
                Klick(o);
                ++gewaehlt;
                break;
            }
        }
    }
    speichernAktiv = gewaehlt > 1 && gewaehlt < 11;
    return Ergebnis::ok();
}

} // namespace auswahl
