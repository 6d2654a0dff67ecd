/*
 * Looks up a federal state's name in one fixed table, whose position gives the number and whose
 * entry gives the code. The functions without a parameter pass the global Bundesland, so their
 * results follow its current value.
 */
#include "core/modLAND.h"

#include "core/globals.h"
#include "platform/appdirs.h"

namespace {
struct Land { const char16_t* name; const char* code; };
// The order is part of the result: Bayern stands at index 1 and so has the number "2". Moving a
// row renumbers states.
const Land kLaender[16] = {
    {u"Baden-Württemberg", "BWB"}, {u"Bayern", "BAY"}, {u"Berlin", "BER"},
    {u"Brandenburg", "BBG"}, {u"Bremen", "BRE"}, {u"Hamburg", "HAM"},
    {u"Hessen", "HES"}, {u"Mecklenburg-Vorpommern", "MVP"}, {u"Niedersachsen", "NDS"},
    {u"Nordrhein-Westfalen", "NRW"}, {u"Rheinland-Pfalz", "RLP"}, {u"Saarland", "SRL"},
    {u"Sachsen", "SXN"}, {u"Sachsen-Anhalt", "SAH"}, {u"Schleswig-Holstein", "SHS"},
    {u"Thüringen", "THU"}};

int indexOf(const QString& land)
{
    for (int i = 0; i < 16; ++i)
        if (land == QString::fromUtf16(kLaender[i].name))
            return i;
    // Both callers turn -1 into an empty string.
    return -1;
}
} // namespace

QString LandKuerzelFor(const QString& land)
{
    const int i = indexOf(land);
    return i < 0 ? QString() : QString::fromLatin1(kLaender[i].code);
}

QString LandNummerFor(const QString& land)
{
    const int i = indexOf(land);
    return i < 0 ? QString() : QString::number(i + 1);
}

QString LandKuerzel() { return LandKuerzelFor(Bundesland); }
QString LandNummer() { return LandNummerFor(Bundesland); }

QString LandINI()
{
    return platform::inProgramFolder(QStringLiteral("INI/") + LandKuerzel() + QStringLiteral(".ini"));
}

int TippsJeScheinFuer(const QString& land)
{
    if (land == QLatin1String("Bremen") || land == QLatin1String("Bayern"))
        return 6;
    if (land == QLatin1String("Berlin"))
        return 8;
    // An empty or unknown name ends here too.
    return 5;
}
