/*
 * Reads RTF bytes in one forward pass into paragraphs of equally formatted runs, then writes those
 * as simple HTML. Leser::lesen splits the input into braces, control sequences and plain bytes;
 * steuerung parses a control sequence and passes it to symbol or wortAusfuehren, which change the
 * current state or emit text. All text goes through zeichen, the one place that drops skipped
 * destinations and replacement characters. Braces save and restore the state, so formatting ends
 * with its group.
 */
#include "mainwindow/modRtf.h"

#include "platform/codec1252.h"

#include <QFile>
#include <QSet>

namespace tipplisten {

namespace {

// The state a group inherits at its opening brace and gives up at its closing one. Alignment is
// not part of it; that belongs to the paragraph.
struct Zustand {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool ueberspringen = false;   // inside a destination that is not text
    int uc = 1;                   // replacement characters after \uN
};

bool istBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

int hexWert(char c)
{
    if (istZiffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control words whose group holds no document text. The match is case-sensitive, and of a field
// only the instruction is dropped, so its result text stays.
const QSet<QByteArray>& ausgelasseneZiele()
{
    static const QSet<QByteArray> ziele = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "headerf", "footerl", "footerr", "footerf", "object", "listtable", "listoverridetable",
        "rsidtbl", "generator", "themedata", "colorschememapping", "datastore", "latentstyles",
        "xmlnstbl", "fldinst", "filetbl", "revtbl", "pgdsctbl", "mmathPr", "footnote",
    };
    return ziele;
}

// Good for a single call of lesen. Until that call ends absaetze_ holds at least one paragraph,
// which zeichen, absatz and the alignment words rely on when they use back().
class Leser {
public:
    explicit Leser(QByteArrayView rtf) : in_(rtf) { absaetze_.emplace_back(); }

    std::vector<RtfAbsatz> lesen()
    {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                stapel_.push_back(z_);
                // A brace ends the run of replacement characters, so a short one cannot swallow
                // text beyond its group.
                rest_ = 0;
            } else if (c == '}') {
                // A surplus closing brace is ignored and leaves the state as it is.
                if (!stapel_.empty()) {
                    z_ = stapel_.back();
                    stapel_.pop_back();
                }
                rest_ = 0;
            } else if (c == '\\') {
                steuerung();
            } else if (c == '\r' || c == '\n') {
                // line ends in the source carry no meaning
            } else {
                zeichen(platform::fromCp1252(QByteArrayView(&c, 1)));
            }
        }
        // A last paragraph without \par counts when it holds text.
        if (absaetze_.back().laeufe.empty())
            absaetze_.pop_back();
        return absaetze_;
    }

private:
    void zeichen(const QString& s)
    {
        // Tested before ueberspringen, so replacement characters are counted off inside skipped
        // groups too.
        if (rest_ > 0) {
            --rest_;
            return;
        }
        if (z_.ueberspringen)
            return;
        auto& laeufe = absaetze_.back().laeufe;
        // A run starts only when text arrives in a new format: "a{\b b}c" gives three runs, while
        // switching bold on and off with nothing between gives none.
        if (laeufe.empty() || laeufe.back().fett != z_.fett || laeufe.back().kursiv != z_.kursiv
            || laeufe.back().unterstrichen != z_.unterstrichen) {
            laeufe.push_back({QString(), z_.fett, z_.kursiv, z_.unterstrichen});
        }
        laeufe.back().text += s;
    }

    void absatz()
    {
        if (z_.ueberspringen)
            return;
        // Alignment carries over to the next paragraph until \pard or another alignment word
        // changes it.
        const bool zentriert = absaetze_.back().zentriert;
        absaetze_.emplace_back();
        absaetze_.back().zentriert = zentriert;
    }

    void steuerung()
    {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        if (!istBuchstabe(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && istBuchstabe(in_[pos_]))
            ++pos_;
        const QByteArray wort = in_.sliced(start, pos_ - start).toByteArray();
        bool hatZahl = false;
        bool negativ = false;
        long long zahl = 0;
        // A hyphen counts as a sign only before a digit; otherwise it stays in the input as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && istZiffer(in_[pos_ + 1])) {
            negativ = true;
            ++pos_;
        }
        while (pos_ < in_.size() && istZiffer(in_[pos_])) {
            hatZahl = true;
            // Stops growing at seven digits, so the value fits an int; further digits are still
            // consumed and do not show up as text.
            if (zahl < 1000000)
                zahl = zahl * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negativ)
            zahl = -zahl;
        // One blank only ends the control word; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        wortAusfuehren(wort, hatZahl, static_cast<int>(zahl));
    }

