#pragma once
// The system evaluation as its window shows it, without any widget: the tip list or text
// system under evaluation and its rows, the numbers chosen, the caption of the table and
// whether "Auswerten" can be given. The temporary tip lists of converted text systems are
// deleted with the model (or by tempDateienLoeschen).
//
// How to use it:
//   SystemauswertungModell m;
//   m.zahlSetzen(17, true);                              // a number box toggled
//   m.ziehungLaden(hauptfenster::Get_LAST_RECORD(true)); // the numbers of the newest draw
//   const auto v = m.dialogVorgabe(IniDatei);            // where the file dialog starts
//   m.dialogBeendet(IniDatei, ordner, filterIndex);      // remembered for the next time
//   if (!SystemauswertungModell::istTippliste(pfad)) ... // a text system: converted first
//   const Ergebnis e = m.oeffnen(pfad, lauf.progress());
//   if (Ergebnis p = m.auswertenPruefen(); !p) ShowMsgBox(p.grund, ..., p.titel);
//   const ErgebnisMit<SystemTreffer> t = m.auswerten(progress);   // const: fine on a worker
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "statistics/modSystemauswertung.h"

#include <QString>
#include <QStringList>

namespace statistik {

class SystemauswertungModell {
public:
    SystemauswertungModell() = default;
    ~SystemauswertungModell();
    SystemauswertungModell(const SystemauswertungModell&) = delete;
    SystemauswertungModell& operator=(const SystemauswertungModell&) = delete;

    // The tip list under evaluation (a converted text system's temporary list), "" for none.
    const QString& SystemDatei() const { return systemDatei_; }
    qint64 AnzahlReihen() const { return anzahlReihen_; }
    // The temporary tip list of the last conversion, "" when none ran.
    const QString& TempDatei() const { return tempDatei_; }
    // The chosen numbers, two digits each, ascending, separated by blanks ("03 17 45").
    const QString& Auswahlzahlen() const { return auswahlzahlen_; }
    bool gewaehlt(int n) const { return n >= 1 && n <= 70 && gezogen_[static_cast<size_t>(n)]; }
    // The count of Auswahlzahlen.
    int anzahlGewaehlt() const { return anzahl_; }
    bool auswertenBereit() const { return auswertenBereit_; }

    // The file's name as the status bar shows it ("kein Tipp gewählt.KENO" for none, ".tmp"
    // left out), its rows ("1 Reihe", "1.234 Reihen") and the caption of the table.
    QString anzeigeName() const;
    QString reihenText() const;
    const QString& tabellenTitel() const { return tabellenTitel_; }

    // A number box toggled: "Auswerten" from ten numbers on.
    void zahlSetzen(int n, bool an);
    // The numbers of the newest draw, as "(date) n n ..." gives them (nothing chosen for a text
    // without ")"); "Auswerten" on whatever their count.
    void ziehungLaden(const QString& letzteZiehung);
    // No number chosen, "Auswerten" off; the file stays.
    void loeschen();

    // The file dialog of "Öffnen": it starts in [SYSTEMAUSWERTUNG] "LASTDIR" of iniDatei (the
    // folder Tipps of the program folder when empty) with filter "LASTINDEX" (1 when 0 or
    // missing); the file open so far is forgotten. dialogBeendet remembers the folder the
    // dialog ended in and its filter.
    struct DialogVorgabe {
        QString ordner;
        int filterIndex = 1;
    };
    DialogVorgabe dialogVorgabe(const QString& iniDatei);
    void dialogBeendet(const QString& iniDatei, const QString& ordner, int filterIndex);

    // A name ending in exactly ".KENO" is a tip list; anything else a text system.
    static bool istTippliste(const QString& pfad);
    // Takes pfad as the file under evaluation: a tip list as it is, a text system converted
    // into the tip list pfad + ".tmp" first. A failed conversion fails with its message and
    // title and leaves the text system with 0 rows; a cancelled one leaves it the same way.
    // "" for none: no file, 0 rows.
    Ergebnis oeffnen(const QString& pfad, const platform::Progress& progress = {});

    // "Auswerten" needs a file: otherwise the message and its title.
    Ergebnis auswertenPruefen() const;
    // Every row of the file against the chosen numbers.
    ErgebnisMit<SystemTreffer> auswerten(const platform::Progress& progress = {}) const;

    // Deletes every temporary tip list made so far.
    void tempDateienLoeschen();

private:
    void auswahlNeu();

    QString systemDatei_;
    qint64 anzahlReihen_ = 0;
    QString tempDatei_;
    QStringList tempDateien_;
    GezogenFlags gezogen_{};
    QString auswahlzahlen_;
    int anzahl_ = 0;
    bool auswertenBereit_ = true;
    QString tabellenTitel_ = QStringLiteral("Treffer des Systemes");
};

} // namespace statistik
