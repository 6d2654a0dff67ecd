#pragma once
// The number selection without its window: the board of 70 balls (free, chosen, blocked),
// the list text WahlzahlenText in its working form, rows, columns, invert, a past draw, the
// groups A to J, the weights and the weighted random choice, the hand-over of the chosen
// numbers (Set_Wahlzahlen, the restore, the store "TIPPS") and the save of one row.
//
// The window frmZahlenauswahl owns one Zahlenauswahl and shows what it holds; every user
// action is one call here. The list text is the program-wide WahlzahlenText.
#include "platform/ergebnis.h"
#include "core/modCheck.h"
#include "core/records.h"
#include "core/zahlenbrett.h"
#include "platform/progress.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace auswahl {

enum class Kugel : uint8_t { Frei, Gewaehlt, Blockiert };

// The sort button of the selection windows: "Mischen" shuffles WahlzahlenText, "Sortieren"
// sorts it ascending, and each use turns the caption to the other.
class Reihenfolge {
public:
    explicit Reihenfolge(bool mischen) : mischen_(mischen) {}
    QString beschriftung() const { return mischen_ ? QStringLiteral("Mischen") : QStringLiteral("Sortieren"); }
    void umordnen();

private:
    bool mischen_;
};

class Zahlenauswahl {
public:
    // The board's layout follows the federal state: numbers run down the columns for
    // "Berlin", "Saarland" and "Brandenburg", along the rows for every other state.
    explicit Zahlenauswahl(const QString& bundesland);
    ~Zahlenauswahl();
    Zahlenauswahl(const Zahlenauswahl&) = delete;
    Zahlenauswahl& operator=(const Zahlenauswahl&) = delete;

    // The board open in the selection window, or nullptr. Set_Wahlzahlen() reads it.
    static Zahlenauswahl* offen();
    void alsOffenMelden(bool offen);

    // ---- the board
    static constexpr int Reihen = brett::Reihen;
    static constexpr int Spalten = brett::Spalten;
    brett::Anordnung anordnung() const { return anordnung_; }
    bool spaltenLayout() const { return anordnung_ == brett::Anordnung::Spaltenweise; }
    int zahlInZelle(int reihe, int spalte) const { return brett::zahlIn(reihe, spalte, anordnung_); }   // 1..70
    int reiheVon(int n) const { return brett::reiheVon(n, anordnung_); }
    int spalteVon(int n) const { return brett::spalteVon(n, anordnung_); }
    Kugel kugel(int n) const { return kugel_[n]; }
    // -1 when the label shows the number, else the group 0..9 whose letter it shows.
    int buchstabe(int n) const { return buchstabe_[n]; }
    bool zeigtZahl(int n) const { return buchstabe_[n] < 0; }
    // The label's text: the group letter, the weight while weights are shown, or the number.
    QString beschriftung(int n) const;
    int anzahlGewaehlt() const;
    int anzahlBlockiert() const;                     // labels that show a letter
    std::vector<int> gewaehlteZahlen() const;        // ascending

    // The numbers a row box and a column box stand for.
    std::vector<int> reihe(int r) const;
    std::vector<int> spalte(int c) const;

    // ---- window state the commands change
    int FreieZahlen = 70;
    Reihenfolge reihenfolge{false};                  // the sort button, "Sortieren" first
    std::array<int, Reihen> chkReihe{};
    std::array<int, Spalten> chkSpalte{};
    bool speichernSichtbar = false;                  // "Diese Zahlen als Tippreihe speichern"
    bool speichernAktiv = false;
    // Status-bar panels 2 (blocked count or rows), 3 (chosen count) and 4 (list text).
    QString panel2, panel3, panel4;