    void symbol(char c)
    {
        switch (c) {
        case '\'': {
            if (pos_ + 1 < in_.size()) {
                const int hi = hexWert(in_[pos_]);
                const int lo = hexWert(in_[pos_ + 1]);
                if (hi >= 0 && lo >= 0) {
                    pos_ += 2;
                    // For example \'e4 gives 14 * 16 + 4 = 228, which is "ä" in Windows-1252.
                    const char b = static_cast<char>(hi * 16 + lo);
                    zeichen(platform::fromCp1252(QByteArrayView(&b, 1)));
                }
            }
            break;
        }
        case '\\': case '{': case '}':
            zeichen(QString(QLatin1Char(c)));
            break;
        case '~':
            zeichen(QString(QChar(0x00A0)));
            break;
        case '_':
            zeichen(QString(QChar(0x2011)));
            break;
        case '*':
            // Stays set until the closing brace restores the outer state.
            z_.ueberspringen = true;
            break;
        // A backslash before a line end means \par. With CR LF the CR makes the paragraph and
        // lesen then ignores the LF.
        case '\r': case '\n':
            absatz();
            break;
        default:   // \- optional hyphen and unknown symbols
            break;
        }
    }

    void wortAusfuehren(const QByteArray& w, bool hatZahl, int n)
    {
        // A bare \b or a non-zero number switches on, \b0 switches off.
        const bool an = !hatZahl || n != 0;
        if (ausgelasseneZiele().contains(w)) {
            z_.ueberspringen = true;
        } else if (w == "par") {
            absatz();
        } else if (w == "line") {
            zeichen(QStringLiteral("\n"));
        } else if (w == "tab") {
            zeichen(QStringLiteral("\t"));
        } else if (w == "b") {
            z_.fett = an;
        } else if (w == "i") {
            z_.kursiv = an;
        } else if (w == "ul") {
            z_.unterstrichen = an;
        } else if (w == "ulnone") {
            z_.unterstrichen = false;
        } else if (w == "plain") {
            z_.fett = z_.kursiv = z_.unterstrichen = false;
        } else if (w == "pard") {
            absaetze_.back().zentriert = false;
        } else if (w == "qc") {
            absaetze_.back().zentriert = true;
        } else if (w == "ql" || w == "qj" || w == "qr") {
            absaetze_.back().zentriert = false;
        } else if (w == "uc") {
            z_.uc = hatZahl && n >= 0 ? n : 1;
        } else if (w == "u" && hatZahl) {
            const int code = n < 0 ? n + 65536 : n;
            zeichen(QString(QChar(static_cast<char16_t>(code))));
            // Set after the character is emitted, or zeichen would drop that character as its own
            // replacement.
            rest_ = z_.uc;
        } else if (w == "emdash") {
            zeichen(QString(QChar(0x2014)));
        } else if (w == "endash") {
            zeichen(QString(QChar(0x2013)));
        } else if (w == "lquote") {
            zeichen(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            zeichen(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            zeichen(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            zeichen(QString(QChar(0x201D)));
        } else if (w == "bullet") {
            zeichen(QString(QChar(0x2022)));
        }
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    Zustand z_;
    std::vector<Zustand> stapel_;
    int rest_ = 0;   // replacement characters still to skip after \uN
    std::vector<RtfAbsatz> absaetze_;
};

// Works character by character, so the "&" of an inserted entity is not escaped again. Tabs become
// hard blanks because HTML collapses ordinary white space.
QString htmlText(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\n': out += QStringLiteral("<br>"); break;
        case '\t': out += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"); break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::vector<RtfAbsatz> RtfLesen(QByteArrayView rtf)
{
    return Leser(rtf).lesen();
}

QString RtfNachHtml(const std::vector<RtfAbsatz>& absaetze)
{
    QString html = QStringLiteral("<html><body>\n");
    for (const RtfAbsatz& a : absaetze) {
        html += a.zentriert ? QStringLiteral("<p align=\"center\">") : QStringLiteral("<p>");
        // Without content an empty paragraph would collapse and the blank line would be lost.
        if (a.laeufe.empty())
            html += QStringLiteral("&nbsp;");
        for (const RtfLauf& l : a.laeufe) {
            // Escaped before the tags are wrapped around it, which would otherwise show as text.
            // Bold ends up outermost: <b><i><u>.
            QString t = htmlText(l.text);
            if (l.unterstrichen)
                t = QStringLiteral("<u>") + t + QStringLiteral("</u>");
            if (l.kursiv)
                t = QStringLiteral("<i>") + t + QStringLiteral("</i>");
            if (l.fett)
                t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
            html += t;
        }
        html += QStringLiteral("</p>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

QString RtfDateiNachHtml(const QString& path)
{
    QFile f(path);
    // An empty file that opens still gives the bare HTML frame, so "" tells the caller that
    // opening failed.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return RtfNachHtml(f.readAll());
}

} // namespace tipplisten
