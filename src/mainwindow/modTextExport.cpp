#include "mainwindow/modTextExport.h"

#include "mainwindow/modTextImport.h"

#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace tipplisten {

namespace {

// The line of a row as bytes into line (room for 40 characters); its length, 0 for a row
// that gives no line.
int zeilenBytes(const TippSatz& t, char sep, char* line)
{
    int len = 0;
    for (const uint8_t z : t.z) {
        if (z == 0)
            continue;
        if (len > 0)
            line[len++] = sep;
        if (z >= 100)
            line[len++] = static_cast<char>('0' + z / 100);
        line[len++] = static_cast<char>('0' + z / 10 % 10);
        line[len++] = static_cast<char>('0' + z % 10);
    }
    return len > 4 ? len : 0;
}

} // namespace

QString TippZeile(const TippSatz& t, QChar separator)
{
    char line[40];
    return QString::fromLatin1(line, zeilenBytes(t, separator.toLatin1(), line));
}

ErgebnisMit<TextExport> TippListeAlsText(const QString& listPath, const QString& outFile,
                                         QChar separator, const platform::Progress& progress)
{
    TextExport r;
    if (GleicheDatei(listPath, outFile))
        return {Ergebnis::Fehler, r};
    RecordFile<TippSatz> in(listPath);
    if (!in.openRead())
        return {Ergebnis::Fehler, r};
    QFile out(outFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {Ergebnis::fehler(platform::anlegenFehlerText(out, QFileInfo(outFile).absolutePath())), r};
    const qint64 n = in.count();
    platform::ProgressThrottle tick(progress);
    std::vector<TippSatz> block;
    QByteArray buf;
    const char sep = separator.toLatin1();
    for (qint64 pos = 1; pos <= n;) {
        const qint64 got = in.readBlock(pos, 4096, block);
        if (got <= 0)
            return {Ergebnis::Fehler, r};
        for (const TippSatz& t : block) {
            // Bytes straight into the block: no text is made per row.
            char line[42];
            if (const int len = zeilenBytes(t, sep, line)) {
                line[len] = '\r';
                line[len + 1] = '\n';
                buf.append(line, len + 2);
                ++r.lines;
            }
            ++r.records;
            if (!tick(std::min(r.records, n - 1), n))   // the end once the file is written
                return {Ergebnis::Abgebrochen, r};
        }
        pos += got;
        if (out.write(buf) != buf.size())
            return {Ergebnis::fehler(platform::dateifehlerText(out)), r};
        buf.resize(0);   // keeps its room for the next block
    }
    if (!out.flush())
        return {Ergebnis::fehler(platform::dateifehlerText(out)), r};
    tick(n, n);
    return r;
}

} // namespace tipplisten