    // ---- board operations
    void Toggle_Kugel(int n);                        // with the list update
    void Show_Auswahlstatus();                       // status refresh
    void Show_Blockiertstatus();
    void Klick(int n);                               // click on a ball: toggle, then refresh
    void Reihe_Klick(int r, int wert);               // the row box took the value wert
    void Spalte_Klick(int c, int wert);
    void Invers();
    // Loads a draw (numbers in drawing order): the ticked groups are released first.
    void Load_Ziehung(const ZiehungsSatz& ziehung);
    void Reset_Auswahl();                            // "Löschen"
    void Text1_KeyUp(double wert);                   // the count box changed
    void alleFrei();                                 // every ball free with its number

    // ---- groups A..J
    std::array<QString, 10> txtGRP;                  // the group boxes' texts
    std::array<int, 10> chkBlockeGruppe{};           // 0 unticked, 1 ticked
    std::array<QString, 10> GruppenText;
    std::array<std::array<uint8_t, 10>, 71> Gruppensperre{};
    bool gesperrt(int n) const;                      // any of its ten marks set

    // Key "A".."J": the chosen numbers form group g, which is then blocked.
    void Gruppentaste(int g);
    void Assign_Gruppe(int g);
    void BlockeGruppe_Klick(int g, int wert);        // the box took the value wert
    void Set_Gruppensperre(int g, int wert);
    void Get_Gruppe(int g);
    // A new text in group box g (typed or written by the program).
    void GRP_Change(int g, const QString& text);
    // The box lost the focus: its text normalised, numbers kept once over all groups.
    // Returns how many tokens were dropped (each beeps).
    int GRP_LostFocus(int g);
    // [Gruppenspiel] Gruppe0..Gruppe9 in file; edited user weights are stored as well.
    // Fehler with the German reason when something could not be written.
    Ergebnis Save_Gruppen(const QString& file);
    // Each group gets exactly its stored numbers and is blocked; chosen balls stay chosen.
    void Load_Gruppen(const QString& file);
    void gruppenSetzen(const std::array<QString, 10>& werte);   // as Load_Gruppen, from memory
    // The settings writes of the last command: Fehler with the German reason when one failed;
    // the window shows it and sets it back to Ok. What the board holds stays as it was.
    Ergebnis schreiben;
    std::array<QString, 10> ruhendeGruppen;          // the groups while the weights are shown
    bool gruppenRuhen = false;                       // ruhendeGruppen holds them

    // ---- weights and the random choice
    std::array<int32_t, 71> Zahlengewicht{};
    int64_t Gewichtssumme = 0;
    std::array<int64_t, 71> untereGrenze{};
    std::array<int64_t, 71> obereGrenze{};
    bool GewichtGeaendert = false;
    std::array<QString, 71> txtGewicht;              // weight boxes 1..70
    int optGewichtung = 0;
    bool chkGewichtungsAnzeige = false;
    bool gewichtsfelderSichtbar = false;

    void optGewichtung_Klick(int index);             // a weight source was chosen
    void Build_Gewichtung();
    Ergebnis Save_Gewichtung();   // Fehler with the German reason when not written
    // "Gewichtung anzeigen" took the value an; groups rest in Temp.ini meanwhile.
    // They are kept in memory as well, so that a work file that cannot be written loses none.
    void GewichtungsAnzeige_Klick(bool an);
    // "Zahlen zufällig wählen" in two steps, so that the window can tell the player between
    // them. Zufall_Vorbereiten hides the weights, builds them and marks the blocked groups.
    // Its value is the count to pick: gewuenscht, or all the numbers that can be picked when
    // they are fewer (the window says so and the count box shows it). Fehler when nothing can
    // be picked: grund says why when no free number has a weight above 0 (the board, the list
    // and the count stay as they were); grund is empty when no number is free at all.
    ErgebnisMit<int> Zufall_Vorbereiten(int gewuenscht);
    // Picks anzahl numbers (the value of Zufall_Vorbereiten) after the chosen ones were freed;
    // when fewer numbers can be picked (free, weight above 0), it ends with all of them.
    // progress(picked, anzahl) is called on every attempt; false (cancel) ends the choice
    // before the next attempt, Abgebrochen, with the numbers picked so far.
    Ergebnis Zufall_Waehlen(int anzahl, const platform::Progress& progress = {});

