/*
 * Works out which tip-sum range applies to a type, clamps entered values to what the type can
 * reach, and reads and writes the address line in kenoURL.txt. The one-argument
 * TippsummenbereichFuer fetches both lists from the settings file and passes them to the
 * three-argument one, which falls back on the standard table. Only a command line set by
 * SetKommandozeile is held between calls.
 */
#include "core/modOptionen.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSubroutinen.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QCoreApplication>
#include <QFile>

namespace {
// Standard ranges of types 2..10.
constexpr int kStandard[9][2] = {{37, 105}, {60, 153}, {85, 199}, {111, 243}, {139, 287},
                                 {167, 329}, {196, 371}, {225, 413}, {255, 453}};
} // namespace

TippsummenGrenzen TippsummenGrenzenFuer(int typ)
{
    TippsummenGrenzen g{0, 0, 0, 0};
    if (typ < 2 || typ > 10)
        return g;
    // Type 3 gives 3 * 4 / 2 = 6 (1+2+3) and 210 - 3 = 207 (70+69+68).
    g.minimum = typ * (typ + 1) / 2;
    g.maximum = typ * 70 - typ * (typ - 1) / 2;
    g.standardVon = kStandard[typ - 2][0];
    g.standardBis = kStandard[typ - 2][1];
    return g;
}

Tippsummenbereich TippsummenbereichFuer(int typ, const QString& vonListe, const QString& bisListe)
{
    const TippsummenGrenzen g = TippsummenGrenzenFuer(typ);
    const Tippsummenbereich standard{g.standardVon, g.standardBis};
    const QString von = vonListe.trimmed();
    const QString bis = bisListe.trimmed();
    // The type must be checked before wert runs: type 1 would give the index -1, which passes the
    // size test there.
    if (typ < 2 || typ > 10 || von.isEmpty() || bis.isEmpty())
        return standard;
    const auto wert = [typ](const QString& liste) {
        const QStringList teile = liste.split(QLatin1Char(' '));
        return typ - 2 < teile.size() ? static_cast<int>(ValInt16(teile[typ - 2])) : 0;
    };
    const Tippsummenbereich b{wert(von), wert(bis)};
    // With the lists "0 70" and "0 150", type 3 gets 70..150, type 2 its standard 37..105, and
    // type 4, missing from both, 85..199. A single 0 is kept as a bound.
    return b.von == 0 && b.bis == 0 ? standard : b;
}

Tippsummenbereich TippsummenbereichFuer(int typ)
{
    const QString abschnitt = QStringLiteral("Tippsumme");
    return TippsummenbereichFuer(typ, ReadINI(abschnitt, QStringLiteral("Von"), QString(), IniDatei),
                                 ReadINI(abschnitt, QStringLiteral("Bis"), QString(), IniDatei));
}

int TippsummeKlemmen(int typ, bool vonFeld, int wert)
{
    const TippsummenGrenzen g = TippsummenGrenzenFuer(typ);
    // Type 2 reaches 3..139, so 140 becomes 3 in the "von" field and 139 in the "bis" field.
    if (wert < g.minimum || wert > g.maximum)
        return vonFeld ? g.minimum : g.maximum;
    return wert;
}

QString TippsummenListe(const QStringList& werte)
{
    return werte.join(QLatin1Char(' ')).trimmed();
}

QString KenoURL_lesen()
{
    QFile f(platform::inProgramFolder(QStringLiteral("kenoURL.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The first line only; a file saved as UTF-8 or UTF-16 by an editor is read as such.
    const QString text = platform::decodeText(f.read(64 * 1024));
    qsizetype ende = 0;
    while (ende < text.size() && text[ende] != QLatin1Char('\r') && text[ende] != QLatin1Char('\n'))
        ++ende;
    return text.left(ende).trimmed();
}

bool KenoURL_schreiben(const QString& text)
{
    if (text.isEmpty())
        return true;
    return platform::replaceFileContents(platform::inProgramFolder(QStringLiteral("kenoURL.txt")),
                                  platform::toCp1252(text) + "\r\n");
}

namespace {
// An optional, so that a given but empty command line differs from none given.
std::optional<QStringList> g_kommandozeile;
}

void SetKommandozeile(const std::optional<QStringList>& arguments)
{
    g_kommandozeile = arguments;
}

QStringList Kommandozeile()
{
    if (g_kommandozeile)
        return *g_kommandozeile;
    return QCoreApplication::arguments().mid(1);
}
