// Draw files: keno.txt as the start-up statistics and the rebuild of KENO.dat read it, and a
// downloaded draw text imported behind the stored draws.
#include "fuzzhilfe.h"

#include "core/modZiehungen.h"
#include "core/records.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <algorithm>

namespace {

ZiehungsSatz ziehung(const char* datum, int erste)
{
    ZiehungsSatz z;
    z.setDatum(QString::fromLatin1(datum));
    for (int i = 0; i < 20; ++i)
        z.z[static_cast<size_t>(i)] = static_cast<uint8_t>(erste + 3 * i);
    return z;
}

ZiehungsSatz sortiert(ZiehungsSatz z)
{
    std::sort(z.z.begin(), z.z.end());
    return z;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);

    // Every line a reader passes is a draw of a calendar date and numbers 1..70.
    for (const QByteArray& zeile : inhalt.split('\n')) {
        if (const ErgebnisMit<ZiehungsZeile> z = ZiehungsZeileLesen(zeile)) {
            FUZZ_PRUEFEN(QDate::isValid(z->jahr, z->monat, z->tag));
            for (uint8_t v : z->zahlen)
                FUZZ_PRUEFEN(v >= 1 && v <= 70);
        }
    }

    // keno.txt counted for the statistics: nothing written, the counts add up.
    const QString txt = ordner.datei(QStringLiteral("keno.txt"), inhalt);
    const Ziehungsstatistik s = Statistik_Zaehlen();
    FUZZ_PRUEFEN(fuzz::lesen(txt) == inhalt);
    FUZZ_PRUEFEN(QDir(QFileInfo(txt).path()).entryList(QDir::Files).size() == 1);
    FUZZ_PRUEFEN(s.anzahl >= 0 && s.matrix.size() == static_cast<size_t>(s.anzahl) + 1);
    int64_t kreuze = 0, summe = 0;
    for (const auto& zeile : s.matrix) {
        FUZZ_PRUEFEN(zeile[0] == 0);
        for (uint8_t v : zeile)
            kreuze += v;
    }
    for (int32_t h : s.haeufigkeit)
        summe += h;
    FUZZ_PRUEFEN(s.haeufigkeit[0] == 0 && kreuze <= summe);

    // KENO.dat rebuilt from keno.txt: all or nothing, and the draws the statistics counted.
    const ZiehungsSatz erste = ziehung("02.01.2024", 1);
    const QByteArray alteDat = serialize(std::vector<ZiehungsSatz>{erste});
    const QString dat = ordner.datei(QStringLiteral("KENO.dat"), alteDat);
    const Ergebnis e = DatDatei_Erstellen(0);
    FUZZ_PRUEFEN(fuzz::lesen(txt) == inhalt);
    if (!e) {
        FUZZ_PRUEFEN(fuzz::lesen(dat) == alteDat && !e.grund.isEmpty());
    } else {
        const std::vector<ZiehungsSatz> neu = readAllZiehungen(dat);
        FUZZ_PRUEFEN(static_cast<qint64>(neu.size()) * ZiehungsSatz::Size == fuzz::groesse(dat));
        FUZZ_PRUEFEN(static_cast<int32_t>(neu.size()) == s.anzahl);
        std::array<int32_t, 71> haeufigkeit{};
        for (const ZiehungsSatz& z : neu)
            for (uint8_t v : z.z)
                ++haeufigkeit[v];
        FUZZ_PRUEFEN(haeufigkeit == s.haeufigkeit);
    }

    // The same text imported as a download behind the draw of 02.01.2024: both record files
    // grow by the same new draws, or stay as they were.
    {
        const fuzz::Programmordner leer;
        const QString import = leer.datei(QStringLiteral("Ziehungsarchiv.txt"), inhalt);
        const QByteArray altSort = serialize(std::vector<ZiehungsSatz>{sortiert(erste)});
        const QString kenoDat = leer.datei(QStringLiteral("KENO.dat"), alteDat);
        const QString sortDat = leer.datei(QStringLiteral("KENOsort.dat"), altSort);
        const ErgebnisMit<ZiehungsImport> r = Ziehungen_Importieren(import);
        FUZZ_PRUEFEN(fuzz::lesen(import) == inhalt);
        const std::vector<ZiehungsSatz> keno = readAllZiehungen(kenoDat);
        const std::vector<ZiehungsSatz> sort = readAllZiehungen(sortDat);
        if (!r || r->neu == 0) {
            FUZZ_PRUEFEN(fuzz::lesen(kenoDat) == alteDat && fuzz::lesen(sortDat) == altSort);
            FUZZ_PRUEFEN(r || !r.grund.isEmpty());
        } else {
            FUZZ_PRUEFEN(keno.size() == 1 + static_cast<size_t>(r->neu) && sort.size() == keno.size());
            FUZZ_PRUEFEN(fuzz::groesse(kenoDat) == static_cast<qint64>(keno.size()) * ZiehungsSatz::Size);
            FUZZ_PRUEFEN(fuzz::groesse(sortDat) == static_cast<qint64>(sort.size()) * ZiehungsSatz::Size);
            FUZZ_PRUEFEN(keno[0] == erste);
            for (size_t i = 0; i < keno.size(); ++i) {
                FUZZ_PRUEFEN(sort[i] == sortiert(keno[i]));
                for (uint8_t v : keno[i].z)
                    FUZZ_PRUEFEN(v >= 1 && v <= 70);
            }
        }
    }
    return 0;
}
