#include "platform/langerbefehl_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMutex>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <thread>

namespace platform {

void sanduhr(bool an)
{
    if (an) {
        if (!QGuiApplication::overrideCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

void balkenNurBeiFortschritt(QProgressBar* bar)
{
    bar->setVisible(bar->value() > 0);
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [bar](int v) { bar->setVisible(v > 0); });
}

namespace {

class EscFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parent() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
        return false;
    }
};

// The runners alive on the GUI thread, the newest last.
std::vector<LangerBefehl*>& laufende()
{
    static std::vector<LangerBefehl*> l;
    return l;
}

} // namespace

void escSchliesstNicht(QWidget* fenster)
{
    fenster->installEventFilter(new EscFilter(fenster));
}

LangerBefehl::LangerBefehl(LangerBefehlTeile teile) : t_(std::move(teile)), fenster_(t_.fenster)
{
    if (!t_.fokusZiel)
        t_.fokusZiel = t_.fokus;
    if (t_.fokus) {
        const QWidget* f = QApplication::focusWidget();
        fokusZurueck_ = t_.fokus->isHidden() || (f && (f == t_.fokus || t_.fokus->isAncestorOf(f)));
    }
    for (QWidget* x : t_.sperren)
        if (x && x->isEnabled()) {
            x->setEnabled(false);
            gesperrt_.emplace_back(x);
        }
    if (t_.abbrechen)
        connect(t_.abbrechen, &QAbstractButton::clicked, this, [this] { abbruch_ = true; });
    if (t_.sanduhr)
        sanduhr(true);
    qApp->installEventFilter(this);
    takt_.start();
    laufende().push_back(this);
}

LangerBefehl* LangerBefehl::laufIn(const QWidget* fenster)
{
    if (!fenster)
        return nullptr;
    const std::vector<LangerBefehl*>& l = laufende();
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        if ((*it)->t_.fenster == fenster)
            return *it;
    return nullptr;
}

LangerBefehl::~LangerBefehl()
{
    std::vector<LangerBefehl*>& l = laufende();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& x : gesperrt_)
        if (x)
            x->setEnabled(true);
    if (fokusZurueck_ && t_.fokus && t_.fokus->isVisible() && t_.fokusZiel)
        t_.fokusZiel->setFocus(Qt::OtherFocusReason);
    if (t_.balken)
        t_.balken->setValue(0);
    sanduhr(false);
    if (schliessen_ && fenster_)
        QTimer::singleShot(0, fenster_, [w = fenster_] {
            if (w)
                w->close();
        });
}

void LangerBefehl::zeige(qint64 value, qint64 max, const QString& text, QLabel* panel, const TextZiel& texte)
{
    if (texte) {
        if (max == 0)
            texte(QString());
        else if (!text.isNull())
            texte(text);
    } else if (!panel) {
        panel = t_.panel;
    }
    if (panel) {
        if (max == 0)
            panel->clear();
        else if (!text.isNull())
            panel->setText(text);
    }
    if (QProgressBar* bar = t_.balken) {
        if (max == 0) {
            bar->setValue(0);
        } else {
            const double f = max > INT_MAX ? static_cast<double>(INT_MAX) / static_cast<double>(max) : 1.0;
            bar->setRange(0, static_cast<int>(static_cast<double>(max) * f));
            bar->setValue(static_cast<int>(static_cast<double>(value) * f));
        }
    }
    if (t_.zeigen)
        t_.zeigen();
}

bool LangerBefehl::abgebrochen() const
{
    return abbruch_;
}

int LangerBefehl::rueckfrage(const std::function<int()>& frage)
{
    if (QThread::currentThread() == thread())
        return frage();
    int antwort = 0;
    QMetaObject::invokeMethod(this, [&] { antwort = frage(); }, Qt::BlockingQueuedConnection);
    return antwort;
}

bool LangerBefehl::operator()(qint64 value, qint64 max, const QString& text)
{
    return melde(value, max, text, nullptr);
}

bool LangerBefehl::melde(qint64 value, qint64 max, const QString& text, QLabel* panel)
{
    zeige(value, max, text, panel);
    // At once on the first report, so that the bar and the status text show as the command
    // starts, then once a frame.
    if (erster_ || takt_.elapsed() >= kMeldeTaktMs) {
        erster_ = false;
        sperrt_ = true;
        QCoreApplication::processEvents();
        sperrt_ = false;
        takt_.restart();
    }
    return !abgebrochen();
}

