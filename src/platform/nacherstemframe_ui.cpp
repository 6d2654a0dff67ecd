#include "platform/nacherstemframe_ui.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class ErsterFrame : public QObject {
public:
    ErsterFrame(QWidget* fenster, int schritte, std::function<void(int)> schritt)
        : QObject(fenster), fenster_(fenster), schritte_(schritte), schritt_(std::move(schritt))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenster_ && e->type() == QEvent::Paint && !gemalt_) {
            gemalt_ = true;
            fenster_->removeEventFilter(this);
            weiter(0);
        }
        return false;
    }

private:
    // A timer, not a queued call: those run in the same pass as the paint that queued them.
    void weiter(int i)
    {
        if (i >= schritte_) {
            deleteLater();
            return;
        }
        QTimer::singleShot(1, this, [this, i] {
            schritt_(i);
            weiter(i + 1);
        });
    }

    QWidget* fenster_;
    int schritte_;
    std::function<void(int)> schritt_;
    bool gemalt_ = false;
};

} // namespace

void nachErstemFrame(QWidget* fenster, int schritte, std::function<void(int schritt)> schritt)
{
    new ErsterFrame(fenster, schritte, std::move(schritt));
}

void teileNachErstemFrame(QWidget* fenster, const std::vector<QWidget*>& teile)
{
    std::vector<QPointer<QWidget>> spaeter;
    for (QWidget* t : teile) {
        t->setUpdatesEnabled(false);
        spaeter.emplace_back(t);
    }
    nachErstemFrame(fenster, static_cast<int>(spaeter.size()), [spaeter](int i) {
        if (QWidget* t = spaeter[static_cast<size_t>(i)]) {
            t->setUpdatesEnabled(true);
            t->repaint();
        }
    });
}

} // namespace platform
