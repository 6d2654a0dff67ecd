/*
 * Builds a dialog whose embedded browser fills the window and shows one local HTML page from the
 * program folder. The constructor does nearly all the work: it sets up the browser, routes clicked
 * links, places the window on a screen's work area and loads the page or a short substitute text.
 * Later, link clicks and the minimum size check on resizing act on it.
 */
#include "mainwindow/frmSpielsucht.h"

#include "core/modDateien.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/docbrowser_ui.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

frmSpielsucht::frmSpielsucht(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpielsucht"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(platform::executableBaseName()
                   + QStringLiteral(" - Informationen zur Spielsucht-Prävention, Jugendschutz und Gewinnwahrscheinlichkeiten"));
    SetXPIcon(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1_ = new platform::DocBrowser(this);
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1_->setFrameShape(QFrame::NoFrame);
    // With link following off, a click just emits anchorClicked, and the handler below alone
    // decides where the address goes.
    WebBrowser1_->setOpenLinks(false);
    layout->addWidget(WebBrowser1_);

    // Addresses outside the page go to the desktop's browser; anchors stay in the page.
    connect(WebBrowser1_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A link such as "#hilfe" has an empty path and just scrolls; a link to another local page
        // reaches the last branch and is loaded here.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
            || url.scheme() == QLatin1String("mailto"))
            OeffnenFehlerZeigen(AdresseOeffnen(url.toString(QUrl::FullyEncoded)));
        else if (!url.fragment().isEmpty() && (url.path().isEmpty() || url.matches(WebBrowser1_->source(), QUrl::RemoveFragment)))
            WebBrowser1_->scrollToAnchor(url.fragment());
        else
            WebBrowser1_->setSource(url);
    });

    // The parent's screen is preferred, so the notice opens on the monitor of its owner; with no
    // screen at all, placement is skipped.
    if (const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        platform::FensterAufFlaeche(this, s->availableGeometry());

    const QString seite = platform::inProgramFolder(QStringLiteral("Dokumente/Spielsucht.htm"));
    if (QFileInfo(seite).isFile())
        WebBrowser1_->setSource(QUrl::fromLocalFile(seite));
    else
        WebBrowser1_->setHtml(QStringLiteral("<p>Die Seite <b>%1</b> kann nicht angezeigt werden.</p>").arg(seite.toHtmlEscaped()));
}

void frmSpielsucht::resizeEvent(QResizeEvent* event)
{
    // The minimum is not enforced while the window is minimised.
    if (!isMinimized())
        Set_MinFormSize(this, 9600, 7200);
    QDialog::resizeEvent(event);
}
