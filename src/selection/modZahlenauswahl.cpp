/*
 * Keeps the state of the number board: which of the 70 balls are free, chosen or blocked by one of
 * ten groups, and in what order they were chosen. Clicks change kugel_ and WahlzahlenText
 * together, and Show_Auswahlstatus then derives counts, panels and the save state from them.
 * Groups start as text in txtGRP, from which BlockeGruppe_Klick or GRP_Change sets letters and
 * bars. Set_Wahlzahlen finally writes the selection to the global Wahlzahlen and WahlFlags, while
 * the Tippreihe methods check a single row and append it to the tip list.
 */
#include "selection/modZahlenauswahl.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modCheck.h"
#include "core/modGrid.h"
#include "core/modSubroutinen.h"
#include "core/modTippText.h"
#include "core/modZiehungen.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/profile.h"
#include "selection/modKenoType.h"

#include <QFile>
#include <cmath>

namespace auswahl {

namespace {

using platform::CRLF;
// Points to the board that reported itself as open, without owning it. The destructor resets it,
// so it does not outlive its board.
Zahlenauswahl* g_offen = nullptr;

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// The blank on each side makes a search hit a whole number and gives the text its separators.
QString token(int n) { return QLatin1Char(' ') + zweistellig(n) + QLatin1Char(' '); }

// Returns 0 for anything that is no board number, which callers use as false. Rounding comes
// before the range test: 70.4 gives 70, but 70.6 gives 71 and thus 0.
int wertVon(const QString& text)
{
    const double v = std::round(Val(text));
    return v >= 1 && v <= 70 ? static_cast<int>(v) : 0;
}

QString anzahlText(int n) { return n > 0 ? QString::number(n) : QString(); }

} // namespace

// ---- group text forms

void Reihenfolge::umordnen()
{
    // Alternates: one call shuffles the text, the next sorts it, with mischen_ remembering whose
    // turn it is.
    WahlzahlenText = mischen_ ? Tipp_mischen(WahlzahlenText) : Tipp_sortieren(WahlzahlenText);
    mischen_ = !mischen_;
}

std::vector<int> GruppenZahlen(const QString& text)
{
    // Order and duplicates of the text are kept; callers that need distinct numbers filter them
    // themselves.
    std::vector<int> out;
    for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const int n = wertVon(t))
            out.push_back(n);
    return out;
}

