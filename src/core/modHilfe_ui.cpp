/*
 * Builds one help window on demand and steers the browser inside it. HilfeAnzeigen turns a topic
 * into a file URL and sets it as the browser's source; a clicked link goes through a handler that
 * loads local HTML pages itself and hands other targets to the desktop. The window and its browser
 * are shared through two guarded pointers, which become null when Qt deletes the window after
 * closing, so a later call builds a new one. The contents page is always obtained from pageUrl
 * with an empty topic.
 */
#include "core/modHilfe_ui.h"

#include "core/modDateien.h"
#include "core/modSubroutinen_ui.h"
#include "platform/appdirs.h"
#include "platform/docbrowser_ui.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Splits the topic at its first "#": "Tipps.htm#Schein" gives the file "Tipps.htm" and the
// fragment "Schein". The fragment is set separately because fromLocalFile would take "#" as part
// of the file name.
QUrl pageUrl(const QString& topic)
{
    QString file = topic.isEmpty() ? HilfeStartseite() : topic;
    QString anchor;
    const qsizetype hash = file.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        anchor = file.mid(hash + 1);
        file = file.left(hash);
    }
    QUrl url = QUrl::fromLocalFile(platform::resolvePath(platform::inProgramFolder(QStringLiteral("Dokumente")), file));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

// Only the part after the last dot counts, in any letter case: "Seite.HTM" is a page,
// "Seite.htm.pdf" is not.
bool istHtmlSeite(const QString& pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    return endung == QLatin1String("htm") || endung == QLatin1String("html");
}

// The help's view: "home" (the button "Startseite", Alt+Home) is the contents page, not
// merely the first page this window happened to show.
class HilfeBrowser : public platform::DocBrowser {
public:
    using DocBrowser::DocBrowser;
    void home() override { setSource(pageUrl(QString())); }
};

// Neither pointer owns anything: the window deletes itself on closing and takes the browser, its
// child, with it.
QPointer<QWidget> g_window;
QPointer<HilfeBrowser> g_browser;

QPushButton* knopf(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // Disabled until a signal of the browser reports that the button has somewhere to go.
    b->setEnabled(false);
    return b;
}

QWidget* fensterBauen()
{
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QStringLiteral("Hilfe"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Hilfe"));

    auto* browser = new HilfeBrowser(w, QStringLiteral("<html><body><h3>Hilfe</h3><p>Die Hilfeseite <b>%1</b> wurde nicht gefunden.</p></body></html>"));
    // Without this QTextBrowser would follow a clicked link itself, besides the handler below.
    browser->setOpenLinks(false);
    // Pages of the help stay in this window; web pages, mail addresses and other documents
    // go to the desktop's programs.
    // A link may spell a file name with other letter cases, as pages written on Windows do.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& link) {
        // Relative links count from the page shown: "Tipps.htm" becomes a file beside it, and a
        // bare "#Schein" keeps the page and changes only the fragment.
        QUrl target = browser->source().resolved(link);
        if (!target.isLocalFile()) {
            OeffnenFehlerZeigen(AdresseOeffnen(target.toString(QUrl::FullyEncoded)));
            return;
        }
        const QFileInfo datei(target.toLocalFile());
        const QString pfad = platform::resolvePath(datei.path(), datei.fileName());
        if (istHtmlSeite(pfad)) {
            // Kept aside because rebuilding the URL from the resolved path loses the fragment.
            const QString anker = target.fragment();
            target = QUrl::fromLocalFile(pfad);
            if (!anker.isEmpty())
                target.setFragment(anker);
            browser->setSource(target);
        } else {
            OeffnenFehlerZeigen(DateiOeffnen(pfad));
        }
    });

    auto* zurueck = knopf(QStringLiteral("cmdZurueck"), QStringLiteral("Zurück"), w);
    auto* vor = knopf(QStringLiteral("cmdVorwaerts"), QStringLiteral("Vorwärts"), w);
    auto* start = knopf(QStringLiteral("cmdStartseite"), QStringLiteral("Startseite"), w);
    QObject::connect(zurueck, &QPushButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(vor, &QPushButton::clicked, browser, &QTextBrowser::forward);
    // home is virtual, so this reaches the override in HilfeBrowser although the base class is
    // named.
    QObject::connect(start, &QPushButton::clicked, browser, &QTextBrowser::home);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, zurueck, &QWidget::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, vor, &QWidget::setEnabled);
    // The comparison includes the fragment, so the button stays enabled at an anchor within the
    // contents page.
    QObject::connect(browser, &QTextBrowser::sourceChanged, start,
                     [start](const QUrl& seite) { start->setEnabled(seite != pageUrl(QString())); });

    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(6, 6, 6, 0);
    leiste->addWidget(zurueck);
    leiste->addWidget(vor);
    leiste->addWidget(start);
    leiste->addStretch();
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(leiste);
    layout->addWidget(browser);

    // Esc closes the help, as it closes the help of other programs.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    QObject::connect(esc, &QShortcut::activated, w, &QWidget::close);

    w->resize(720, 560);
    // Set here, while g_window receives the return value in HilfeAnzeigen; that function relies on
    // both being valid together.
    g_browser = browser;
    return w;
}

} // namespace

void HilfeAnzeigen(const QString& topic)
{
    if (!g_window)
        g_window = fensterBauen();
    g_browser->setSource(pageUrl(topic));
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

QWidget* HilfeFenster()
{
    return g_window.data();
}

void HilfeSchliessen()
{
    if (g_window)
        g_window->close();
}
