#include "core/modExpander.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <memory>
#include <vector>

namespace {

QDateTime (*g_clock)() = nullptr;

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

struct Entry {
    QString name;
    qint64 offset = 0;   // of the data inside the archive
    qint32 length = 0;
};

bool readExact(QFile& f, char* buf, qint64 n)
{
    return f.read(buf, n) == n;
}

// A plain file name: no folder part, no parent reference, nothing a file system reads
// as a path or a drive.
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// Reads the table of entries and checks it against the archive's size. Returns false
// when the archive does not hold up; n receives the entry count as read.
bool readTable(QFile& f, qint32& n, std::vector<Entry>& entries)
{
    const qint64 size = f.size();
    char b4[4];
    char b2[2];
    if (!readExact(f, b4, 4))
        return false;
    n = qFromLittleEndian<qint32>(b4);
    if (n < 1)
        return true;
    // Every entry takes at least 2 + 1 + 4 bytes.
    if (n > (size - 4) / 7)
        return false;
    entries.reserve(static_cast<size_t>(n));
    qint64 pos = 4;
    for (qint32 i = 0; i < n; ++i) {
        if (!readExact(f, b2, 2))
            return false;
        pos += 2;
        const qint16 l = qFromLittleEndian<qint16>(b2);
        if (l < 1 || l > size - pos)
            return false;
        QByteArray name(l, '\0');
        if (!readExact(f, name.data(), l))
            return false;
        pos += l;
        if (!readExact(f, b4, 4))
            return false;
        pos += 4;
        const qint32 d = qFromLittleEndian<qint32>(b4);
        if (d < 0 || d > size - pos)
            return false;
        Entry e;
        e.name = platform::fromCp1252(name);
        if (!isPlainFileName(e.name))
            return false;
        e.offset = pos;
        e.length = d;
        entries.push_back(e);
        pos += d;
        if (!f.seek(pos))
            return false;
    }
    return true;
}

// The files already in the folder, found by their name without regard to case, as the
// archives were made on a system that does not tell the cases apart.
class Ordnerinhalt {
public:
    explicit Ordnerinhalt(const QString& folder) : folder_(folder)
    {
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
        for (const QString& n : names)
            merken(n);
    }
    // The path an entry of this name is written to: an existing file of the same name,
    // otherwise the name as the archive spells it.
    QString pfad(const QString& name)
    {
        QString aufDerPlatte = name;
        if (!exakt_.contains(name))
            aufDerPlatte = gefaltet_.value(name.toCaseFolded(), name);
        merken(aufDerPlatte);
        return folder_ + QLatin1Char('/') + aufDerPlatte;
    }

private:
    void merken(const QString& n)
    {
        exakt_.insert(n);
        gefaltet_.insert(n.toCaseFolded(), n);   // the first of several spellings stays
    }
    QString folder_;
    QSet<QString> exakt_;
    QHash<QString, QString> gefaltet_;
};

// Writes an entry to a finished work file; it takes the place of the file only with the
// others of the archive. The new file never goes through a link: a link of the entry's name
// is replaced by the file itself, so nothing outside the folder changes.
std::unique_ptr<platform::AtomicFile> writeEntry(QFile& f, const Entry& e, const QString& path)
{
    if (!f.seek(e.offset))
        return nullptr;
    auto out = std::make_unique<platform::AtomicFile>(path, 0);
    if (!out->open())
        return nullptr;
    qint64 left = e.length;
    QByteArray buf;
    while (left > 0) {
        buf = f.read(qMin<qint64>(left, 1 << 16));
        if (buf.isEmpty() || !out->write(buf))
            return nullptr;
        left -= buf.size();
    }
    if (!out->finish(false))
        return nullptr;
    return out;
}

QString padTimed(const QString& text)
{
    return text.leftJustified(41, QLatin1Char(' ')) + now().toString(QStringLiteral("hh:mm:ss"));
}

// "Bank0.dat" -> "Bank0.da0", whatever the case of the extension on disk.
QString donePath(const QString& archive)
{
    return archive.left(archive.size() - 4) + QStringLiteral(".da0");
}

} // namespace

int Bank_Expandieren(const QString& archive, const QString& targetFolder)
{
    if (!QFileInfo(archive).isFile())
        return 0;
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint32 n = 0;
    std::vector<Entry> entries;
    if (!readTable(f, n, entries))
        return -1;
    if (n < 1)
        return n;
    QString folder = targetFolder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Every entry is written as a work file first; one sync puts them all on the disk, and
    // only then do they take the places of their files. A failure before writes nothing.
    Ordnerinhalt inhalt(folder);
    std::vector<std::unique_ptr<platform::AtomicFile>> outs;
    outs.reserve(entries.size());
    for (const Entry& e : entries) {
        auto out = writeEntry(f, e, inhalt.pfad(e.name));
        if (!out)
            return -1;
        outs.push_back(std::move(out));
    }
    if (!platform::syncFileSystemOf(folder))
        return -1;
    for (const auto& out : outs)
        if (!out->replaceTarget())
            return -1;
    return n;
}

void Banken_Entpacken(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return;

    struct Group {
        const char* folder;
        const char* prefix;
    };
    static const Group groups[] = {{"Garantie", "Bank"}, {"Profi", "ProBank"}, {"Diagonal", "DiagonalBank"}};

    const QDateTime start = now();
    const QString ruler(49, QLatin1Char('='));
    QStringList log;
    log << ruler
        << QStringLiteral("===== ") + start.toString(QStringLiteral("dd.MM.yyyy"))
               + QStringLiteral(" entpacke Garantie-Systeme ======")
        << ruler;

    const QString root = platform::programFolder();
    for (const Group& g : groups) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int j = 0; j < 4; ++j) {
                const QString name = QLatin1String(g.prefix) + QString::number(j) + QStringLiteral(".dat");
                const QString folder = platform::resolvePath(
                    root, QStringLiteral("Systeme/") + QLatin1String(g.folder) + QStringLiteral("/Bank") + QString::number(j));
                const QString archive = platform::resolvePath(folder, name);
                if (!QFileInfo(archive).isFile()) {
                    log << QStringLiteral("Archiv ") + name + QStringLiteral(" fehlt.");
                    continue;
                }
                QString t = QStringLiteral("entpacke ") + name;
                if (Bank_Expandieren(archive, folder) < 1) {
                    t += QStringLiteral(" FEHLER");
                } else {
                    const QString done = platform::resolvePath(folder, QFileInfo(donePath(archive)).fileName());
                    if (QFileInfo::exists(done))
                        QFile::remove(done);
                    QFile::rename(archive, donePath(archive));
                    if (QFileInfo::exists(archive))
                        QFile::remove(archive);
                    t += QStringLiteral(" OK");
                }
                log << padTimed(t);
            }
        }
    }

    const qint64 seconds = start.secsTo(now());
    log << ruler << padTimed(QStringLiteral("Entpack-Dauer: ") + QString::number(seconds) + QStringLiteral(" Sec."))
        << ruler;

    QByteArray bytes;
    for (const QString& line : std::as_const(log))
        bytes += platform::toCp1252(line) + "\r\n";
    platform::replaceFileContents(platform::inProgramFolder(QStringLiteral("EXPANDER.LOG")), bytes);
}

void setExpanderClock(QDateTime (*clock)())
{
    g_clock = clock;
}