    // "Zahlen vorschlagen": weights hidden, a new proposal run (Make_GaussVorhersage), then
    // the numbers of the result file's lines with a positive difference are toggled on top of
    // the board. A Fehler when the work files could not be written.
    Ergebnis Zahlen_Vorschlagen(int32_t anzahlZiehungen, const platform::Progress& progress = {});
    void Vorschlag_Anwenden(const QString& ergebnisDatei);

    // ---- hand-over
    // Flags, list, text name the same numbers: the text's tokens whose ball is lit, in text
    // order, then lit balls the text lacks, ascending. The text is left in handed-over form.
    void Set_Wahlzahlen();
    // Lights the remembered list (or, when the text is empty, the flagged numbers).
    void Restore_Auswahl();

    // ---- one row of the open tip list: "Diese Zahlen als Tippreihe speichern"
    // The save in two steps, so that the window can ask in between. Tippreihe_Pruefen looks
    // at the chosen numbers and the open list and sets the tip flags to the row. Fehler when
    // the row cannot be saved: the value's hindernis names the obstacle, grund the German
    // message (none for more than 10 numbers). Ok: for 7 to 10 numbers, zuletzt is the newest
    // past draw that holds all of them but one (7, 8) or two (9, 10); abstand 0 when there is
    // none. The window then asks whether to keep the combination; if not, Tippreihe_Verwerfen.
    struct Tippreihenpruefung {
        enum Hindernis { Keins, ZuWenigeZahlen, ZuVieleZahlen, KeineTippliste };
        Hindernis hindernis = Keins;
        LetzterTreffer zuletzt;
    };
    ErgebnisMit<Tippreihenpruefung> Tippreihe_Pruefen();
    // The player did not keep the combination: every ball free, the list empty.
    void Tippreihe_Verwerfen();
    // Appends the chosen numbers as a row to the open list; plus5Nr gives its slip number.
    // Fehler with the German reason when the list could not take it.
    Ergebnis Tippreihe_Speichern(const std::function<QString(qint64)>& plus5Nr);

private:
    void kastenKlick(const std::vector<int>& mitglieder, int wert);
    bool waehlbar(int n) const;                      // the random choice may pick n
    void blockieren(int n, int g);
    void freigeben(int n);

    brett::Anordnung anordnung_ = brett::Anordnung::Zeilenweise;
    std::array<Kugel, 71> kugel_{};
    std::array<int8_t, 71> buchstabe_{};
};

// The numbers of a group text (blank-separated, any form), in text order, values 1..70.
std::vector<int> GruppenZahlen(const QString& text);
// The group text forms: assigned (key) and normalised (after the box lost the focus).
QString GruppeZugewiesen(const std::vector<int>& zahlen);
QString GruppeNormalisiert(const std::vector<int>& zahlen);

// Program-wide hand-over: uses the open board, or, while no selection window is open, a
// board rebuilt from WahlzahlenText (or WahlFlags) as the restore does. No window is loaded.
void Set_Wahlzahlen();

// "Weiter": Set_Wahlzahlen, gives the mailbox text (trimmed list) and stores the list under
// [TIPPS] key TippDatei when a tip list is open. When that write fails: Fehler with the
// German message, and the list is handed on all the same (in wert).
ErgebnisMit<QString> Wahlzahlen_Uebergeben();

// The group work file of the selection: program folder + "/Temp.ini".
QString TempIniPfad();
void TempIni_Loeschen();

// The dates of all draws of KENO.dat, oldest first.
QStringList Ziehungsdaten();
// The record of KENO.dat whose date equals text exactly (the first such), or 0.
qint64 Ziehung_Suchen(const QStringList& daten, const QString& text);

// Weights of the source "nach Ausbleibern" from KENOsort.dat (newest draw first).
std::array<int32_t, 71> GewichteNachAusbleibern(const QString& kenoSortDat);

} // namespace auswahl
