/*
 * Lists the numbers that have been missing longest by draw position and can pass that list to the
 * main window. "Analyse" reads the history, fills liste_ and the list widget and enables the
 * button for the handover. That button sends liste_ on and closes the dialog with accept. On
 * resizing, the button strip follows the lower right corner, while the list keeps its place and
 * size.
 */
#include "statistics/frmVorhersage.h"

#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/farben_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"
#include "statistics/modZiehungsstatistik.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

frmVorhersage::frmVorhersage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVorhersage"));
    setWindowTitle(Get_Caption(QStringLiteral("Ausbleiber an Ziehungsposition"), true));

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    QFont courier(QStringLiteral("Courier New"));
    // If Courier New is missing, the hint makes Qt pick another fixed-width font, so that columns
    // in the lines stay aligned.
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(11.25);
    List1_->setFont(courier);
    List1_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(4800, this), platform::twipsToPixelsY(5880, this));

    picButton_ = new QWidget(this);
    picButton_->setObjectName(QStringLiteral("picButton"));
    picButton_->setAutoFillBackground(true);
    picButton_->resize(platform::twipsToPixelsX(6120, this), platform::twipsToPixelsY(555, this));
    // The order is that on screen from left to right, while the number is the index in cmdButton_.
    // Index 1 is not created and stays null.
    const std::pair<int, const char*> knoepfe[] = {
        {3, "als Zahlenaus&wahl verwenden"}, {2, "Anal&yse"}, {0, "Schli&eßen"}};
    int x = 0;
    for (const auto& [i, text] : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(text), picButton_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        b->setAutoDefault(false);
        const int breite = i == 3 ? 3000 : 1395;
        b->setGeometry(platform::twipsToPixelsX(x, this), platform::twipsToPixelsY(60, this), platform::twipsToPixelsX(breite, this), platform::twipsToPixelsY(420, this));
        // In twips the buttons start at 0, 3060 and 4515; the last one ends at 5910, inside the
        // strip's 6120.
        x += breite + 60;
        cmdButton_[static_cast<size_t>(i)] = b;
    }
    connect(cmdButton_[0], &QPushButton::clicked, this, &QDialog::close);
    connect(cmdButton_[2], &QPushButton::clicked, this, [this] { Ausbleiber_berechnen(); });
    // The list is handed over before accept closes the dialog.
    connect(cmdButton_[3], &QPushButton::clicked, this, [this] {
        Zahlenauswahl_uebergeben();
        accept();
    });
    // Stays disabled until an analysis has filled liste_, which the handover reads.
    cmdButton_[3]->setEnabled(false);

    StatusBar1_ = new platform::Statusleiste({{0, platform::StatusPanel::Dehnen}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));

    // design size, raised to the minimum at the first resize
    resize(platform::twipsToPixelsX(8160, this), platform::twipsToPixelsY(6675, this));
    platform::FensterZentrieren(this, size(), parent ? parent->window()->frameGeometry() : QRect());
}

QPushButton* frmVorhersage::cmdButton(int i) const
{
    // Gives nullptr outside 0..3 and also for 1, so callers have to test the result.
    return i >= 0 && i <= 3 ? cmdButton_[static_cast<size_t>(i)] : nullptr;
}

void frmVorhersage::Ausbleiber_berechnen()
{
    // Emptied first, because addItems appends and a second analysis would otherwise double the
    // lines.
    List1_->clear();
    liste_ = statistik::Ausbleiber_Liste(statistik::Ausbleiber_berechnen(statistik::Ziehungen_lesen()));
    List1_->addItems(liste_);
    cmdButton_[3]->setEnabled(true);
}

void frmVorhersage::Zahlenauswahl_uebergeben()
{
    hauptfenster::Zahlenauswahl_Zeigen(statistik::Ausbleiber_Uebergabe(liste_));
}

void frmVorhersage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 8400, 7245);
    const QPalette pal = FensterHintergrund(this, Farbschema);
    picButton_->setPalette(pal);
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    // The strip keeps its width and is moved to the right edge, directly above the status bar.
    picButton_->move(width() - picButton_->width(), height() - sbH - picButton_->height());
}
