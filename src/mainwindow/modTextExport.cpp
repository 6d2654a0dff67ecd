#include "mainwindow/modTextExport.h"

#include "mainwindow/modTextImport.h"

#include <QFile>
#include <vector>

QString TippZeile(const TippSatz& t, QChar separator)
{
    QString line;
    for (const uint8_t z : t.z) {
        if (z == 0)
            continue;
        if (!line.isEmpty())
            line += separator;
        if (z < 10)
            line += QLatin1Char('0');
        line += QString::number(z);
    }
    return line.size() > 4 ? line : QString();
}

TextExportErgebnis TippListeAlsText(const QString& listPath, const QString& outFile,
                                    QChar separator, const platform::Progress& progress)
{
    TextExportErgebnis r;
    if (GleicheDatei(listPath, outFile))
        return r;
    RecordFile<TippSatz> in(listPath);
    if (!in.openRead())
        return r;
    QFile out(outFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return r;
    const qint64 n = in.count();
    platform::ProgressThrottle tick(progress);
    std::vector<TippSatz> block;
    QByteArray buf;
    for (qint64 pos = 1; pos <= n;) {
        const qint64 got = in.readBlock(pos, 4096, block);
        if (got <= 0)
            return r;
        for (const TippSatz& t : block) {
            const QString line = TippZeile(t, separator);
            if (!line.isEmpty()) {
                buf += line.toLatin1();
                buf += "\r\n";
                ++r.lines;
            }
            ++r.records;
            if (!tick(r.records, n)) {
                r.status = ExportStatus::Abgebrochen;
                return r;
            }
        }
        pos += got;
        if (out.write(buf) != buf.size())
            return r;
        buf.clear();
    }
    if (!out.flush())
        return r;
    tick(n, n);
    r.status = ExportStatus::Ok;
    return r;
}
