#include "core/modHilfe_ui.h"

#include "platform/appdirs.h"
#include "platform/docbrowser_ui.h"
#include "platform/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QPointer<QWidget> g_window;
platform::DocBrowser* g_browser = nullptr;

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

} // namespace

void HilfeAnzeigen(const QString& topic)
{
    if (!g_window) {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("Hilfe"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Hilfe"));
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        g_browser = new platform::DocBrowser(w, QStringLiteral("<html><body><h3>Hilfe</h3><p>Die Hilfeseite <b>%1</b> wurde nicht gefunden.</p></body></html>"));
        g_browser->setOpenLinks(false);
        QObject::connect(g_browser, &QTextBrowser::anchorClicked, w, [](const QUrl& link) {
            const QUrl target = g_browser->source().resolved(link);
            if (target.isLocalFile())
                g_browser->setSource(target);
            else
                platform::openUrl(link.toString());
        });
        layout->addWidget(g_browser);
        w->resize(720, 560);
        g_window = w;
    }
    g_browser->setSource(pageUrl(topic));
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

QWidget* HilfeFenster()
{
    return g_window.data();
}
