/*
 * Reads local HTML pages from disk and picks their encoding from the page itself; other resources,
 * such as images, go to QTextBrowser.
 */
#include "platform/docbrowser_ui.h"

#include "platform/codec1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace platform {

DocBrowser::DocBrowser(QWidget* parent, const QString& missingPage)
    : QTextBrowser(parent), missingPage_(missingPage)
{
}

QVariant DocBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::HtmlResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    QFile f(name.toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) {
        if (missingPage_.isEmpty())
            return QVariant();
        return missingPage_.arg(QFileInfo(name.toLocalFile()).fileName().toHtmlEscaped());
    }
    const QByteArray data = f.readAll();
    static const QRegularExpression utf8(QStringLiteral("charset\\s*=\\s*[\"']?utf-8"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into one character, so the search works before the encoding is
    // known. Only the first 2048 bytes count: a declaration further down leaves the page read as
    // Windows-1252.
    if (utf8.match(QString::fromLatin1(data.left(2048))).hasMatch())
        return QString::fromUtf8(data);
    return fromCp1252(data);
}

} // namespace platform
