/*
 * Tests, reads, deletes, names and opens files, and supplies the program's data folders. Free
 * names come from raising a counter in brackets until no file has that name; FreierDateiname hands
 * five-character extensions to GetFreeFileName and counts for the others itself. Failures come
 * back as return values, and the two opening functions wrap theirs in an Ergebnis with a message
 * for the user.
 */
#include "core/modDateien.h"

#include "core/modSubroutinen.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        // Wildcards work in the file name only, not in the folder part. Name filters ignore letter
        // case by default, and a matching folder does not count.
        QDir dir = info.dir();
        dir.setNameFilters({name});
        dir.setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        return !dir.entryList().isEmpty();
    }
    return info.isFile();
}

qint64 GetFileLen(const QString& path)
{
    const QFileInfo info(path);
    // -1 tells a missing file from an empty one, which gives 0.
    if (path.isEmpty() || !info.isFile())
        return -1;
    return info.size();
}

QString ReadWholeFile(const QString& path)
{
    // Missing, unreadable and empty files all give an empty string, so the caller cannot tell them
    // apart.
    if (!FileExists(path))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return platform::decodeText(f.readAll());
}

// Returns 0 when the file is gone, 1 when removal failed and 2 when path is no file. Without
// allowUndo the file is deleted for good.
int DeleteToRecycleBin(const QString& path, bool allowUndo, bool /*confirm*/)
{
    if (!QFileInfo(path).isFile())
        return 2;
    if (allowUndo)
        return platform::moveToTrash(path) ? 0 : 1;
    return QFile::remove(path) ? 0 : 1;
}

QString AddDoubleNull(QString& text)
{
    const QChar nul(u'\0');
    // Adds just the nulls that are missing, and changes the caller's string as well as returning
    // it.
    if (!text.endsWith(QString(2, nul)))
        text += text.endsWith(nul) ? QString(nul) : QString(2, nul);
    return text;
}

QString GetFreeFileName(const QString& path)
{
    if (path.size() < 5)
        return path + QStringLiteral("(1)");
    // The last five characters are taken as the extension, as in ".KENO": "Tipp.KENO" becomes
    // "Tipp(1).KENO", or "Tipp(2).KENO" if that exists.
    QString head = path.left(path.size() - 5);
    const QString ext = path.right(5);
    if (!head.endsWith(QLatin1Char(')'))) {
        head += QStringLiteral("(1)");
        if (!FileExists(head + ext))
            return head + ext;
    }
    // Brackets in a folder name must not be taken for the counter.
    const qsizetype nameStart = head.lastIndexOf(QLatin1Char('/')) + 1;
    do {
        const qsizetype open = head.lastIndexOf(QLatin1Char('('));
        if (open < nameStart) {
            // ")" without "(" in the file name: no counter yet, start one.
            head += QStringLiteral("(1)");
            // In a do-while loop this jumps to the condition, so the new "(1)" name is still
            // tested.
            continue;
        }
        const QString inner = head.mid(open + 1, head.size() - open - 2);
        // A counter too large for a whole number counts as none, like a word in the brackets.
        const double wert = Val(inner);
        // The range check keeps the cast valid; 12 gives 13, a negative value restarts at 1.
        const long long next = wert >= 0 && wert < 1e15 ? static_cast<long long>(wert) + 1 : 1;
        head = head.left(open) + QLatin1Char('(') + QString::number(next) + QLatin1Char(')');
    } while (FileExists(head + ext));
    return head + ext;
}

QString GetTippName(const QString& path)
{
    const qsizetype p = path.lastIndexOf(QLatin1Char('/'));
    if (p < 0)
        return QString();
    QString name = path.mid(p + 1);
    name.remove(QStringLiteral(".KENO"), Qt::CaseSensitive);
    return name;
}

