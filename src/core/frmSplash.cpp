/*
 * Shows the start-up picture, a frameless window of fixed size that paints its own background and
 * carries one label for a counter. The constructor sizes, centres and shows it, so the caller only
 * updates the counter and finally closes it. Closing also deletes the object and clears any
 * override cursor.
 */
#include "core/frmSplash.h"

#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/twips_ui.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

frmSplash::frmSplash(QWidget* parent)
    // Not kept above other windows: a message of the main window's load (a missing draw
    // history, say) comes up while the picture is on the screen and must not hide behind it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The window must therefore be created with new, and pointers to it are invalid once it has
    // closed and been deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    // At 96 dpi, 15 twips to the pixel, this is 673 by 504 pixels. It has to come before the
    // centring below, which uses the window's own rectangle.
    setFixedSize(twipsToPixelsX(10095, this), twipsToPixelsY(7560, this));

    lblCounter_ = new QLabel(QStringLiteral("10"), this);
    lblCounter_->setObjectName(QStringLiteral("lblCounter"));
    lblCounter_->setGeometry(twipsToPixelsX(4320, this), twipsToPixelsY(3000, this),
                            twipsToPixelsX(555, this), twipsToPixelsY(375, this));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    lblCounter_->setFont(font);
    lblCounter_->setAlignment(Qt::AlignCenter);
    lblCounter_->setAttribute(Qt::WA_TranslucentBackground);
    lblCounter_->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));

    // Without a screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
}

void frmSplash::setCounter(const QString& text)
{
    lblCounter_->setText(text);
    // Paints at once instead of waiting for the event loop, so the new count appears even while
    // the caller is busy loading.
    lblCounter_->repaint();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1F, 0x3F, 0x8F));
    g.setColorAt(1, QColor(0xEC, 0xE9, 0xD8));
    p.fillRect(rect(), g);
    // the seventy numbers of the game as a faint board
    p.setPen(QColor(255, 255, 255, 60));
    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    // The height is split into 14 rows and the board takes the lower seven.
    const int cw = width() / 10, ch = height() / 14;
    for (int n = 1; n <= 70; ++n) {
        // Ten numbers to a row: 11 gives r 1 and c 0, and 70 gives r 6 and c 9, the last cell of
        // row 13.
        const int r = (n - 1) / 10, c = (n - 1) % 10;
        p.drawText(QRect(c * cw, (r + 7) * ch, cw, ch), Qt::AlignCenter, QString::number(n));
    }
    QFont title = font();
    title.setPointSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, height() / 10, width(), height() / 5), Qt::AlignCenter, platform::executableBaseName());
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    // Starts exactly where the title's band ends, at a tenth plus a fifth of the height.
    p.drawText(QRect(0, height() / 10 + height() / 5, width(), height() / 12), Qt::AlignCenter,
               QStringLiteral("KENO – Tipps, Systeme, Ziehungen  ·  Version ") + Version);
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    // Override cursors form a stack and each restore takes off one, so the loop runs until none is
    // left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    event->accept();
}
