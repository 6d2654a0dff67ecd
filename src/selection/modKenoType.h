#pragma once
// The engine of the KENO-type window: full-system sizes, the choice of generator per type,
// locking of a type's options, the four filters and the three generators that append tips of one KENO type to the open tip list.
//
// The generators are plain functions of their order (list path, chosen numbers, type, count,
// options, filters, past draws) and a progress report that also carries the cancel; they may
// run on a worker thread. Every record they write holds the tip's numbers in z1 onward, 0 in
// the other number fields, "00000" as slip number and 100 as stake.
#include "platform/ergebnis.h"
#include "core/modCheck.h"
#include "platform/progress.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace auswahl {

// ---- full-system sizes

// C(N, k) for type k = Index + 2 (Index 0..8), formed from the closed products in 32-bit
// pieces as doubles; 0 when N < k.
double Calc_MaxTipps(int Index, int N);
// Characters the count box of a type accepts: the digits of its maximum, at most 9.
int MaxEingabeLaenge(double maxTipps);

// ---- the run's choice of generator per type

enum class Generatorwahl { Keiner, Vollsystem, Gleichverteilt, Zufall };

struct TypWahl {
    Generatorwahl generator = Generatorwahl::Keiner;
    int pruefzahl = 0;          // for the even-use generator; 0 = no past-draw test
    bool sperren = false;       // lock the type's options first (full system)
};

// The row of the run's table for one type: anzahl = the count box's value, maxTipps its full
// system, W and S the values (0, 1, 2) of "verwerfen wenn bereits gezogen" and
// "Tippsummenbereich anwenden", pruefzahl the check value of the type.
TypWahl GeneratorWaehlen(qint64 anzahl, double maxTipps, int W, int S, int pruefzahl);

// ---- the three option boxes of a type: lock and release

struct Optionsbox {
    int wert = 0;               // 0 off, 1 on, 2 grey
    int tag = 0;                // the value kept while locked
    bool aktiv = true;          // enabled
    bool operator==(const Optionsbox&) const = default;
};

// Locks the boxes that are enabled (value kept in the tag, grey, disabled); a box that is
// locked or disabled already keeps what it has.
void Optionen_Sperren(std::span<Optionsbox, 3> boxen);
// Releases the locked boxes (grey and disabled): the value comes back from the tag, the tag
// becomes 0, the box is enabled. Other boxes stay as they are.
void Optionen_Freigeben(std::span<Optionsbox, 3> boxen);

// ---- filters

struct Filtereinstellungen {
    bool endziffernBereiche = false;            // frame "Endziffernbereiche" ticked
    std::array<double, 10> ezMin{}, ezMax{};
    bool dekadenBereiche = false;               // frame "Dekadenbereiche" ticked
    std::array<double, 7> dekMin{}, dekMax{};
    bool endziffernAnzahl = false;              // frame "Endziffern-Anzahl" ticked
    double ezAnzMin = 1, ezAnzMax = 10;
    bool dekadenAnzahl = false;                 // frame "Dekaden-Anzahl" ticked
    double dekAnzMin = 1, dekAnzMax = 7;
};

// The filters on a candidate text (numbers separated by blanks, a trailing blank allowed;
// pieces that are no number 1..70 are passed over): 0 = passes, -1 = rejected.
int16_t Filter_Endziffernbereiche(const Filtereinstellungen& f, const QString& kandidat);
int16_t Filter_Dekadenbereiche(const Filtereinstellungen& f, const QString& kandidat);
int16_t Filter_EndziffernAnzahl(const Filtereinstellungen& f, const QString& kandidat);
int16_t Filter_DekadenAnzahl(const Filtereinstellungen& f, const QString& kandidat);

// The four filters at once on the numbers of a tip, as the generators apply them.
class Filterpruefung {
public:
    explicit Filterpruefung(const Filtereinstellungen& f);
    bool besteht(const uint8_t* zahlen, int k) const;
    bool aktiv() const { return aktiv_; }

private:
    bool aktiv_ = false;
    bool ez_ = false, dek_ = false, ezAnz_ = false, dekAnz_ = false;
    std::array<uint16_t, 10> ezErlaubt_{};   // bit c: c numbers with that final digit pass
    std::array<uint16_t, 7> dekErlaubt_{};
    uint16_t ezAnzErlaubt_ = 0, dekAnzErlaubt_ = 0;
};

// ---- the generators

struct GeneratorAuftrag {
    QString tippDatei;                  // TippDatei
    std::vector<int> wahlzahlen;        // the chosen numbers at positions 1..N; [0] unused
    int kenoTyp = 0;
    qint64 anzahl = 0;                  // tips wanted (random generators)
    int pruefzahl = 0;                  // even-use generator: 0 = no past-draw test
    bool tippsumme = false;             // apply the tip-sum range
    int tsVon = 0, tsBis = 0;
    Filtereinstellungen filter;
    Generatorwahl generator = Generatorwahl::Keiner;
    std::shared_ptr<const Ziehungshistorie> historie;   // nullptr: KENO.dat when needed
    // A generator that accepts no tip for at least this long, after several times C(N, k)
    // attempts, stops and says why.
    int stillstandMs = 3000;
};

// What a generator reports, and the status text of it (MeldungsText).
struct GeneratorMeldung {
    enum Art { Erstellt, ErstelleNr, Status, Fertig, Abgebrochen };
    Art art = Status;
    int kenoTyp = 0;
    qint64 wert = 0;                    // rows accepted / tip number / rows of the list
    qint64 maximum = 0;                 // where wert ends (progress bar), 0 = none
};

// "erstellt: Tippreihe 1.234 für Kenotyp8", "erstelle TippNr. 12  für Kenotyp 6",
// "Status: 56 Tippreihen", "FERTIG: 270 Tippreihen", "ABBRUCH: 120 Tippreihen" (a cancelled run,
// with the rows the list holds).
QString MeldungsText(const GeneratorMeldung& m);

struct Generiert {
    qint64 zeilen = 0;                  // rows of the list at the end
    qint64 geschrieben = 0;             // rows this generator added
    qint64 kandidaten = 0;              // tips made and tested (random generators)
};

// The random fractions come from the number selection's source (AuswahlZufall). A generator
// reports progress(wert, maximum, MeldungsText) at its reporting points, at least every 50 ms
// while it runs; the end (FERTIG, ABBRUCH) fills the bar. A report answered with false
// cancels the generator: it ends Abgebrochen with the rows written so far. Fehler: why it
// stopped early. The counts are there in every case.
// The generators need a list path; without one they write nothing and fail with the text
// of "Datei nicht vorhanden".
ErgebnisMit<Generiert> Create_Tipps_Gleichverteilt(const GeneratorAuftrag& a, const platform::Progress& progress = {});
ErgebnisMit<Generiert> Create_Tipps_Zufall(const GeneratorAuftrag& a, const platform::Progress& progress = {});
ErgebnisMit<Generiert> Create_Vollsystem(const GeneratorAuftrag& a, const platform::Progress& progress = {});
// The generator that a.generator names.
ErgebnisMit<Generiert> Generieren(const GeneratorAuftrag& a, const platform::Progress& progress = {});

// Text and title of the box shown when no tip list is open.
QString KeineTippdateiText();
inline QString KeineTippdateiTitel() { return QStringLiteral("Datei nicht vorhanden"); }

} // namespace auswahl
