/*
 * Routes Qt's warnings into the living object's list through a static pointer, set before the
 * handler goes in and cleared after it leaves.
 */
#include "support/warnungen.h"

namespace testenv {

namespace {
QStringList* g_texte = nullptr;

void merken(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (g_texte && typ == QtWarningMsg)
        *g_texte << text;
}
} // namespace

QtWarnungen::QtWarnungen()
{
    g_texte = &texte_;
    vorher_ = qInstallMessageHandler(merken);
}

QtWarnungen::~QtWarnungen()
{
    qInstallMessageHandler(vorher_);
    g_texte = nullptr;
}

} // namespace testenv
