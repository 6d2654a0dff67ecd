#include "mainwindow/modTextImport.h"

#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QFileInfo>
#include <array>

QStringList NormalisiereZeile(const QString& line)
{
    qsizetype b = 0;
    qsizetype e = line.size();
    while (b < e && line[b] == QLatin1Char(' '))
        ++b;
    while (e > b && line[e - 1] == QLatin1Char(' '))
        --e;
    QString out;
    out.reserve(e - b);
    for (qsizetype i = b; i < e; ++i) {
        QChar c = line[i];
        switch (c.unicode()) {
        case ';': case ' ': case '\t': case ':': case '.': case '>': case '<':
        case '|': case '-': case '_': case '/':
            c = QLatin1Char(',');
            break;
        default:
            break;
        }
        if (c == QLatin1Char(',') && out.endsWith(QLatin1Char(',')))
            continue;                       // runs of separators count once
        out += c;
    }
    while (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out.split(QLatin1Char(','));
}

int FeldWert(const QString& field)
{
    int v = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (v < 1000000)
            v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

bool TextZeilenLeser::open()
{
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    char head[3];
    const qint64 n = file_.peek(head, 3);
    qsizetype bom = 0;
    switch (platform::encodingOf(QByteArrayView(head, n > 0 ? n : 0), &bom)) {
    case platform::TextEncoding::Utf8:
        decoder_.emplace(QStringDecoder::Utf8);
        break;
    case platform::TextEncoding::Utf16LE:
        decoder_.emplace(QStringDecoder::Utf16LE);
        break;
    case platform::TextEncoding::Utf16BE:
        decoder_.emplace(QStringDecoder::Utf16BE);
        break;
    case platform::TextEncoding::Cp1252:
        break;
    }
    if (bom > 0)
        file_.seek(bom);
    return true;
}

bool TextZeilenLeser::nextUnicode(QString& line)
{
    constexpr qint64 kBlock = 64 * 1024;
    for (;;) {
        // A line ends at CR LF, LF or CR; a CR at the end of the text so far waits for the
        // next block, which may begin with its LF.
        qsizetype i = textPos_;
        while (i < text_.size() && text_[i] != QLatin1Char('\n') && text_[i] != QLatin1Char('\r'))
            ++i;
        const bool amEnde = file_.atEnd();
        if (i < text_.size() && (text_[i] == QLatin1Char('\n') || i + 1 < text_.size() || amEnde)) {
            line = text_.mid(textPos_, i - textPos_);
            textPos_ = i + 1;
            if (text_[i] == QLatin1Char('\r') && textPos_ < text_.size() && text_[textPos_] == QLatin1Char('\n'))
                ++textPos_;
            return true;
        }
        if (amEnde) {
            if (textPos_ >= text_.size())
                return false;
            line = text_.mid(textPos_);
            textPos_ = text_.size();
            return true;
        }
        const QByteArray block = file_.read(kBlock);
        if (block.isEmpty() && file_.error() != QFileDevice::NoError) {
            failed_ = true;
            return false;
        }
        text_ = text_.mid(textPos_) + (*decoder_)(block);
        textPos_ = 0;
    }
}

bool TextZeilenLeser::next(QString& line)
{
    if (decoder_)
        return nextUnicode(line);
    if (!pending_.isEmpty()) {
        line = pending_.takeFirst();
        return true;
    }
    if (!file_.isOpen() || file_.atEnd())
        return false;
    QByteArray raw = file_.readLine();
    if (raw.isEmpty() && file_.error() != QFileDevice::NoError) {
        failed_ = true;
        return false;
    }
    if (raw.endsWith('\n'))
        raw.chop(1);
    if (raw.endsWith('\r'))
        raw.chop(1);
    if (raw.contains('\r')) {
        const QList<QByteArray> parts = raw.split('\r');
        for (qsizetype i = 1; i < parts.size(); ++i)
            pending_ << platform::fromCp1252(parts[i]);
        raw = parts.front();
    }
    line = platform::fromCp1252(raw);
    return true;
}

namespace {

// Records collected in memory and handed to the writer in blocks.
class BlockWriter {
public:
    explicit BlockWriter(platform::AtomicFile& f) : f_(f) {}
    bool add(const QByteArray& bytes)
    {
        buf_ += bytes;
        return buf_.size() < (1 << 16) || flush();
    }
    bool flush()
    {
        const bool ok = f_.write(buf_);
        buf_.clear();
        return ok;
    }

private:
    platform::AtomicFile& f_;
    QByteArray buf_;
};

} // namespace

TippImportErgebnis TextAlsTippliste(const QString& source, const QString& target,
                                    const platform::Progress& progress)
{
    TippImportErgebnis r;
    TextZeilenLeser in(source);
    if (GleicheDatei(source, target) || !in.open())
        return r;
    platform::AtomicFile out(target);
    if (!out.open())
        return r;
    BlockWriter w(out);
    platform::ProgressThrottle tick(progress);
    const qint64 total = in.size();
    QString line;
    char buf[TippSatz::Size];
    while (in.next(line)) {
        if (!tick(in.pos(), total)) {
            r.status = ImportStatus::Abgebrochen;
            return r;
        }
        const QStringList fields = NormalisiereZeile(line);
        if (fields.size() < 2 || fields.size() > 10)
            continue;
        TippSatz t;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const int v = FeldWert(fields[i]);
            if (v > 70) {
                r.status = ImportStatus::Datenfehler;
                return r;
            }
            t.z[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
        }
        t.setScheinNr(QStringLiteral("00000"));
        t.einsatz = 100;
        t.toBytes(buf);
        if (!w.add(QByteArray(buf, TippSatz::Size)))
            return r;
        ++r.records;
    }
    if (in.failed() || !w.flush() || !out.commit())
        return r;
    tick(total, total);
    r.status = ImportStatus::Ok;
    return r;
}

SystemImportErgebnis TextAlsSystem(const QString& source, const QString& workFile,
                                   const platform::Progress& progress)
{
    SystemImportErgebnis r;
    TextZeilenLeser in(source);
    if (GleicheDatei(source, workFile) || !in.open())
        return r;
    QFile::remove(workFile);
    QFile out(workFile);
    if (!out.open(QIODevice::WriteOnly))
        return r;
    auto fail = [&](ImportStatus s) {
        out.close();
        QFile::remove(workFile);
        r.status = s;
        return r;
    };
    std::array<bool, 71> marked{};
    platform::ProgressThrottle tick(progress);
    const qint64 total = in.size();
    QByteArray buf;
    QString line;
    while (in.next(line)) {
        if (!tick(in.pos(), total))
            return fail(ImportStatus::Abgebrochen);
        const QStringList fields = NormalisiereZeile(line);
        if (fields.size() < 2 || fields.size() > 10 || fields.front().isEmpty()
            || fields.front().front() < QLatin1Char('0') || fields.front().front() > QLatin1Char('9'))
            continue;                       // only rows that begin with a number
        for (const QString& f : fields) {
            const int v = FeldWert(f);
            if (v > 70)
                return fail(ImportStatus::Datenfehler);
            marked[static_cast<size_t>(v)] = true;
        }
        r.tt = static_cast<int>(fields.size());
        ++r.rows;
        buf += platform::toCp1252(fields.join(QLatin1Char(','))) + "\r\n";
        if (buf.size() >= (1 << 16)) {
            if (out.write(buf) != buf.size())
                return fail(ImportStatus::Fehler);
            buf.clear();
        }
    }
    if (in.failed() || out.write(buf) != buf.size() || !out.flush())
        return fail(ImportStatus::Fehler);
    out.close();
    for (int v = 1; v <= 70; ++v)
        r.nn += marked[static_cast<size_t>(v)] ? 1 : 0;
    for (int v = 1; v <= r.nn; ++v)
        if (!marked[static_cast<size_t>(v)])
            return fail(ImportStatus::Datenfehler);
    tick(total, total);
    r.status = ImportStatus::Ok;
    return r;
}

QString SystemDateiName(int tt, int nn, qint64 rows)
{
    return QStringLiteral("%1_%2_%3.TXT")
        .arg(tt, 2, 10, QLatin1Char('0'))
        .arg(nn, 2, 10, QLatin1Char('0'))
        .arg(rows, 5, 10, QLatin1Char('0'));
}

bool GleicheDatei(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}
