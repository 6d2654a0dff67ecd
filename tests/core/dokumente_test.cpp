// The documents the program folder ships: the help pages in dist/Dokumente and the manual
// that the build makes from them into the program folder.
#include "core/modHilfe_ui.h"
#include "platform/codec1252.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QDir& dokumente()
{
    static const QDir d(QStringLiteral(QUOTARA_DIST) + "/Dokumente");
    return d;
}

QString seite(const QString& name)
{
    return platform::fromCp1252(testenv::readFile(dokumente().filePath(name)));
}

// The anchors a page defines (<a name="x"> and id="x").
QSet<QString> anker(const QString& html)
{
    static const QRegularExpression re(QStringLiteral("\\b(?:name|id)=\"([^\"]+)\""));
    QSet<QString> out;
    for (auto it = re.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

struct Link {
    QString datei;    // "" for a link inside the page
    QString anker;
};

// Every link of a page to the help's own pages (web and mail addresses left out).
QList<Link> links(const QString& html)
{
    static const QRegularExpression re(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    QList<Link> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).contains(QLatin1Char(':')))
            out.append({m.captured(1), m.captured(2)});
    }
    return out;
}

// The pages of the contents list of Hilfe.htm, the chapters of the manual.
QStringList kapitel()
{
    static const QRegularExpression liste(QStringLiteral("<ul class=\"inhalt\">(.*?)</ul>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = liste.match(seite(HilfeStartseite()));
    QStringList out;
    if (!m.hasMatch())
        return out;
    for (const Link& l : links(m.captured(1)))
        if (!out.contains(l.datei))
            out << l.datei;
    return out;
}

} // namespace

TEST(Dokumente, HelpPagesAreWindows1252WithCrlfAndEveryLinkFindsItsPageAndAnchor)
{
    const QStringList pages = dokumente().entryList({"*.htm"}, QDir::Files);
    ASSERT_TRUE(pages.contains(HilfeStartseite()));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QByteArray bytes = testenv::readFile(dokumente().filePath(page));
        const QString html = platform::fromCp1252(bytes);
        EXPECT_TRUE(html.contains("charset=windows-1252"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "line ends other than CR LF";
        EXPECT_FALSE(html.contains(QChar(0xC3))) << "UTF-8 text read as Windows-1252";
        for (const Link& l : links(html)) {
            const QString ziel = l.datei.isEmpty() ? page : l.datei;
            ASSERT_TRUE(QFileInfo::exists(dokumente().filePath(ziel))) << "-> " << ziel.toStdString();
            if (!l.anker.isEmpty()) {
                EXPECT_TRUE(anker(seite(ziel)).contains(l.anker))
                    << "-> " << ziel.toStdString() << "#" << l.anker.toStdString();
            }
        }
    }
}

TEST(Dokumente, EveryHelpPageIsReachedFromTheContentsPage)
{
    QSet<QString> erreicht{HilfeStartseite()};
    QStringList offen{HilfeStartseite()};
    while (!offen.isEmpty()) {
        const QString page = offen.takeFirst();
        for (const Link& l : links(seite(page)))
            if (!l.datei.isEmpty() && !erreicht.contains(l.datei)) {
                erreicht << l.datei;
                offen << l.datei;
            }
    }
    for (const QString& page : dokumente().entryList({"*.htm"}, QDir::Files))
        EXPECT_TRUE(erreicht.contains(page)) << page.toStdString();
}

TEST(Dokumente, BuiltProgramFolderHoldsTheManualWithEveryChapterOnItsOwnPages)
{
    const QString pdf = QFileInfo(QStringLiteral(QUOTARA_EXE)).dir().filePath("Dokumente/quotara-handbuch-2025.pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    const QByteArray data = testenv::readFile(pdf);
    EXPECT_TRUE(data.startsWith("%PDF-"));
    EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
    static const QRegularExpression seitenObjekt(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    qsizetype seiten = 0;
    for (auto it = seitenObjekt.globalMatch(QString::fromLatin1(data)); it.hasNext(); it.next())
        ++seiten;
    const QStringList k = kapitel();
    ASSERT_FALSE(k.isEmpty());
    // A title page, the contents, then each chapter beginning on a page of its own.
    EXPECT_GE(seiten, k.size() + 2);
}
