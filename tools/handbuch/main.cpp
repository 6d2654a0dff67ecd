// Builds the manual "quotara-handbuch-2025.pdf" from the help pages of the program folder's
// Dokumente: a title page, a table of contents with page numbers, then every page of the
// help's contents list (the list <ul class="inhalt"> of Hilfe.htm) in that order, each on a
// new page, A4, with the page number at the foot of every page but the title page.
//
//   quotara_handbuch <folder Dokumente> <target.pdf>
//
// The pages are Windows-1252 like every text file of the program. Links between help pages
// mean nothing on paper and are printed as plain text; links to web addresses stay links.
// Navigation lines of the help window (<p class="navi">) are left out.
#include "platform/codec1252.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cstdio>

#ifndef HANDBUCH_VERSION
#define HANDBUCH_VERSION ""
#endif

namespace {

const QString kTitel = QStringLiteral("Quotara \u2013 Handbuch");

struct Kapitel {
    QString datei;
    QString titel;
    QString html;   // the page's body, ready to be joined
};

[[noreturn]] void fehler(const QString& text)
{
    std::fprintf(stderr, "quotara_handbuch: %s\n", qPrintable(text));
    std::exit(1);
}

QString lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        fehler(QStringLiteral("%1 kann nicht gelesen werden").arg(pfad));
    return platform::fromCp1252(f.readAll());
}

