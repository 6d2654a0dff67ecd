#pragma once
// An HTML view for the program's shipped documents. Pages are Windows-1252 like every text
// file of the program, unless they declare UTF-8; a page that cannot be read shows
// missingPage (with %1 for the file name) or nothing.
#include <QTextBrowser>

namespace platform {

class DocBrowser : public QTextBrowser {
public:
    explicit DocBrowser(QWidget* parent = nullptr, const QString& missingPage = QString());
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString missingPage_;
};

} // namespace platform
