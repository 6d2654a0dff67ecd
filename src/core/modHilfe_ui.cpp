#include "core/modHilfe_ui.h"

#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Pages are Windows-1252 like every text file of the program, unless they declare UTF-8.
class HilfeBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            QFile f(name.toLocalFile());
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("<html><body><h3>Hilfe</h3><p>Die Hilfeseite <b>%1</b> wurde nicht gefunden.</p></body></html>")
                    .arg(QFileInfo(name.toLocalFile()).fileName().toHtmlEscaped());
            const QByteArray data = f.readAll();
            static const QRegularExpression utf8(QStringLiteral("charset\\s*=\\s*[\"']?utf-8"),
                                                 QRegularExpression::CaseInsensitiveOption);
            if (utf8.match(QString::fromLatin1(data.left(2048))).hasMatch())
                return QString::fromUtf8(data);
            return platform::fromCp1252(data);
        }
        return QTextBrowser::loadResource(type, name);
    }
};

QPointer<QWidget> g_window;
HilfeBrowser* g_browser = nullptr;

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
        g_browser = new HilfeBrowser(w);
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
