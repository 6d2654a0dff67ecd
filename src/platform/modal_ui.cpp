#include "platform/modal_ui.h"

#include <QApplication>
#include <QDialog>
#include <deque>

namespace platform {
namespace {
std::deque<ModalHandler> g_queue;
ModalHandler g_fallback;
std::vector<QString> g_shown;
} // namespace

int execModal(QDialog* dialog)
{
    g_shown.push_back(dialog->objectName());
    // A window opened over its owner blocks that owner, as modal windows do on the desktop;
    // the help window, which has no owner, stays usable beside it. A window opened while
    // another modal window is up blocks everything, as before.
    dialog->setWindowModality(dialog->parentWidget() && !QApplication::activeModalWidget() ? Qt::WindowModal
                                                                                            : Qt::ApplicationModal);
    ModalHandler h;
    if (!g_queue.empty()) {
        h = std::move(g_queue.front());
        g_queue.pop_front();
    } else {
        h = g_fallback;
    }
    if (!h)
        return dialog->exec();
    dialog->show();
    const int result = h(dialog);
    if (dialog->isVisible())
        dialog->close();
    return result;
}

void queueModalHandler(ModalHandler handler) { g_queue.push_back(std::move(handler)); }
void setModalFallback(ModalHandler handler) { g_fallback = std::move(handler); }
std::vector<QString>& shownModals() { return g_shown; }

void clearModals()
{
    g_queue.clear();
    g_shown.clear();
}

} // namespace platform
