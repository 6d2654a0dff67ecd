/*
 * Links the Qt windows with the core routines: a minimum size comes in twips and is applied in
 * pixels, and the measured window goes back as twips to the work-area calculation.
 * InstallKeyAsciiFilter guards an entry field from two sides: KeyFilter sees key presses and the
 * paste shortcut before the field does, and ZeichenValidator cleans text that arrives by other
 * routes. Both apply the same digit range, extra keys and separator, so a change to the rule in
 * one must be made in the other. The program icon is painted once and then shared.
 */
#include "core/modSubroutinen_ui.h"
#include "platform/langerbefehl_ui.h"

#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/twips_ui.h"

#include <QGuiApplication>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QValidator>
#include <QWindow>

void Set_MinFormSize(QWidget* window, int minWidth, int minHeight)
{
    if (!window)
        return;
    // The frame (title bar, borders) is part of the outer size; the widget's size is without it.
    const QSize frame = window->frameGeometry().size() - window->size();
    // An outer width of 600 pixels with 8 pixels of frame leaves 592 for the widget. The clamp to
    // 0 keeps a frame larger than the request from giving a negative minimum.
    int minW = std::max(0, platform::twipsToPixelsX(minWidth, window) - frame.width());
    int minH = std::max(0, platform::twipsToPixelsY(minHeight, window) - frame.height());
    // Never below what the window's controls need on this screen's fonts: an explicit
    // minimum overrides the layout's, and the controls would be cut off or squeezed.
    if (const QLayout* l = window->layout()) {
        const QSize platz = l->totalMinimumSize();
        minW = std::max(minW, platz.width());
        minH = std::max(minH, platz.height());
    }
    window->setMinimumSize(minW, minH);
    if (window->width() < minW)
        window->resize(minW, window->height());
    if (window->height() < minH)
        window->resize(window->width(), minH);
}

void SelectAllText(QLineEdit* edit)
{
    if (edit)
        edit->selectAll();
}

namespace {

// Sits in front of the entry field: returning true from eventFilter swallows a key, returning
// false hands it on to the field.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, int low, int high, int x1, int x2, QChar trenner)
        : QObject(parent), low_(low), high_(high), x1_(x1), x2_(x2), trenner_(trenner) {}

    bool passes(QChar c) const
    {
        // KeyAsciiFilter overwrites its first argument, so it gets a copy; a refused character
        // comes back as 0 after the beep.
        int key = c.unicode();
        return KeyAsciiFilter(key, low_, high_, x1_, x2_) != 0;
    }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            // The shortcut is handled here in full and swallowed; otherwise the field would paste
            // the raw clipboard a second time.
            if (ke->matches(QKeySequence::Paste)) {
                paste(qobject_cast<QLineEdit*>(obj));
                return true;
            }
            const QString t = ke->text();
            // Only characters the field would insert are filtered; editing and navigation
            // keys (arrows, Delete, Enter, Tab, shortcuts) pass.
            if (t.size() == 1 && t[0].unicode() >= 32 && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return !passes(t[0]);
        }
        return false;
    }

    // Without a separator each refused printable character beeps through passes(), while control
    // characters vanish silently. With one, nothing beeps and control characters are replaced too:
    // for digits 0..9 and a blank as separator, "3,17" plus a line feed plus "45" becomes "3 17
    // 45".
    void paste(QLineEdit* edit) const
    {
        if (!edit || edit->isReadOnly())
            return;
        QString kept;
        for (QChar c : QApplication::clipboard()->text()) {
            const int key = c.unicode();
            // Repeats the test of KeyAsciiFilter without its beep, since a replaced character is
            // not an error.
            const bool zulaessig = (key >= 48 + low_ && key <= 48 + high_) || key == x1_ || key == x2_;
            if (key >= 32 && (trenner_.isNull() ? passes(c) : zulaessig))
                kept += c;
            else if (!trenner_.isNull())
                kept += trenner_;
        }
        // insert() replaces the selection and runs the validator, which leaves this text as it is:
        // a separator that is not itself allowed is just replaced by itself.
        edit->insert(kept);
    }

private:
    int low_, high_, x1_, x2_;
    QChar trenner_;
};

// Text that reaches the field other than by typing or Ctrl+V (the context menu's paste, a
// drop) keeps only the characters the key filter lets through.
class ZeichenValidator : public QValidator {
public:
    ZeichenValidator(QObject* parent, int low, int high, int x1, int x2, QChar trenner)
        : QValidator(parent), low_(low), high_(high), x1_(x1), x2_(x2), trenner_(trenner) {}

