#pragma once
// The long-command runner of every window: one object per long command.
//
// How to use it:
//   platform::LangerBefehlTeile teile;
//   teile.fenster = this;                       // Esc cancels, closing waits for the end
//   teile.balken = sevProgressBar1;             // progress bar (optional)
//   teile.panel = Panel(3);                     // status panel for the reports' texts (optional)
//   teile.sperren = {menuBar(), Grid1, cmdOk};  // disabled while the command runs
//   teile.abbrechen = cmdAbbrechen;             // "Abbrechen": stays usable, cancels
//   teile.fokus = Grid1;                        // gets the keys back when it had them
//   teile.zeigen = [this] { standZeigen(); };   // more of the command's state, as reports show
//   {
//       platform::LangerBefehl lauf(teile);
//       const Ergebnis e = Rechne(eingabe, lauf.progress());            // on the UI thread, or
//       const Ergebnis e = lauf.imHintergrund([&](const platform::Progress& p) {
//           return Rechne(eingabe, p);          // on a worker thread; no boxes, no widgets here
//       });
//       // a question in the middle of the run, asked from inside a report of the worker:
//       //   if (lauf.rueckfrage([] { return ShowMsgBox(...); }) == vbYes) lauf.abbrechen();
//   }   // here: widgets enabled again, bar at 0, hourglass off, focus back, a deferred close done
//   if (platform::LangerBefehl::laeuft(this)) ...       // a window asks the runner whether it is busy
//
// On the UI thread the reports let pending events through once a frame (kMeldeTaktMs, the first
// at once). Esc (outside a dialog the command shows), the "Abbrechen" button or abbrechen()
// make the next report answer false. Closing the window meanwhile cancels the command; the
// window then closes through its usual path once the command has ended.
// imHintergrund runs the work on a worker thread while the window stays responsive; its
// reports are shown once a frame: at once when the last one shown is a frame old, else at the
// next frame.
// Either way the window takes no input but "Abbrechen" and Esc while the command runs (clicks,
// keys, wheel, shortcuts and context menus of its widgets are dropped); dialogs the command
// shows are windows of their own and take input as usual.
#include "platform/progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QWidget;

namespace platform {

// The hourglass: on (once), or off (all of them).
void sanduhr(bool an);

// A progress bar that shows only while it shows progress: hidden now and whenever its value
// is 0 (the runner sets 0 at the end of every command).
void balkenNurBeiFortschritt(QProgressBar* bar);

// Esc belongs to the window's long commands (their runner cancels with it): it never closes
// the dialog fenster, neither while a command runs nor between commands.
void escSchliesstNicht(QWidget* fenster);

struct LangerBefehlTeile {
    QWidget* fenster = nullptr;             // the window running the command
    QProgressBar* balken = nullptr;
    QLabel* panel = nullptr;                // receives the texts of progress reports
    std::vector<QWidget*> sperren;          // disabled while running (those enabled at the start)
    QAbstractButton* abbrechen = nullptr;   // "Abbrechen"
    QWidget* fokus = nullptr;               // keyboard focus comes back to it when it (or a child) had it,
                                            // or when it was hidden at the start and is shown at the end
    QWidget* fokusZiel = nullptr;           // the widget that takes that focus (default: fokus)
    bool sanduhr = false;                   // hourglass from the start (it is always off at the end)
    std::function<void()> zeigen;           // runs on the window's thread whenever a report is shown:
                                            // the window shows more of its command's state there
};

class LangerBefehl : public QObject {
public:
    explicit LangerBefehl(LangerBefehlTeile teile);
    ~LangerBefehl() override;
    LangerBefehl(const LangerBefehl&) = delete;
    LangerBefehl& operator=(const LangerBefehl&) = delete;

    // The bar shows value of max; false when the user asked to cancel. A non-null text goes to
    // the panel; max 0 ends the display (bar at 0, panel emptied).
    bool operator()(qint64 value, qint64 max, const QString& text = QString());
    // Reports into this runner; texts go to panel when given, else to the runner's panel.
    Progress progress(QLabel* panel = nullptr);
    bool abgebrochen() const;               // cancel asked for (Esc, button, close, abbrechen())
    void abbrechen() { abbruch_ = true; }   // from any thread
    // A question in the middle of the command: frage() runs on the GUI thread (a message box,
    // say) while the command waits for its answer, also when the command runs on a worker
    // thread. Called from the worker inside a report, or from the GUI thread.
    int rueckfrage(const std::function<int()>& frage);
    bool schliessenVorgemerkt() const { return schliessen_; }

    // The command running in fenster (the innermost one when a command runs inside another), or
    // nullptr. A runner counts for its teile.fenster from its constructor to its destructor.
    static LangerBefehl* laufIn(const QWidget* fenster);
    static bool laeuft(const QWidget* fenster) { return laufIn(fenster) != nullptr; }

    // Runs arbeit(progress) on a worker thread and returns its result; the texts of its
    // reports go to panel when given, else to the runner's panel.
    template <typename F>
    auto imHintergrund(F arbeit, QLabel* panel = nullptr) -> std::invoke_result_t<F&, const Progress&>
    {
        return imHintergrund(std::move(arbeit), panel, TextZiel());
    }
    // The same with the texts going to texte on the window's thread (a null text when a report
    // with max 0 ends the display): for a status bar that sizes its panel by the text, say.
    using TextZiel = std::function<void(const QString& text)>;
    template <typename F>
    auto imHintergrund(F arbeit, const TextZiel& texte) -> std::invoke_result_t<F&, const Progress&>
    {
        return imHintergrund(std::move(arbeit), nullptr, texte);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <typename F>
    auto imHintergrund(F arbeit, QLabel* panel, const TextZiel& texte) -> std::invoke_result_t<F&, const Progress&>
    {
        using R = std::invoke_result_t<F&, const Progress&>;
        if constexpr (std::is_void_v<R>) {
            hintergrund([&](const Progress& p) { arbeit(p); }, panel, texte);
        } else {
            std::optional<R> ergebnis;
            hintergrund([&](const Progress& p) { ergebnis.emplace(arbeit(p)); }, panel, texte);
            return std::move(*ergebnis);
        }
    }
    void hintergrund(const std::function<void(const Progress&)>& arbeit, QLabel* panel, const TextZiel& texte);
    void zeige(qint64 value, qint64 max, const QString& text, QLabel* panel, const TextZiel& texte = {});
    bool melde(qint64 value, qint64 max, const QString& text, QLabel* panel);
    bool imFenster(QObject* o) const;

    LangerBefehlTeile t_;
    std::vector<QPointer<QWidget>> gesperrt_;
    QPointer<QWidget> fenster_;
    QElapsedTimer takt_;                    // since the last event pass
    bool erster_ = true;
    bool fokusZurueck_ = false;
    bool schliessen_ = false;
    bool sperrt_ = false;                   // events pass for the command: the window takes no input
    std::atomic<bool> abbruch_{false};
};

} // namespace platform