QString klartext(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The pages of the contents list of Hilfe.htm, each once, in the order of the list.
QStringList inhaltsSeiten(const QString& hilfe)
{
    static const QRegularExpression liste(QStringLiteral("<ul\\s+class=\"inhalt\"\\s*>(.*?)</ul>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)(#[^\"]*)?\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = liste.match(hilfe);
    if (!m.hasMatch())
        fehler(QStringLiteral("Hilfe.htm hat keine Inhaltsliste <ul class=\"inhalt\">"));
    QStringList seiten;
    for (auto it = href.globalMatch(m.captured(1)); it.hasNext();) {
        const QString ziel = it.next().captured(1);
        if (!ziel.contains(QLatin1Char(':')) && !seiten.contains(ziel))
            seiten << ziel;
    }
    if (seiten.isEmpty())
        fehler(QStringLiteral("die Inhaltsliste von Hilfe.htm nennt keine Seite"));
    return seiten;
}

Kapitel kapitel(const QDir& ordner, const QString& datei)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression navi(QStringLiteral("<p\\s+class=\"navi\"[^>]*>.*?</p>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression h1(QStringLiteral("<h1([^>]*)>(.*?)</h1>"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lokalerLink(QStringLiteral("<a\\s+href=\"(?!https?:|mailto:)[^\"]*\"[^>]*>(.*?)</a>"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    const QString html = lesen(ordner.filePath(datei));
    const QRegularExpressionMatch b = body.match(html);
    QString inhalt = b.hasMatch() ? b.captured(1) : html;
    inhalt.remove(navi);
    // Links between help pages mean nothing on paper: their text stays, the link goes.
    inhalt.replace(lokalerLink, QStringLiteral("\\1"));
    const QRegularExpressionMatch h = h1.match(inhalt);
    if (!h.hasMatch())
        fehler(QStringLiteral("%1 hat keine Überschrift <h1>").arg(datei));
    // Every chapter begins on a new page.
    inhalt.replace(h.capturedStart(0), h.capturedLength(0),
                   QStringLiteral("<h1%1 style=\"page-break-before: always\">%2</h1>").arg(h.captured(1), h.captured(2)));
    return {datei, klartext(h.captured(2)), inhalt};
}

// The whole manual as one HTML text; seiten are the chapters' page numbers for the table of
// contents ("00" until they are known). Lengths in px are 1/96 inch.
QString dokumentHtml(const QList<Kapitel>& kapitel, const QList<int>& seiten)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<p>&nbsp;</p><p style=\"margin-top: 230px\" align=\"center\"><span style=\"font-size: 30pt; font-weight: bold;\">")
            + kTitel.toHtmlEscaped() + QStringLiteral("</span></p>");
    html += QStringLiteral("<p align=\"center\" style=\"font-size: 13pt;\">Verwaltung von KENO-Tipplisten</p>");
    if (!QStringLiteral(HANDBUCH_VERSION).isEmpty())
        html += QStringLiteral("<p align=\"center\" style=\"font-size: 12pt; margin-top: 40px\">Version ")
                + QStringLiteral(HANDBUCH_VERSION) + QStringLiteral("</p>");
    html += QStringLiteral("<p align=\"center\" style=\"margin-top: 360px; font-size: 9pt;\">"
                           "Dieses Handbuch enthält die Seiten der Programmhilfe (Taste F1).<br>"
                           "Spielen Sie verantwortungsvoll. Glücksspiel kann süchtig machen.</p>");

    html += QStringLiteral("<h1 style=\"page-break-before: always\">Inhalt</h1>"
                           "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" style=\"font-size: 11pt;\">");
    for (int i = 0; i < kapitel.size(); ++i) {
        const QString nr = i < seiten.size() ? QString::number(seiten[i]) : QStringLiteral("00");
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\" width=\"15%\">%2</td></tr>")
                    .arg(kapitel[i].titel.toHtmlEscaped(), nr);
    }
    html += QStringLiteral("</table>");
    for (const Kapitel& k : kapitel)
        html += k.html;
    html += QStringLiteral("</body></html>");
    return html;
}

// The page (from 1) on which each chapter's heading stands.
QList<int> kapitelSeiten(QTextDocument& doc, int anzahl)
{
    QList<int> seiten;
    const qreal hoehe = doc.pageSize().height();
    bool inhalt = true;   // the first heading on a new page is the table of contents
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (f.headingLevel() != 1 || !(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        if (inhalt) {
            inhalt = false;
            continue;
        }
        const qreal y = doc.documentLayout()->blockBoundingRect(b).top();
        seiten << static_cast<int>(y / hoehe) + 1;
    }
    if (seiten.size() != anzahl)
        fehler(QStringLiteral("%1 Kapitel erwartet, %2 Überschriften gefunden").arg(anzahl).arg(seiten.size()));
    return seiten;
}

// Lays the chapters out on A4 pages and writes them to datei.
void handbuchSchreiben(const QList<Kapitel>& kapitelListe, const QString& datei)
{
    QPdfWriter pdf(datei);
    pdf.setTitle(kTitel);
    pdf.setCreator(QStringLiteral("Quotara"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(22, 20, 22, 14), QPageLayout::Millimeter));
    const QRect flaeche = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const int fussHoehe = pdf.resolution() * 12 / 25;   // about 12 mm below the text

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 18pt; color: #1a3c6e; margin-bottom: 12px; }"
        "h2 { font-size: 13pt; color: #1a3c6e; margin-top: 16px; margin-bottom: 6px; }"
        "h3 { font-size: 11pt; margin-top: 12px; margin-bottom: 4px; }"
        "p { margin-top: 0px; margin-bottom: 7px; }"
        "li { margin-top: 0px; margin-bottom: 3px; }"
        "th { background-color: #e4e9f2; }"));
    doc.setPageSize(QSizeF(flaeche.width(), flaeche.height() - fussHoehe));

    // Page numbers of the chapters: laid out once with placeholders, then with the numbers
    // found, until they stay the same.
    QList<int> seiten;
    for (int lauf = 0; lauf < 4; ++lauf) {
        doc.setHtml(dokumentHtml(kapitelListe, seiten));
        const QList<int> neu = kapitelSeiten(doc, static_cast<int>(kapitelListe.size()));
        if (neu == seiten)
            break;
        seiten = neu;
    }

    const int anzahl = doc.pageCount();
    const qreal hoehe = doc.pageSize().height();
    QPainter p;
    if (!p.begin(&pdf))
        fehler(QStringLiteral("%1 kann nicht geschrieben werden").arg(datei));
    const QFont fuss(QStringLiteral("DejaVu Sans"), 8);
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        p.translate(0, -i * hoehe);
        doc.drawContents(&p, QRectF(0, i * hoehe, doc.pageSize().width(), hoehe));
        p.restore();
        if (i == 0)
            continue;   // the title page has no foot
        p.save();
        p.setFont(fuss);
        p.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF zeile(0, flaeche.height() - fussHoehe / 2.0, flaeche.width(), fussHoehe / 2.0);
        p.drawLine(QPointF(0, zeile.top()), QPointF(flaeche.width(), zeile.top()));
        p.drawText(zeile, Qt::AlignLeft | Qt::AlignVCenter, kTitel);
        p.drawText(zeile, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Seite %1 von %2").arg(i + 1).arg(anzahl));
        p.restore();
    }
    if (!p.end())
        fehler(QStringLiteral("%1 kann nicht geschrieben werden").arg(datei));
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform asks for a runtime folder, which a build machine may lack.
    QTemporaryDir laufzeit;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && laufzeit.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        fehler(QStringLiteral("Aufruf: quotara_handbuch <Ordner Dokumente> <Ziel.pdf>"));
    const QDir ordner(args[1]);
    const QString ziel = args[2];

    QList<Kapitel> kapitelListe;
    for (const QString& seite : inhaltsSeiten(lesen(ordner.filePath(QStringLiteral("Hilfe.htm")))))
        kapitelListe << kapitel(ordner, seite);

    // Written beside the target first, so that a failed run leaves no half manual.
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    const QString arbeit = ziel + QStringLiteral(".tmp");
    handbuchSchreiben(kapitelListe, arbeit);
    QFile::remove(ziel);
    if (!QFile::rename(arbeit, ziel))
        fehler(QStringLiteral("%1 kann nicht angelegt werden").arg(ziel));
    return 0;
}