Progress LangerBefehl::progress(QLabel* panel)
{
    return [this, panel](qint64 v, qint64 m, const QString& text) { return melde(v, m, text, panel); };
}

bool LangerBefehl::imFenster(QObject* o) const
{
    if (!fenster_ || !o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    return w == fenster_ || fenster_->isAncestorOf(w);
}

bool LangerBefehl::eventFilter(QObject* o, QEvent* e)
{
    // Closing the window cancels the command first; the window then closes through its usual
    // path (with its questions) once the command has ended, never in its middle.
    if (fenster_ && o == fenster_ && e->type() == QEvent::Close) {
        abbruch_ = true;
        schliessen_ = true;
        e->ignore();
        return true;
    }
    // Esc in a dialog or a menu the command shows (message, file dialog, popup) stays theirs.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape
        && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        abbruch_ = true;
        return true;
    }
    // While the command lets events through, the window takes no input but "Abbrechen" (and
    // Esc, above): neither a second command nor an edit gets in between its reports.
    if (sperrt_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            if (imFenster(o) && o != t_.abbrechen) {
                if (e->type() == QEvent::ShortcutOverride)
                    e->accept();   // so the key comes as a key press, which is dropped here
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(o, e);
}

void LangerBefehl::hintergrund(const std::function<void(const Progress&)>& arbeit, QLabel* panel, const TextZiel& texte)
{
    struct Stand {
        QMutex m;
        qint64 wert = 0, max = 0;
        QString text;
        bool neu = false;
    } stand;
    std::atomic<bool> abbrechen{false};
    std::atomic<bool> fertig{false};
    std::exception_ptr fehler;
    QElapsedTimer uhr;
    uhr.start();
    std::atomic<qint64> gezeigt{0};          // uhr's time of the last report shown
    std::atomic<bool> unterwegs{false};      // a report is on its way to the window's thread
    auto uebernehmen = [&] {
        qint64 v = 0, m = 0;
        QString text;
        {
            QMutexLocker lock(&stand.m);
            if (!stand.neu)
                return;
            stand.neu = false;
            v = stand.wert;
            m = stand.max;
            text = stand.text;
            stand.text = QString();
        }
        gezeigt = uhr.elapsed();
        zeige(v, m, text, panel, texte);
    };
    // Declared after all it reaches: a report still on its way when the run ends goes with it.
    QEventLoop schleife;
    const Progress p = [&](qint64 v, qint64 m, const QString& text) {
        {
            QMutexLocker lock(&stand.m);
            stand.wert = v;
            stand.max = m;
            if (!text.isNull() || m == 0)
                stand.text = text;
            stand.neu = true;
        }
        // A report after a quiet frame shows at once; those in between wait for the next frame.
        if (uhr.elapsed() - gezeigt >= kMeldeTaktMs && !unterwegs.exchange(true))
            QMetaObject::invokeMethod(
                &schleife,
                [&] {
                    unterwegs = false;
                    uebernehmen();
                },
                Qt::QueuedConnection);
        // A cancel (Esc, button, close, flag) reaches the worker at its next report, not only
        // at the next display tick: a short run would otherwise finish past it.
        return !abbrechen.load() && !abgebrochen();
    };

    // Events are looked at once before the work starts, as on the window's thread: the bar
    // shows at once, and an Esc given before the command began cancels it.
    if (erster_) {
        erster_ = false;
        sperrt_ = true;
        QCoreApplication::processEvents();
        sperrt_ = false;
        takt_.restart();
    }
    if (abgebrochen())
        abbrechen = true;
    gezeigt = uhr.elapsed();
    QTimer takt;
    takt.setInterval(kMeldeTaktMs);
    connect(&takt, &QTimer::timeout, &schleife, [&] {
        uebernehmen();
        if (abgebrochen())
            abbrechen = true;
        if (fertig)
            schleife.quit();
    });
    std::thread arbeiter([&] {
        try {
            arbeit(p);
        } catch (...) {
            fehler = std::current_exception();
        }
        fertig = true;
        QMetaObject::invokeMethod(&schleife, [&schleife] { schleife.quit(); }, Qt::QueuedConnection);
    });
    takt.start();
    sperrt_ = true;
    schleife.exec();
    sperrt_ = false;
    arbeiter.join();
    takt.stop();
    uebernehmen();
    if (fehler)
        std::rethrow_exception(fehler);
}

} // namespace platform
