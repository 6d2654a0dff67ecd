/*
 * Treats a settings file as a list of text lines and keeps nothing between calls. Each call loads
 * the whole file with readLines, finds the section with findSection and then the key inside it
 * with findKey. The writing functions change the list and hand it to writeLines, which puts out
 * the complete file again. Lines that an edit does not concern, such as remarks and blank lines,
 * therefore stay in place.
 */
#include "platform/profile.h"

#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"

#include <QDir>

#include <QFile>
#include <optional>

namespace platform {
namespace {

// exists really means "read to the end": it is also false for a file that is there but cannot be
// opened or read.
QStringList readLines(const QString& file, bool* exists = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists)
            *exists = false;
        return {};
    }
    const QByteArray data = f.readAll();
    // A read that broke off yields no lines at all, so a caller cannot write a shortened file
    // back.
    if (f.error() != QFileDevice::NoError) {
        if (exists)
            *exists = false;
        return {};
    }
    if (exists)
        *exists = true;
    QStringList lines = decodeText(data).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The last line end leaves an empty piece: "a=1\r\n" splits into "a=1" and "". Kept, it would
    // add a blank line at each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Ergebnis writeLines(const QString& file, const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += toCp1252(l);
        out += "\r\n";
    }
    AtomicFile f(file);
    // The chain stops at the first step that fails, and the message takes its cause from there.
    if (f.open() && f.write(out) && f.commit())
        return Ergebnis::ok();
    return Ergebnis::fehler(mitUrsache(
        QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(file)), f.errorString()));
}

// Section name of a header line "[name]", or nullopt.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // A missing closing bracket is tolerated and text after it ignored: "[Abc" and "[ Abc ] x"
    // both give "Abc".
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// The first equals sign divides the line, so a value may contain more of them. A line without one
// has no key.
std::optional<QString> keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Index range [begin, end) of a section's body, begin = header index; -1 when missing.
struct Range { qsizetype header = -1; qsizetype end = -1; };

// The first section of that name counts, and the next header, whatever its name, ends it. A later
// section of the same name is not looked at.
Range findSection(const QStringList& lines, const QString& section)
{
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i]);
        if (!s)
            continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(*s, section))
            r.header = i;
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

// The first of several equal keys wins. For a missing section the range is empty and the answer is
// -1.
qsizetype findKey(const QStringList& lines, const Range& r, const QString& key)
{
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && sameName(*k, key))
            return i;
    }
    return -1;
}

} // namespace

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file, int size)
{
    const int limit = size > 0 ? size - 1 : 0;
    const QStringList lines = readLines(file);
    const Range r = findSection(lines, section);
    QString value = defaultValue;
    if (r.header >= 0) {
        const qsizetype i = findKey(lines, r, key);
        if (i >= 0) {
            value = lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).trimmed();
            // A single quote character is no pair and stays. Blanks inside the quotes survive,
            // because trimming came before.
            if (value.size() >= 2) {
                const QChar q = value.front();
                if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
                    value = value.mid(1, value.size() - 2);
            }
        }
    }
    // The cut comes last and applies to the default too: size 5 leaves at most 4 characters, size
    // 1 or less none.
    return value.left(limit);
}

bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& file)
{
    return WritePrivateProfileStrings(section, {{key, value}}, file).istOk();
}

Ergebnis WritePrivateProfileStrings(const QString& section, const QList<QPair<QString, QString>>& entries,
                                    const QString& file)
{
    bool lesbar = false;
    QStringList lines = readLines(file, &lesbar);
    // A file that is there but cannot be read is left alone: writing the keys into an
    // empty list would throw away every other setting.
    if (!lesbar && QFile::exists(file)) {
        // readLines passes on no cause, so the file is opened again to get one for the message.
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return Ergebnis::fehler(
            mitUrsache(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(QDir::toNativeSeparators(file)),
                       dateifehlerText(f)));
    }
    for (const auto& [key, value] : entries) {
        // Looked up anew for each entry: an insertion moves the section's end, and a section added
        // for the first entry must be found by the second.
        const Range r = findSection(lines, section);
        const QString entry = key.trimmed() + QLatin1Char('=') + value;
        if (r.header < 0) {
            lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
            continue;
        }
        const qsizetype i = findKey(lines, r, key);
        if (i >= 0) {
            lines[i] = entry;
        } else {
            // after the section's last non-empty line
            qsizetype at = r.end;
            // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, at
            // goes from 3 to 2, and the blank line still separates the sections.
            while (at > r.header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return writeLines(file, lines);
}

bool DeleteProfileKey(const QString& section, const QString& key, const QString& file)
{
    bool exists = false;
    QStringList lines = readLines(file, &exists);
    if (!exists)
        return true;
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return true;
    const qsizetype i = findKey(lines, r, key);
    if (i < 0)
        return true;
    lines.removeAt(i);
    return writeLines(file, lines).istOk();
}

bool DeleteProfileSection(const QString& section, const QString& file)
{
    bool exists = false;
    QStringList lines = readLines(file, &exists);
    if (!exists)
        return true;
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return true;
    // The header goes too, along with blank lines up to the next header, since end is exclusive.
    lines.remove(r.header, r.end - r.header);
    return writeLines(file, lines).istOk();
}

QStringList GetProfileKeys(const QString& section, const QString& file)
{
    const QStringList lines = readLines(file);
    const Range r = findSection(lines, section);
    QStringList keys;
    if (r.header < 0)
        return keys;
    for (qsizetype i = r.header + 1; i < r.end; ++i)
        if (const auto k = keyOf(lines[i]))
            keys << *k;
    return keys;
}

} // namespace platform