qint64 AnzTxtRows(const QString& path, int mode)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = f.size();
    if (size <= 0)
        return 0;
    // Mode 1 counts CR LF pairs, mode 0 does so below 1 MiB; otherwise each CR counts.
    const bool pairs = mode == 1 || (mode == 0 && size < 1024 * 1024);
    qint64 count = 0;
    char last1 = 0, last2 = 0;   // the file's last and second-to-last byte so far
    while (!f.atEnd()) {
        const QByteArray block = f.read(64 * 1024);
        if (block.isEmpty())
            break;
        const char* p = block.constData();
        const qsizetype n = block.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (pairs) {
                // last1 carries the previous block's final byte, so a pair split between two
                // blocks is counted.
                if (p[i] == '\n' && (i > 0 ? p[i - 1] : last1) == '\r')
                    ++count;
            } else if (p[i] == '\r') {
                ++count;
            }
        }
        // Must come before last1 is overwritten, because a one-byte block needs its old value.
        last2 = n >= 2 ? p[n - 2] : last1;
        last1 = p[n - 1];
    }
    // A last row without a line end counts too: "a\r\nb" has one pair and gives 2, "a\r\nb\r\n"
    // also gives 2.
    if (size < 2 || last2 != '\r')
        ++count;
    return count;
}

namespace {

Ergebnis oeffnenFehlgeschlagen(const QString& was, const QString& ziel, const QString& fehlt)
{
    return Ergebnis::fehler(was + QStringLiteral(" konnte nicht geöffnet werden:") + QStringLiteral("\r\n") + ziel
                                + QStringLiteral("\r\n\r\n") + fehlt,
                            QStringLiteral("Öffnen nicht möglich"));
}

} // namespace

Ergebnis DateiOeffnen(const QString& filePath, const QString& was)
{
    if (platform::openDocument(filePath))
        return Ergebnis::ok();
    return oeffnenFehlgeschlagen(was.isEmpty() ? QStringLiteral("Die Datei") : was, filePath,
                                 QStringLiteral("Es ist kein Programm eingerichtet, das diese Datei öffnet."));
}

Ergebnis AdresseOeffnen(const QString& url)
{
    if (platform::openUrl(url))
        return Ergebnis::ok();
    const bool mail = url.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    // Cuts "mailto:" and everything from the "?" on, so the message shows the recipient without
    // subject or body.
    return oeffnenFehlgeschlagen(mail ? QStringLiteral("Die E-Mail") : QStringLiteral("Die Internetseite"),
                                 mail ? url.mid(7).section(QLatin1Char('?'), 0, 0) : url,
                                 mail ? QStringLiteral("Es ist kein E-Mail-Programm eingerichtet.")
                                      : QStringLiteral("Es ist kein Webbrowser eingerichtet."));
}

namespace {

QString ordner(const QString& name)
{
    const QString f = platform::inProgramFolder(name);
    // Creates the folder on demand, with its parents; an existing one is left as it is.
    QDir().mkpath(f);
    return f;
}

} // namespace

QString TippsOrdner() { return ordner(QStringLiteral("TIPPS")); }
QString TextOrdner() { return ordner(QStringLiteral("Textdateien")); }
QString SystemOrdner() { return ordner(QStringLiteral("Systeme")); }

QString FreierDateiname(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start belongs to the name, so ".abc" has no extension.
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    if (ext.size() == 5)
        return GetFreeFileName(path);
    // Other extensions (or none): the same counting before the extension.
    QString head = path.left(path.size() - ext.size());
    int n = 0;
    if (head.endsWith(QLatin1Char(')'))) {
        const qsizetype open = head.lastIndexOf(QLatin1Char('('));
        if (open > head.lastIndexOf(QLatin1Char('/'))) {
            // Stopping at 1000000 keeps n below ten million, so the int cannot overflow.
            for (const QChar c : QStringView(head).mid(open + 1)) {   // its leading digits
                if (c < QLatin1Char('0') || c > QLatin1Char('9') || n >= 1000000)
                    break;
                n = n * 10 + (c.unicode() - '0');
            }
            // "Liste(3).txt" leaves "Liste" with n = 3, so the first candidate is "Liste(4).txt".
            head.truncate(open);
        }
    }
    QString candidate;
    do {
        candidate = head + QLatin1Char('(') + QString::number(++n) + QLatin1Char(')') + ext;
    } while (QFileInfo::exists(candidate));
    return candidate;
}