    // Rewrites the text in place and accepts the result, so a bad character is removed or replaced
    // instead of the whole change being refused.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        // Each character removed before the cursor moves it one place left: "1a2" with the cursor
        // at 2 becomes "12" with the cursor at 1. The loop compares with the old pos because i
        // counts in the old text. A replacement keeps the length, so the cursor stays.
        int neuPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const int key = input[i].unicode();
            const bool digit = key >= 48 + low_ && key <= 48 + high_;
            if (digit || key == x1_ || key == x2_)
                kept += input[i];
            else if (!trenner_.isNull())
                kept += trenner_;
            else if (i < pos)
                --neuPos;
        }
        input = kept;
        pos = neuPos;
        return Acceptable;
    }

private:
    int low_, high_, x1_, x2_;
    QChar trenner_;
};

} // namespace

void InstallKeyAsciiFilter(QLineEdit* edit, int lowDigit, int highDigit, int extraKey1, int extraKey2, QChar trenner)
{
    if (!edit)
        return;
    // The field is the parent of both objects and deletes them with itself. Call this once per
    // field, because a further call adds another key filter beside the first.
    edit->installEventFilter(new KeyFilter(edit, lowDigit, highDigit, extraKey1, extraKey2, trenner));
    edit->setValidator(new ZeichenValidator(edit, lowDigit, highDigit, extraKey1, extraKey2, trenner));
}

void Arbeitsbereich_berechnen(const QMainWindow* window, const QWidget* toolBar, const QWidget* grid)
{
    if (!window)
        return;
    using platform::pixelsToTwipsX;
    using platform::pixelsToTwipsY;
    // menuWidget() is asked because menuBar() would create an empty menu bar where there is none.
    // The same holds for statusBar(), hence the search among the direct children below.
    const QMenuBar* menu = window->menuWidget() ? qobject_cast<const QMenuBar*>(window->menuWidget()) : nullptr;
    const bool menuVisible = menu && menu->isVisible();
    const int menuHeight = menuVisible ? menu->height() : 0;
    const QStatusBar* status = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);

    ArbeitsbereichMasse m;
    m.clientWidth = pixelsToTwipsX(window->width(), window);
    // Qt counts the menu bar as part of the window's height, the work area does not: 700 pixels
    // with a menu of 22 give 678, and a tool bar at y 22 then starts at 0.
    m.clientHeight = pixelsToTwipsY(window->height() - menuHeight, window);
    if (toolBar && toolBar->isVisible()) {
        m.toolBarTop = pixelsToTwipsY(toolBar->y() - menuHeight, window);
        m.toolBarHeight = pixelsToTwipsY(toolBar->height(), window);
    }
    if (status && status->isVisible())
        m.statusBarHeight = pixelsToTwipsY(status->height(), window);
    m.windowTop = pixelsToTwipsY(window->frameGeometry().top(), window);
    m.windowLeft = pixelsToTwipsX(window->frameGeometry().left(), window);
    m.menuBarVisible = menuVisible;
    m.gridVisible = grid && grid->isVisible();
    // The width is passed on even for a hidden grid; gridVisible tells the two cases apart.
    m.gridWidth = grid ? pixelsToTwipsX(grid->width(), window) : 0;
    Arbeitsbereich_berechnen(m);
}

QIcon ProgrammIcon()
{
    // Painted at the first call and kept. Pixmaps need the running application object, so do not
    // call this before it exists.
    static const QIcon icon = [] {
        QIcon result;
        for (int size : {16, 32, 48, 64}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0x1F, 0x3F, 0x8F));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
            QFont f;
            f.setBold(true);
            // The letter grows with the icon: 11 pixels at size 16, 44 at size 64.
            f.setPixelSize(size * 11 / 16);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("K"));
            p.end();
            result.addPixmap(pm);
        }
        return result;
    }();
    return icon;
}

void SetXPIcon(QWidget* window, const QString& iconName)
{
    // Any other icon name is ignored and the window keeps the icon it has.
    if (!window || iconName != QLatin1String("A00"))
        return;
    window->setWindowIcon(ProgrammIcon());
    if (QWidget* top = window->window(); top && top != window)
        top->setWindowIcon(ProgrammIcon());
}

void Sanduhr(bool an)
{
    platform::sanduhr(an);
}

void OeffnenFehlerZeigen(const Ergebnis& e)
{
    FehlerZeigen(e, vbExclamation);
}
