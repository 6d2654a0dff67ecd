// A text system for the system evaluation: one tip per line, turned into a tip list.
#include "fuzzhilfe.h"

#include "core/records.h"
#include "statistics/modTextsystem.h"

#include <QByteArrayView>
#include <vector>

namespace {

// The lines of a Windows-1252 text: CR LF, LF or a lone CR end a line.
std::vector<QByteArrayView> zeilen(const QByteArray& t)
{
    std::vector<QByteArrayView> r;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n')
            continue;
        r.emplace_back(t.constData() + anfang, i - anfang);
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < t.size())
        r.emplace_back(t.constData() + anfang, t.size() - anfang);
    return r;
}

bool unicode(const QByteArray& t)
{
    return t.startsWith("\xEF\xBB\xBF") || t.startsWith("\xFF\xFE") || t.startsWith("\xFE\xFF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString text = ordner.datei(QStringLiteral("Textdateien/System.txt"), inhalt);
    const QString ziel = ordner.pfad(QStringLiteral("Textdateien/System.txt.tmp"));

    const ErgebnisMit<qint64> e = statistik::Textdatei_konvertieren(text, ziel);
    const qint64 saetze = *e;
    FUZZ_PRUEFEN(fuzz::lesen(text) == inhalt);
    if (!e) {
        // refused whole, with the reason, and nothing left behind
        FUZZ_PRUEFEN(!fuzz::gibt(ziel) && saetze == 0 && !e.grund.isEmpty());
        FUZZ_PRUEFEN(inhalt.isEmpty());
        return 0;
    }
    const QByteArray liste = fuzz::lesen(ziel);
    FUZZ_PRUEFEN(liste.size() == saetze * TippSatz::Size);
    if (unicode(inhalt))
        return 0;
    // Line by line, the records of the lines that give one, in order.
    qint64 n = 0;
    for (const QByteArrayView z : zeilen(inhalt)) {
        const std::optional<TippSatz> t = statistik::TextzeileZuTipp(z);
        if (!t)
            continue;
        FUZZ_PRUEFEN(n < saetze);
        TippSatz gelesen;
        gelesen.fromBytes(liste.constData() + n * TippSatz::Size);
        FUZZ_PRUEFEN(gelesen == *t);
        for (uint8_t v : gelesen.z)
            FUZZ_PRUEFEN(v <= 70);
        ++n;
    }
    FUZZ_PRUEFEN(n == saetze);
    return 0;
}
