#include "core/tippzeile.h"

namespace {

// The normalisation of a line, on its characters (char16_t) or on its Windows-1252 bytes
// (char). Writes the fields joined by "," to out (room for size characters); their length.
template <typename C>
qsizetype normalisiere(const C* line, qsizetype size, C* out)
{
    qsizetype b = 0;
    qsizetype e = size;
    while (b < e && line[b] == ' ')
        ++b;
    while (e > b && line[e - 1] == ' ')
        --e;
    qsizetype len = 0;
    for (qsizetype i = b; i < e; ++i) {
        C c = line[i];
        switch (c) {
        case ';': case ' ': case '\t': case ':': case '.': case '>': case '<':
        case '|': case '-': case '_': case '/':
            c = ',';
            break;
        default:
            break;
        }
        if (c == ',' && len > 0 && out[len - 1] == ',')
            continue;                       // runs of separators count once
        out[len++] = c;
    }
    while (len > 0 && out[len - 1] == ',')
        --len;
    return len;
}

template <typename C>
int feldWert(const C* p, const C* end)
{
    int v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        if (v < 1000000)
            v = v * 10 + (*p - '0');
    return v;
}

const char16_t* zeichen(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

} // namespace

QStringList NormalisiereZeile(const QString& line)
{
    QString out(line.size(), Qt::Uninitialized);
    out.resize(normalisiere(zeichen(line), line.size(), reinterpret_cast<char16_t*>(out.data())));
    return out.split(QLatin1Char(','));
}

int FeldWert(const QString& field) { return feldWert(zeichen(field), zeichen(field) + field.size()); }

void NormalisiereZeile(QByteArrayView line, QByteArray& out)
{
    out.resize(line.size());
    out.resize(normalisiere(line.data(), line.size(), out.data()));
}

int FeldWert(const char* p, const char* end) { return feldWert(p, end); }
