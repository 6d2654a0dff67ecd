#pragma once
// Reduced systems: files TT_NN_RRRRR.TXT in the folder Systeme whose rows hold placeholders
// 1 to NN. The KENO-type window offers the files made for the count of chosen numbers,
// shows their key figures, checks a file and appends its rows to the open tip list with
// placeholder v replaced by the v-th chosen number.
#include "platform/ergebnis.h"
#include "core/records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace auswahl {

// The name with its three parts padded with leading zeros and cut to 2, 2 and 5 characters
// and the extension ".TXT" ("5_5_48.txt" -> "05_05_00048.TXT"); "" for a name that does not
// end in ".txt" in any letter case.
QString SystemNormalname(const QString& name);

// Renames file (a name in ordner) to neuerName unless another file of the folder already
// has that name in any letter case; a change of letter case only is allowed. Never replaces
// a file. True when renamed.
bool SystemUmbenennen(const QString& ordner, const QString& name, const QString& neuerName);

// Prepares the list of the window's load: creates the folder, gives the files of the pattern
// "*_" & N & "_*.TXT" their normal names (renames that fail are left), and returns the files
// of the pattern "*_" & NN & "_*.TXT" (NN two digits), sorted. Patterns match in any case.
QStringList Systemliste_vorbereiten(const QString& ordner, int N);

// The three info lines of a listed file, 19 characters each.
QStringList SystemInfo(const QString& fileName);

// One reading of a system file, for the check and for the application (SystemLesen: Fehler
// when the file could not be read).
struct Systemdatei {
    // the check: the lines up to the first empty line
    double groesster = 0;              // largest value of any token of a row
    qint64 pruefZeilen = 0;            // rows (lines beginning with a digit)
    // the application: every row of the whole file with at least two placeholders
    struct Zeile {
        qint64 zeileNr = 0;            // its place in the file, from 1
        std::vector<double> werte;     // the placeholders' values, all of them
    };
    std::vector<Zeile> zeilen;
};
ErgebnisMit<Systemdatei> SystemLesen(const QString& path);

// "Datei korrekt", "falsche Anzahl der Tippreihen", "falsche Anzahl der Systemplatzhalter"
// or "falsche Anzahl der Systemplatzhalter und Systemreihen": the largest placeholder against
// NN and the rows against RRRRR of the name.
QString Check_SystemDatei(const QString& FileName, const Systemdatei& datei);
QString Check_SystemDatei(const QString& FileName, const QString& Path);

// The records of the rows, placeholder v replaced by wahlzahlen[v] (rounded to the nearest
// whole number, halves to the even one; values not above 0 or above 70 leave their slot 0);
// only the first ten placeholders of a row are used. Fehler, naming the line, when a
// placeholder lies beyond the chosen numbers: then no record is made.
struct Systemzeilen {
    std::vector<TippSatz> saetze;
    std::vector<qint64> langeZeilen;   // lines of more than ten placeholders
};
ErgebnisMit<Systemzeilen> SystemZeilenBilden(const Systemdatei& datei, const std::vector<int>& wahlzahlen);

// Appends the rows to the list tippDatei. Its value: the rows the list holds afterwards.
// Fehler (the writer's reason) when they could not all be written; the list then ends on
// a whole record.
ErgebnisMit<qint64> SystemZeilenAnhaengen(const QString& tippDatei, const std::vector<TippSatz>& saetze);

} // namespace auswahl