QString GruppeZugewiesen(const std::vector<int>& zahlen)
{
    // {5, 12} gives " 5 12" here and " 5 12 " from GruppeNormalisiert. The closing blank is what
    // makes GRP_Change act on a text, so the two forms are not interchangeable.
    QString s;
    for (int n : zahlen)
        s += QStringLiteral("%1 ").arg(n, 2);
    if (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString GruppeNormalisiert(const std::vector<int>& zahlen)
{
    QString s;
    for (int n : zahlen)
        s += n > 9 ? QString::number(n) + QLatin1Char(' ') : QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
    return s;
}

// ---- the board

Zahlenauswahl::Zahlenauswahl(const QString& bundesland)
{
    anordnung_ = brett::anordnungFuer(bundesland);
    kugel_.fill(Kugel::Frei);
    buchstabe_.fill(-1);
    // Text and number of each weight must start out equal; slot 0 stays 0 because numbers run from
    // 1.
    for (int n = 1; n <= 70; ++n)
        txtGewicht[n] = QStringLiteral("10");
    Zahlengewicht.fill(0);
    for (int n = 1; n <= 70; ++n)
        Zahlengewicht[n] = 10;
    Build_Gewichtung();
}

Zahlenauswahl::~Zahlenauswahl()
{
    if (g_offen == this)
        g_offen = nullptr;
}

Zahlenauswahl* Zahlenauswahl::offen() { return g_offen; }

void Zahlenauswahl::alsOffenMelden(bool offen)
{
    if (offen)
        g_offen = this;
    else if (g_offen == this)
        g_offen = nullptr;
}

QString Zahlenauswahl::beschriftung(int n) const
{
    // The group letter takes precedence over the weight, and the weight over the number. Group 0
    // shows as A, group 9 as J.
    if (buchstabe_[n] >= 0)
        return QString(QLatin1Char(char('A' + buchstabe_[n])));
    if (chkGewichtungsAnzeige)
        return QString::number(Zahlengewicht[n]);
    return QString::number(n);
}

int Zahlenauswahl::anzahlGewaehlt() const
{
    int k = 0;
    for (int n = 1; n <= 70; ++n)
        k += kugel_[n] == Kugel::Gewaehlt;
    return k;
}

int Zahlenauswahl::anzahlBlockiert() const
{
    int b = 0;
    for (int n = 1; n <= 70; ++n)
        b += buchstabe_[n] >= 0;
    return b;
}

std::vector<int> Zahlenauswahl::gewaehlteZahlen() const
{
    std::vector<int> out;
    for (int n = 1; n <= 70; ++n)
        if (kugel_[n] == Kugel::Gewaehlt)
            out.push_back(n);
    return out;
}

// A row and a column box stand for the numbers beside them on the board, in every layout.
std::vector<int> Zahlenauswahl::reihe(int r) const
{
    std::vector<int> out;
    for (int c = 0; c < Spalten; ++c)
        out.push_back(zahlInZelle(r, c));
    return out;
}

std::vector<int> Zahlenauswahl::spalte(int c) const
{
    std::vector<int> out;
    for (int r = 0; r < Reihen; ++r)
        out.push_back(zahlInZelle(r, c));
    return out;
}

void Zahlenauswahl::Toggle_Kugel(int n)
{
    if (n < 1 || n > 70)
        return;
    kugel_[n] = kugel_[n] == Kugel::Gewaehlt ? Kugel::Frei : Kugel::Gewaehlt;
    // Neighbouring tokens can share one blank once Show_Auswahlstatus has merged double ones.
    // Replacing by a blank instead of nothing keeps the rest separated: removing 05 from " 05 12 "
    // leaves " 12 ".
    const QString t = token(n);
    if (kugel_[n] == Kugel::Gewaehlt)
        WahlzahlenText += t;
    else
        WahlzahlenText.replace(t, QStringLiteral(" "));
    // Blocked numbers never stand in the list.
    for (int i = 1; i <= 70; ++i)
        if (buchstabe_[i] >= 0)
            WahlzahlenText.replace(token(i), QStringLiteral(" "));
    panel4 = WahlzahlenText;
}

void Zahlenauswahl::Show_Auswahlstatus()
{
    const int k = anzahlGewaehlt();
    // A row can be saved with 2 to 10 chosen numbers, the same limits Tippreihe_Pruefen applies.
    speichernSichtbar = speichernAktiv = k >= 2 && k <= 10;
    WahlzahlenText.replace(QStringLiteral("  "), QStringLiteral(" "));
    panel3 = anzahlText(k);
    panel4 = WahlzahlenText;
    Show_Blockiertstatus();
}

void Zahlenauswahl::Show_Blockiertstatus()
{
    const int b = anzahlBlockiert();
    // FreieZahlen is derived anew from the letters, which overrides what the group methods
    // subtracted before.
    FreieZahlen = 70 - b;
    panel2 = anzahlText(b);
}

void Zahlenauswahl::Klick(int n)
{
    Toggle_Kugel(n);
    Show_Auswahlstatus();
}

// A ticked box toggles the members that show their number, an unticked one every member.
void Zahlenauswahl::kastenKlick(const std::vector<int>& mitglieder, int wert)
{
    // Values other than 0 and 1 do nothing. Klick toggles, so a member that is already chosen
    // becomes free instead of staying chosen.
    if (wert != 0 && wert != 1)
        return;
    for (int n : mitglieder)
        if (wert == 0 || zeigtZahl(n))
            Klick(n);
}

void Zahlenauswahl::Reihe_Klick(int r, int wert)
{
    if (r < 0 || r >= Reihen)
        return;
    chkReihe[r] = wert;
    kastenKlick(reihe(r), wert);
}

void Zahlenauswahl::Spalte_Klick(int c, int wert)
{
    if (c < 0 || c >= Spalten)
        return;
    chkSpalte[c] = wert;
    kastenKlick(spalte(c), wert);
}

void Zahlenauswahl::Invers()
{
    // Toggles without updating the status each time; one update after the loop covers all 70
    // changes.
    for (int n = 1; n <= 70; ++n)
        Toggle_Kugel(n);
    Show_Auswahlstatus();
}

void Zahlenauswahl::Load_Ziehung(const ZiehungsSatz& ziehung)
{
    // Groups are released first, because releasing sets their balls to Frei and would undo drawn
    // numbers marked earlier. Balls chosen before stay chosen.
    for (int g = 0; g < 10; ++g)
        if (chkBlockeGruppe[g] == 1)
            BlockeGruppe_Klick(g, 0);
    for (uint8_t z : ziehung.z) {
        if (z < 1 || z > 70)
            continue;
        // Set rather than toggled, so a drawn number that was already chosen stays so. Its token
        // moves to the end without appearing twice: drawing 5 turns " 05 12 " into " 12 05 ".
        kugel_[z] = Kugel::Gewaehlt;
        const QString t = token(z);
        WahlzahlenText.replace(t, QStringLiteral(" "));
        while (WahlzahlenText.endsWith(QLatin1Char(' ')))
            WahlzahlenText.chop(1);
        WahlzahlenText += t;
    }
    Show_Auswahlstatus();
}

void Zahlenauswahl::alleFrei()
{
    kugel_.fill(Kugel::Frei);
    buchstabe_.fill(-1);
}

void Zahlenauswahl::Reset_Auswahl()
{
    for (int g = 0; g < 10; ++g) {
        // The release reads the group's numbers from txtGRP, so it has to happen before the text
        // is cleared.
        if (chkBlockeGruppe[g] != 0)
            BlockeGruppe_Klick(g, 0);
        txtGRP[g].clear();
        GruppenText[g].clear();
    }
    // The groups are gone: no number stays barred from the random choice.
    for (auto& z : Gruppensperre)
        z.fill(0);
    alleFrei();
    FreieZahlen = 70;
    chkReihe.fill(0);
    chkSpalte.fill(0);
    WahlzahlenText.clear();
    panel4.clear();
    Show_Auswahlstatus();
}

void Zahlenauswahl::Text1_KeyUp(double wert)
{
    // A typed count from above 1 to below 11 makes saving visible but not active; the next
    // Show_Auswahlstatus sets both again from the balls.
    speichernSichtbar = wert > 1 && wert < 11;
    speichernAktiv = false;
}

// ---- groups

bool Zahlenauswahl::gesperrt(int n) const
{
    // One group barring the number is enough, since each group has its own entry.
    for (uint8_t v : Gruppensperre[n])
        if (v == 1)
            return true;
    return false;
}

void Zahlenauswahl::blockieren(int n, int g)
{
    buchstabe_[n] = static_cast<int8_t>(g);
    kugel_[n] = Kugel::Blockiert;
}

void Zahlenauswahl::freigeben(int n)
{
    buchstabe_[n] = -1;
    kugel_[n] = Kugel::Frei;
}

void Zahlenauswahl::Assign_Gruppe(int g)
{
    const std::vector<int> zahlen = gewaehlteZahlen();
    // An interim value that cannot fall below 0; Set_Gruppensperre counts again as soon as the
    // group is blocked.
    FreieZahlen = std::max(0, FreieZahlen - static_cast<int>(zahlen.size()));
    txtGRP[g] = GruppeZugewiesen(zahlen);
}

void Zahlenauswahl::Gruppentaste(int g)
{
    if (g < 0 || g > 9)
        return;
    // Assigning comes first, since BlockeGruppe_Klick takes the numbers from txtGRP. The chosen
    // balls turn into blocked ones, hence the emptied panels.
    Assign_Gruppe(g);
    BlockeGruppe_Klick(g, 1);
    panel3.clear();
    panel4.clear();
}

void Zahlenauswahl::Set_Gruppensperre(int g, int wert)
{
    for (int n : GruppenZahlen(txtGRP[g]))
        Gruppensperre[n][g] = static_cast<uint8_t>(wert);
    // Numbers are counted once even when several ticked groups hold them: "5 12" and "12 30" leave
    // 67 free and show 3 in panel2. The tick of group g must be set before the call for it to be
    // counted.
    bool belegt[71] = {};
    int frei = 70;
    for (int i = 0; i < 10; ++i) {
        if (chkBlockeGruppe[i] != 1)
            continue;
        for (int n : GruppenZahlen(txtGRP[i]))
            if (!belegt[n]) {
                belegt[n] = true;
                --frei;
            }
    }
    FreieZahlen = frei;
    panel2 = frei < 70 ? QString::number(70 - frei) : QString();
}

void Zahlenauswahl::Get_Gruppe(int g)
{
    // Trims the texts of all ten groups but renews GruppenText for group g alone. The closing
    // blank of a normalised text is lost here.
    for (QString& t : txtGRP)
        t = t.trimmed();
    GruppenText[g] = txtGRP[g];
    GruppenText[g].replace(QStringLiteral("  "), QStringLiteral(" "));
}

void Zahlenauswahl::BlockeGruppe_Klick(int g, int wert)
{
    if (g < 0 || g > 9)
        return;
    // The order matters: Set_Gruppensperre counts by the ticks, and the loops below read the
    // GruppenText that Get_Gruppe has just renewed.
    chkBlockeGruppe[g] = wert;
    Set_Gruppensperre(g, wert);
    Get_Gruppe(g);
    if (wert == 1) {
        for (int n : GruppenZahlen(GruppenText[g]))
            blockieren(n, g);
    } else if (wert == 0) {
        for (int n : GruppenZahlen(GruppenText[g]))
            if (buchstabe_[n] == g || kugel_[n] == Kugel::Blockiert)
                freigeben(n);
    }
}

void Zahlenauswahl::GRP_Change(int g, const QString& text)
{
    if (g < 0 || g > 9)
        return;
    txtGRP[g] = text;
    // Only a text in the normalised form (ending with a blank) is acted upon.
    if (!text.endsWith(QLatin1Char(' ')))
        return;
    // All numbers of the group are released before the text is read, so one deleted from the text
    // loses its letter and its bar.
    for (int n = 1; n <= 70; ++n)
        if (buchstabe_[n] == g) {
            freigeben(n);
            Gruppensperre[n][g] = 0;
        }
    for (const QString& t : text.split(QLatin1Char(' ')))
        if (const int n = wertVon(t)) {
            // A number that carries another group's letter takes this one's.
            blockieren(n, g);
            Gruppensperre[n][g] = 1;
        }
    Show_Blockiertstatus();
}

int Zahlenauswahl::GRP_LostFocus(int g)
{
    if (g < 0 || g > 9)
        return 0;
    int verworfen = 0;
    std::vector<int> behalten;
    for (const QString& t : txtGRP[g].split(QLatin1Char(' '))) {
        const double v = Val(t);
        // Tested before rounding, so 70.4 is discarded here although wertVon would accept it as
        // 70.
        if (v < 1 || v > 70)
            ++verworfen;
        else
            behalten.push_back(static_cast<int>(std::round(v)));
    }
    GRP_Change(g, GruppeNormalisiert(behalten));

    bool vergeben[71] = {};
    int verschieden = 0;
    for (int i = 0; i < 10; ++i) {
        if (txtGRP[i].trimmed().isEmpty())
            continue;
        std::vector<int> eigene;
        // The group with the lower index keeps a shared number: with "5 12" in group 0 and "12 30"
        // in group 1, group 1 is left with 30.
        for (int n : GruppenZahlen(txtGRP[i]))
            if (!vergeben[n]) {
                vergeben[n] = true;
                ++verschieden;
                eigene.push_back(n);
            }
        GRP_Change(i, GruppeNormalisiert(eigene));
    }
    // Set last, because GRP_Change can overwrite FreieZahlen during the loop.
    FreieZahlen = 70 - verschieden;
    return verworfen;
}

Ergebnis Zahlenauswahl::Save_Gruppen(const QString& file)
{
    bool ok = true;
    for (int g = 0; g < 10; ++g)
        ok = platform::WritePrivateProfileString(QStringLiteral("Gruppenspiel"), QStringLiteral("Gruppe") + QString::number(g),
                                                 txtGRP[g], file)
             && ok;
    QString grund = ok ? QString() : QStringLiteral("Die Zahlengruppen konnten nicht in %1 gespeichert werden.").arg(file);
    // Changed weights are saved even when the groups failed; the message then carries both
    // reasons.
    if (GewichtGeaendert)
        if (const Ergebnis g = Save_Gewichtung(); !g)
            grund = grund.isEmpty() ? g.grund : grund + QStringLiteral("\r\n") + g.grund;
    return grund.isEmpty() ? Ergebnis::ok() : Ergebnis::fehler(grund);
}

void Zahlenauswahl::Load_Gruppen(const QString& file)
{
    std::array<QString, 10> werte;
    for (int g = 0; g < 10; ++g)
        werte[g] = platform::GetPrivateProfileString(QStringLiteral("Gruppenspiel"), QStringLiteral("Gruppe") + QString::number(g),
                                                     QString(), file);
    gruppenSetzen(werte);
}

void Zahlenauswahl::gruppenSetzen(const std::array<QString, 10>& werte)
{
    for (int g = 0; g < 10; ++g) {
        txtGRP[g].clear();
        const QString wert = werte[g];
        GRP_Change(g, wert);
        if (wert.trimmed().isEmpty())
            continue;
        // The group gets exactly its stored numbers; balls chosen before stay chosen.
        bool drin[71] = {};
        // Collecting through flags sorts and removes duplicates: "12 5 5" becomes " 5 12". txtGRP
        // must hold that text before the group is blocked.
        for (int n : GruppenZahlen(wert))
            drin[n] = true;
        std::vector<int> zahlen;
        for (int n = 1; n <= 70; ++n)
            if (drin[n])
                zahlen.push_back(n);
        FreieZahlen = std::max(0, FreieZahlen - static_cast<int>(zahlen.size()));
        txtGRP[g] = GruppeZugewiesen(zahlen);
        BlockeGruppe_Klick(g, 1);
    }
}

// ---- hand-over

void Zahlenauswahl::Set_Wahlzahlen()
{
    std::vector<int> liste;
    bool drin[71] = {};
    for (const QString& t : WahlzahlenText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int n = wertVon(t);
        // A token counts if its ball is still chosen, which drops leftovers and repetitions from
        // the text. With 5, 12 and 30 chosen, "12 05 12" gives 12, 5 and then 30, which the next
        // loop adds because the text lacks it.
        if (n && kugel_[n] == Kugel::Gewaehlt && !drin[n]) {
            drin[n] = true;
            liste.push_back(n);
        }
    }
    for (int n = 1; n <= 70; ++n)
        if (kugel_[n] == Kugel::Gewaehlt && !drin[n])
            liste.push_back(n);

    // The leading 0 lets the first chosen number stand at index 1, as SystemZeilenBilden expects
    // for placeholder 1. WahlFlags uses its slot 0 for the count instead.
    Wahlzahlen.assign(1, 0);
    WahlFlags.fill(0);
    QStringList text;
    for (int n : liste) {
        Wahlzahlen.push_back(n);
        WahlFlags[n] = 1;
        text << zweistellig(n);
    }
    WahlFlags[0] = static_cast<uint8_t>(liste.size());
    WahlzahlenText = text.join(QLatin1Char(' '));
    panel4 = WahlzahlenText;
}

void Zahlenauswahl::Restore_Auswahl()
{
    // Without a text the flags serve as the source, and the numbers come back in ascending order
    // rather than in the order chosen. Both ways toggle, so the balls have to be free beforehand.
    if (WahlzahlenText.trimmed().isEmpty()) {
        for (int n = 1; n <= 70; ++n)
            if (WahlFlags[n] == 1)
                Klick(n);
        return;
    }
    const QStringList tokens = WahlzahlenText.split(QLatin1Char(' '));
    // Emptied before the loop, since each Klick appends its token again.
    WahlzahlenText.clear();
    for (const QString& t : tokens)
        if (const int n = wertVon(t))
            Klick(n);
}

void Set_Wahlzahlen()
{
    if (Zahlenauswahl* b = Zahlenauswahl::offen()) {
        b->Set_Wahlzahlen();
        return;
    }
    // With no board open, a temporary one rebuilds the selection from the globals, so the same
    // checks and the same order apply.
    Zahlenauswahl brett(Bundesland);
    brett.Restore_Auswahl();
    brett.Set_Wahlzahlen();
}

ErgebnisMit<QString> Wahlzahlen_Uebergeben()
{
    Set_Wahlzahlen();
    // Written after Set_Wahlzahlen because that rebuilds WahlzahlenText. Without an open tip list
    // nothing is stored; if storing fails, the result still carries the numbers beside the Fehler.
    if (!TippDatei.trimmed().isEmpty()
        && !platform::WritePrivateProfileString(QStringLiteral("TIPPS"), TippDatei, WahlzahlenText, IniDatei))
        return {Ergebnis::fehler(QStringLiteral("Die gewählten Zahlen der Tippliste %1 konnten nicht in der Datei %2 "
                                                "gespeichert werden.\r\nSie gelten nur, solange das Programm läuft.")
                                     .arg(TippDatei, IniDatei)),
                WahlzahlenText.trimmed()};
    return WahlzahlenText.trimmed();
}

QString TempIniPfad() { return platform::inProgramFolder(QStringLiteral("Temp.ini")); }

void TempIni_Loeschen()
{
    const QString p = TempIniPfad();
    if (QFile::exists(p))
        QFile::remove(p);
}

// ---- past draws

QStringList Ziehungsdaten()
{
    QStringList daten;
    for (const ZiehungsSatz& z : readAllZiehungen(KenoDatPfad()))
        daten << z.datumText();
    return daten;
}

qint64 Ziehung_Suchen(const QStringList& daten, const QString& text)
{
    const qsizetype p = daten.indexOf(text, 0);
    // Positions count from 1, which leaves 0 free for "not found".
    return p < 0 ? 0 : p + 1;
}

// ---- one row of the open tip list

ErgebnisMit<Zahlenauswahl::Tippreihenpruefung> Zahlenauswahl::Tippreihe_Pruefen()
{
    Tippreihenpruefung p;
    const int k = anzahlGewaehlt();
    if (k < 2) {
        p.hindernis = Tippreihenpruefung::ZuWenigeZahlen;
        return {Ergebnis::fehler(QStringLiteral("Es müssen mindestens 2 Zahlen gewählt(rot) sein.")), p};
    }
    // This Fehler has no text; hindernis tells the caller the reason.
    if (k > 10) {
        p.hindernis = Tippreihenpruefung::ZuVieleZahlen;
        return {Ergebnis::fehler(), p};
    }
    if (TippDatei.trimmed().isEmpty()) {
        p.hindernis = Tippreihenpruefung::KeineTippliste;
        return {Ergebnis::fehler(KeineTippdateiText()), p};
    }
    // Check_LetzterTreffer works on the mask made from these flags, so leftovers of an earlier row
    // must go first.
    TippFlags.fill(0);
    for (int n : gewaehlteZahlen())
        TippFlags[n] = 1;
    if (k >= 7) {
        // The threshold is 6 for 7 numbers, 7 for 8 and for 9, and 8 for 10. Shorter rows are not
        // looked up.
        const int schwelle = k <= 8 ? k - 1 : k - 2;
        p.zuletzt = Check_LetzterTreffer(MaskeAusFlags(TippFlags), k, schwelle, 0);
    }
    return p;
}

void Zahlenauswahl::Tippreihe_Verwerfen()
{
    // Letters vanish along with the chosen balls, but the group texts and ticks stay;
    // Reset_Auswahl clears those too.
    alleFrei();
    FreieZahlen = 70;
    WahlzahlenText.clear();
    Show_Auswahlstatus();
}

Ergebnis Zahlenauswahl::Tippreihe_Speichern(const std::function<QString(qint64)>& plus5Nr)
{
    const std::vector<int> zahlen = gewaehlteZahlen();
    grid::TippListe liste;
    const Ergebnis offen = liste.oeffnen(TippDatei);
    // Taken before appending, so it is the place the new row will have; plus5Nr receives it to
    // form the number of the slip.
    const qint64 zeile = liste.anzahl() + 1;
    TippSatz rec;
    for (size_t i = 0; i < zahlen.size() && i < rec.z.size(); ++i)
        rec.z[i] = static_cast<uint8_t>(zahlen[i]);
    rec.setScheinNr(plus5Nr ? plus5Nr(zeile) : QStringLiteral("00000"));
    rec.einsatz = 100;
    // A failed opening is passed on as the result, so both failures share the message below.
    const Ergebnis angehaengt = offen ? liste.anhaengen(rec).status() : offen;
    if (!angehaengt)
        return Ergebnis::fehler(QStringLiteral("Die Tippreihe konnte nicht in die Tippliste ") + TippDatei
                                + QStringLiteral(" gespeichert werden:") + CRLF + angehaengt.grund);
    // Saving is switched off after success so that the same row is not appended twice; after a
    // failure it stays as it was and can be tried again.
    speichernAktiv = false;
    panel2 = FormatDeutsch(zeile, kFormatLeerBeiNull) + QStringLiteral(" Reihen");
    return Ergebnis::ok();
}

} // namespace auswahl
