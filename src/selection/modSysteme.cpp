/*
 * Handles files of reduced systems from listing them to adding their rows to a tip list.
 * Systemliste_vorbereiten brings file names into the normal form before it lists them, because the
 * parts between the underscores are later compared with the content. SystemLesen reads a file once
 * and collects both the figures for Check_SystemDatei and the rows for SystemZeilenBilden. The
 * latter turns placeholders into chosen numbers, and SystemZeilenAnhaengen then writes the
 * finished records.
 */
#include "selection/modSysteme.h"

#include "core/modSubroutinen.h"
#include "core/modTippSchreiber.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "core/textzeilenleser.h"
#include "selection/modKenoType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstdio>

namespace auswahl {

namespace {

QString rechts(const QString& s, int n) { return s.right(n); }

// Blanks at both ends removed (blanks only, as the rows are read).
QString ohneBlanks(const QString& s)
{
    // The first loop stops at e, so a string of nothing but blanks ends with a == e and gives an
    // empty result.
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == QLatin1Char(' '))
        ++a;
    while (e > a && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(a, e - a);
}

// The separators TAB / : - _ , ; become blanks, runs of blanks one, the ends trimmed.
QStringList platzhalter(const QString& zeile)
{
    // The comma counts as a separator, so "1,5" yields the two tokens 1 and 5, while "1.5" stays
    // one token.
    QString t = zeile;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('-')
            || c == QLatin1Char('_') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            c = QLatin1Char(' ');
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool beginntMitZiffer(const QString& s) { return !s.isEmpty() && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9'); }

struct Namensteile {
    QString tt, nn, rrrrr;
};

// Expects a bare file name: an underscore in a folder name would shift the parts. A part that is
// absent comes back empty, because QStringList::value does not fail on an index past the end.
Namensteile teile(const QString& fileName)
{
    const QString stamm = fileName.section(QLatin1Char('.'), 0, 0);
    const QStringList p = stamm.split(QLatin1Char('_'));
    return {p.value(0), p.value(1), p.value(2)};
}

} // namespace

QString SystemNormalname(const QString& name)
{
    if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return QString();
    // Padding first and then taking the right end gives fixed widths: "5" becomes "005" and then
    // "05", while a longer part such as "105" loses its front and also becomes "05". Parts after
    // the third are dropped.
    const QStringList p = name.left(name.size() - 4).split(QLatin1Char('_'));
    return rechts(QStringLiteral("00") + p.value(0), 2) + QLatin1Char('_') + rechts(QStringLiteral("00") + p.value(1), 2)
           + QLatin1Char('_') + rechts(QStringLiteral("00000") + p.value(2), 5) + QStringLiteral(".TXT");
}

bool SystemUmbenennen(const QString& ordner, const QString& name, const QString& neuerName)
{
    if (neuerName.isEmpty() || neuerName == name)
        return false;
    const QDir dir(ordner);
    // std::rename can replace an existing target, so the folder is searched beforehand. The file's
    // own entry is left out of the comparison, otherwise a change of letter case would collide
    // with itself.
    for (const QString& vorhanden : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (vorhanden != name && vorhanden.compare(neuerName, Qt::CaseInsensitive) == 0)
            return false;
    // rename(2) itself: the file keeps its bytes under the new name or keeps its old name.
    // (QFile::rename falls back to copying and deleting, which on a file system that ignores
    // letter cases copies the file onto itself, empty, and then deletes it.)
    return std::rename(QFile::encodeName(dir.filePath(name)).constData(), QFile::encodeName(dir.filePath(neuerName)).constData()) == 0;
}

QStringList Systemliste_vorbereiten(const QString& ordner, int N)
{
    QDir().mkpath(ordner);
    const QDir dir(ordner);
    const QStringList erste = dir.entryList({QStringLiteral("*_%1_*.TXT").arg(N)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // For N = 5 the first pattern finds "5_5_48.txt", which becomes "05_05_00048.TXT". The second
    // listing looks for "_05_" and must therefore come after the renames; a file still carrying
    // "_5_" does not appear in it.
    for (const QString& name : erste)
        SystemUmbenennen(ordner, name, SystemNormalname(name));
    const QString nn = rechts(QStringLiteral("0") + QString::number(N), 2);
    return QDir(ordner).entryList({QStringLiteral("*_%1_*.TXT").arg(nn)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList SystemInfo(const QString& fileName)
{
    const Namensteile t = teile(fileName.left(fileName.size() - 4));
    // The labels of 11, 11 and 6 characters plus the fields of 8, 8 and 13 make 19. rightJustified
    // pads but does not cut, so an overlong part makes its line longer.
    return {QStringLiteral("Keno-Typ:  ") + t.tt.rightJustified(8),
            QStringLiteral("Wahlzahlen:") + t.nn.rightJustified(8),
            QStringLiteral("Tipps:") + formatAnzahl(static_cast<qint64>(Val(t.rrrrr))).rightJustified(13)};
}

ErgebnisMit<Systemdatei> SystemLesen(const QString& path)
{
    Systemdatei d;
    TextZeilenLeser leser(path);
    if (!leser.open())
        return Ergebnis::fehler(QStringLiteral("Die Systemdatei kann nicht gelesen werden: ") + QFileInfo(path).fileName());
    QString zeile;
    qint64 nr = 0;
    bool pruefen = true;       // the check reads up to the first empty line
    while (leser.next(zeile)) {
        ++nr;
        // A line holding just blanks is not empty here: it fails the digit test further down and
        // leaves the check running. After a truly empty line, rows are still collected for the
        // application.
        if (zeile.isEmpty()) {
            pruefen = false;
            continue;
        }
        const QString t = ohneBlanks(zeile);
        if (!beginntMitZiffer(t))
            continue;
        const QStringList p = platzhalter(t);
        // Counted before the length test below, so a row with a single placeholder counts for the
        // check although it never reaches zeilen.
        if (pruefen) {
            for (const QString& s : p)
                d.groesster = std::max(d.groesster, Val(s));
            ++d.pruefZeilen;
        }
        if (t.size() < 3 || p.size() < 2)
            continue;
        Systemdatei::Zeile z;
        z.zeileNr = nr;
        for (const QString& s : p)
            z.werte.push_back(Val(s));
        d.zeilen.push_back(std::move(z));
    }
    // The rows read before the failure travel along with the Fehler.
    if (leser.failed())
        return {Ergebnis::fehler(QStringLiteral("Die Systemdatei konnte nicht vollständig gelesen werden: ")
                                 + QFileInfo(path).fileName()),
                std::move(d)};
    return d;
}

QString Check_SystemDatei(const QString& FileName, const Systemdatei& datei)
{
    // "05_05_00048.TXT" is correct when the largest placeholder is 5 and 48 rows were counted. The
    // comparison is numeric, so leading zeros in the name do not matter.
    const Namensteile t = teile(FileName);
    const bool platzhalterOk = Val(t.nn) == datei.groesster;
    const bool zeilenOk = Val(t.rrrrr) == static_cast<double>(datei.pruefZeilen);
    if (platzhalterOk && zeilenOk)
        return QStringLiteral("Datei korrekt");
    if (platzhalterOk)
        return QStringLiteral("falsche Anzahl der Tippreihen");
    if (zeilenOk)
        return QStringLiteral("falsche Anzahl der Systemplatzhalter");
    return QStringLiteral("falsche Anzahl der Systemplatzhalter und Systemreihen");
}

QString Check_SystemDatei(const QString& FileName, const QString& Path)
{
    return Check_SystemDatei(FileName, *SystemLesen(Path));
}

ErgebnisMit<Systemzeilen> SystemZeilenBilden(const Systemdatei& datei, const std::vector<int>& wahlzahlen)
{
    Systemzeilen r;
    // Slot 0 of wahlzahlen is not a chosen number, hence the minus one; the max keeps N at 0 for
    // an empty vector. With {0, 7, 12, 33}, N is 3 and the row "1 3" becomes 7 and 33, while a
    // placeholder 4 ends in a Fehler.
    const int N = std::max<int>(0, static_cast<int>(wahlzahlen.size()) - 1);
    r.saetze.reserve(datei.zeilen.size());
    for (const Systemdatei::Zeile& z : datei.zeilen) {
        if (z.werte.size() > 10)
            r.langeZeilen.push_back(z.zeileNr);
        TippSatz t;
        t.einsatz = 100;
        for (size_t i = 0; i < std::min<size_t>(10, z.werte.size()); ++i) {
            const double v = z.werte[i];
            // Skipping keeps the position: the placeholder after a skipped one still goes to its
            // own slot i. The range test also comes before the conversion to int, which would be
            // undefined for values an int cannot hold.
            if (!(v > 0 && v <= 70))
                continue;
            // A placeholder names a chosen number by its place 1..N: a fraction names none.
            const int stelle = static_cast<int>(v);
            if (stelle != v) {
                return Ergebnis::fehler(
                    QStringLiteral("Zeile %1 der Systemdatei nennt den Platzhalter %2; Platzhalter sind ganze Zahlen von 1 bis %3.")
                        .arg(z.zeileNr)
                        .arg(QLocale(QLocale::German).toString(v))
                        .arg(N));
            }
            // Past the whole-number test stelle is at least 1, so with this upper bound the access
            // below stays within wahlzahlen and off slot 0.
            if (stelle > N) {
                return Ergebnis::fehler(
                    QStringLiteral("Zeile %1 der Systemdatei nennt den Platzhalter %2, es sind aber nur %3 Zahlen gewählt.")
                        .arg(z.zeileNr)
                        .arg(stelle)
                        .arg(N));
            }
            t.z[i] = static_cast<uint8_t>(wahlzahlen[static_cast<size_t>(stelle)]);
        }
        r.saetze.push_back(t);
    }
    return r;
}

ErgebnisMit<qint64> SystemZeilenAnhaengen(const QString& tippDatei, const std::vector<TippSatz>& saetze)
{
    TippListenSchreiber w(tippDatei);
    bool ok = w.oeffnen(false).istOk();
    for (size_t i = 0; ok && i < saetze.size(); ++i) {
        // A null pointer leaves the loop with ok still true, so the outcome then rests on what
        // schliessen reports.
        char* p = w.platz();
        if (!p)
            break;
        saetze[i].toBytes(p);
    }
    // schliessen stands on the left of && so that it runs even when opening failed.
    ok = w.schliessen().istOk() && ok;
    if (!ok)
        return {Ergebnis::fehler(w.abbruchMeldung()), w.anzahl()};
    return w.anzahl();
}

} // namespace auswahl
