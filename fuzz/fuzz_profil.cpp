// The settings files (Quotara.ini, the state's INI files): every key read as the profile
// functions read it, then a key written and removed, which must leave every other value as
// it was.
#include "fuzzhilfe.h"

#include "core/basINI.h"
#include "platform/codec1252.h"
#include "platform/profile.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using Werte = std::map<std::pair<QString, QString>, QString>;

// The section names of the file, first spelling of each.
QStringList abschnitte(const QByteArray& inhalt)
{
    QStringList namen;
    for (const QString& zeile : platform::decodeText(inhalt).split(QLatin1Char('\n'))) {
        const QString t = zeile.trimmed();
        if (!t.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype zu = t.indexOf(QLatin1Char(']'));
        const QString name = (zu < 0 ? t.mid(1) : t.mid(1, zu - 1)).trimmed();
        bool neu = true;
        for (const QString& n : namen)
            neu = neu && n.compare(name, Qt::CaseInsensitive) != 0;
        if (neu)
            namen << name;
    }
    return namen;
}

const QString kFehlt = QStringLiteral("\x01fehlt");

Werte allesLesen(const QStringList& namen, const QString& datei)
{
    Werte w;
    for (qsizetype s = 0; s < std::min<qsizetype>(8, namen.size()); ++s) {
        const QStringList schluessel = platform::GetProfileKeys(namen[s], datei);
        for (qsizetype k = 0; k < std::min<qsizetype>(16, schluessel.size()); ++k) {
            const auto id = std::make_pair(namen[s].toLower(), schluessel[k].trimmed().toLower());
            if (w.count(id))
                continue;   // the first of two equal keys counts
            const QString v = ReadINI(namen[s], schluessel[k], kFehlt, datei);
            FUZZ_PRUEFEN(v != kFehlt && v.size() <= 2047);
            FUZZ_PRUEFEN(platform::GetPrivateProfileString(namen[s], schluessel[k], kFehlt, datei) == v);
            w[id] = v;
        }
    }
    return w;
}

// Every value that the file's own encoding can hold is still there, except the one written.
void unveraendert(const Werte& vorher, const QString& datei, const std::pair<QString, QString>& ausser)
{
    for (const auto& [id, wert] : vorher) {
        if (id.first == ausser.first && (ausser.second.isEmpty() || id.second == ausser.second))
            continue;
        if (platform::fromCp1252(platform::toCp1252(wert)) != wert)
            continue;
        FUZZ_PRUEFEN(ReadINI(id.first, id.second, kFehlt, datei) == wert);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString ini = ordner.datei(QStringLiteral("Quotara.ini"), inhalt);

    const QStringList namen = abschnitte(inhalt);
    const Werte werte = allesLesen(namen, ini);
    FUZZ_PRUEFEN(fuzz::lesen(ini) == inhalt);   // reading writes nothing

    // A new key in a section of its own: read back, then removed again.
    const QString abschnitt = QStringLiteral("FuzzNeu");
    FUZZ_PRUEFEN(platform::WritePrivateProfileString(abschnitt, QStringLiteral("Wert"), QStringLiteral("eins 1"), ini));
    FUZZ_PRUEFEN(ReadINI(abschnitt, QStringLiteral("wert"), kFehlt, ini) == QStringLiteral("eins 1"));
    unveraendert(werte, ini, {abschnitt.toLower(), QString()});
    FUZZ_PRUEFEN(platform::DeleteProfileKey(abschnitt, QStringLiteral("Wert"), ini));
    FUZZ_PRUEFEN(ReadINI(abschnitt, QStringLiteral("Wert"), kFehlt, ini) == kFehlt);
    unveraendert(werte, ini, {abschnitt.toLower(), QString()});

    // An existing key changed in place.
    if (!werte.empty()) {
        const auto& [id, alt] = *werte.begin();
        FUZZ_PRUEFEN(platform::WritePrivateProfileString(id.first, id.second, QStringLiteral("geändert"), ini));
        FUZZ_PRUEFEN(ReadINI(id.first, id.second, kFehlt, ini) == QStringLiteral("geändert"));
        unveraendert(werte, ini, id);
    }
    return 0;
}
