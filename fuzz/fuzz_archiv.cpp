// The draw archive (kenoarchiv.zip): opened and checked whole, its draw text unpacked into a
// work file; and the zip reader's other entries.
#include "fuzzhilfe.h"

#include "history/modArchiv.h"
#include "platform/unzip.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// An entry name that would land outside the target folder.
bool entweicht(const QString& name)
{
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || laufwerk.match(name).hasMatch())
        return true;
    const QStringList teile = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return teile.contains(QStringLiteral(".."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString archiv = ordner.datei(QStringLiteral("kenoarchiv.zip"), inhalt);

    // The import's unpacking: the draw text whole with its stated size, or no work file and
    // a German reason.
    const QString arbeit = ordner.pfad(QStringLiteral("Ziehungsarchiv-fuzz01.txt"));
    const Ergebnis e = Zip_Unzip(archiv, arbeit);
    FUZZ_PRUEFEN(fuzz::lesen(archiv) == inhalt);
    if (!e) {
        FUZZ_PRUEFEN(!fuzz::gibt(arbeit) && !e.grund.isEmpty());
    } else {
        platform::ZipReader zip(archiv);
        FUZZ_PRUEFEN(zip.open());
        int eintrag = zip.findFile(QStringLiteral("keno_bw.txt"));
        if (eintrag < 0)
            eintrag = zip.findFile(QStringLiteral("kenoarchiv.txt"));
        if (eintrag < 0)
            eintrag = zip.findFile(QStringLiteral("keno.txt"));
        FUZZ_PRUEFEN(eintrag >= 0);
        FUZZ_PRUEFEN(fuzz::groesse(arbeit) == zip.size(eintrag) && zip.size(eintrag) <= 64LL * 1024 * 1024);
    }

    // Every entry: an archive that opens names none outside the folder, and an entry is
    // unpacked whole or not at all.
    platform::ZipReader zip(archiv);
    if (!zip.open()) {
        FUZZ_PRUEFEN(!zip.error().isEmpty());
        return 0;
    }
    const QStringList namen = zip.names();
    FUZZ_PRUEFEN(namen.size() <= platform::ZipReader::kMaxEntries);
    for (const QString& n : namen)
        FUZZ_PRUEFEN(!n.isEmpty() && !entweicht(n));
    for (int i = 0; i < std::min<int>(4, static_cast<int>(namen.size())); ++i) {
        if (namen[i].endsWith(QLatin1Char('/')))
            continue;
        const QString ziel = ordner.pfad(QStringLiteral("Eintrag%1.bin").arg(i));
        const qint64 grenze = 1 << 20;
        if (zip.extract(i, ziel, grenze))
            FUZZ_PRUEFEN(fuzz::groesse(ziel) == zip.size(i) && zip.size(i) <= grenze);
        else
            FUZZ_PRUEFEN(!fuzz::gibt(ziel) && !zip.error().isEmpty());
    }
    FUZZ_PRUEFEN(fuzz::lesen(archiv) == inhalt);
    return 0;
}
